// The file choices of the phone commands.
#pragma once

#include "platform/FileFilters.h"
#include "platform/RememberedFile.h"

inline constexpr RememberedFile kPFlashUpdateFile = {true,       "PFlashUpdate",  "SrcName",
                                                     "demo.hex", kHexFilesFilter, "*.hex"};
inline constexpr RememberedFile kProgramUpdateFile = {true,       "ProgramUpdate",    "SrcName",
                                                      "demo.bin", kBinaryFilesFilter, "*.bin"};
inline constexpr RememberedFile kRingUpdateFile = {true,       "RingUpdate",     "SrcName",
                                                   "ring.dat", kDataFilesFilter, "*.dat"};
inline constexpr RememberedFile kMapUpdateFile = {true,      "MapUpdate",         "SrcName",
                                                  "map.txt", kAllTextFilesFilter, "*.txt"};
inline constexpr RememberedFile kAlternateUpdateFile = {
    true, "AlternateUpdate", "SrcName", "setting.txt", kAllTextFilesFilter, "*.txt"};
inline constexpr RememberedFile kLoadSdramFile = {true,        "LoadSdram",      "SrcName",
                                                  "sdram.dat", kDataFilesFilter, "*.dat"};
inline constexpr RememberedFile kSaveSdramFile = {false,       "SaveSdram",      "DstName",
                                                  "sdram.dat", kDataFilesFilter, "*.dat"};
inline constexpr RememberedFile kSaveSettingsFile = {false,          "SaveSettings",      "DstName",
                                                     "settings.txt", kAllTextFilesFilter, "*.txt"};
inline constexpr RememberedFile kLoadSettingsFile = {true,           "LoadSettings",      "SrcName",
                                                     "settings.txt", kAllTextFilesFilter, "*.txt"};
inline constexpr RememberedFile kSaveAddressFile = {false,         "SaveAddress",       "DstName",
                                                    "address.txt", kAllTextFilesFilter, "*.txt"};
inline constexpr RememberedFile kLoadAddressFile = {true,          "LoadAddress",       "SrcName",
                                                    "address.txt", kAllTextFilesFilter, "*.txt"};
