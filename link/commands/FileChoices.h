// The file choices of the phone commands: each starts from the file the command used last
// (kept under its own profile section) and remembers the new one as soon as it is chosen.
#pragma once

#include <optional>
#include <string>

class IProfile;
class IPrompt;

struct RememberedFile {
    bool open; // open an existing file, or save
    const char* section;
    const char* key;
    const char* defaultName;
    const char* filter;
    const char* defaultExt;
};

inline constexpr const char* kHexFilesFilter =
    "MCS51 hex files (*.hex)|*.hex|All files (*.*)|*.*||";
inline constexpr const char* kBinaryFilesFilter =
    "Binary files (*.bin)|*.bin|All files (*.*)|*.*||";
inline constexpr const char* kDataFilesFilter =
    "Data files (*.dat)|*.dat|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";
inline constexpr const char* kTextFilesFilter =
    "Text files (*.txt)|*.txt|All Text files|*.txt;|All files (*.*)|*.*||";

inline constexpr RememberedFile kPFlashUpdateFile = {true,       "PFlashUpdate",  "SrcName",
                                                     "demo.hex", kHexFilesFilter, "*.hex"};
inline constexpr RememberedFile kProgramUpdateFile = {true,       "ProgramUpdate",    "SrcName",
                                                      "demo.bin", kBinaryFilesFilter, "*.bin"};
inline constexpr RememberedFile kRingUpdateFile = {true,       "RingUpdate",     "SrcName",
                                                   "ring.dat", kDataFilesFilter, "*.dat"};
inline constexpr RememberedFile kMapUpdateFile = {true,      "MapUpdate",      "SrcName",
                                                  "map.txt", kTextFilesFilter, "*.txt"};
inline constexpr RememberedFile kAlternateUpdateFile = {true,          "AlternateUpdate", "SrcName",
                                                        "setting.txt", kTextFilesFilter,  "*.txt"};
inline constexpr RememberedFile kLoadSdramFile = {true,        "LoadSdram",      "SrcName",
                                                  "sdram.dat", kDataFilesFilter, "*.dat"};
inline constexpr RememberedFile kSaveSdramFile = {false,       "SaveSdram",      "DstName",
                                                  "sdram.dat", kDataFilesFilter, "*.dat"};
inline constexpr RememberedFile kSaveSettingsFile = {false,          "SaveSettings",   "DstName",
                                                     "settings.txt", kTextFilesFilter, "*.txt"};
inline constexpr RememberedFile kLoadSettingsFile = {true,           "LoadSettings",   "SrcName",
                                                     "settings.txt", kTextFilesFilter, "*.txt"};
inline constexpr RememberedFile kSaveAddressFile = {false,         "SaveAddress",    "DstName",
                                                    "address.txt", kTextFilesFilter, "*.txt"};
inline constexpr RememberedFile kLoadAddressFile = {true,          "LoadAddress",    "SrcName",
                                                    "address.txt", kTextFilesFilter, "*.txt"};

// The chosen path, remembered in the profile; nothing when the user cancelled.
std::optional<std::string> ChooseRememberedFile(const RememberedFile& file, IProfile& profile,
                                                IPrompt& prompt);
