// What the file converters share: the filters of their file choices, the choice of a source
// and a destination remembered under the converter's own profile section, and reading the
// source and writing the destination with the converters' messages.
#pragma once

#include "platform/FileFilters.h"
#include "platform/RememberedFile.h"

#include <optional>
#include <string>
#include <string_view>

class IProfile;
class IPrompt;

inline constexpr const char* kHeaderFilesFilter = "C Header files (*.h)|*.h|All files (*.*)|*.*||";
inline constexpr const char* kTxtFilesFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*||";
inline constexpr const char* kWaveFilesFilter = "Wave files (*.wav)|*.wav|All files (*.*)|*.*||";

inline constexpr const char* kCannotOpenSource = "Can not open source file";
inline constexpr const char* kCannotCreateDestination = "Can not create dest file";

// A converter's source (an open choice) and destination (a save choice) in one section.
// Most converters remember both names once the destination was chosen; some remember the
// source as soon as it was chosen.
struct ConverterFiles {
    RememberedFile source;
    RememberedFile destination;
    bool sourceRememberedAtOnce = false;
};

struct ChosenFiles {
    std::string source;
    std::string destination;
};

// The source choice, then the destination choice; nothing when either was cancelled.
std::optional<ChosenFiles> ChooseConverterFiles(const ConverterFiles& files, IProfile& profile,
                                                IPrompt& prompt);

// The whole source file; false after "Can not open source file".
bool ReadSourceFile(const std::string& path, std::string& bytes, IPrompt& prompt);
// Replaces destination with bytes once they are all written; false after "Can not create
// dest file", with an old destination left as it was.
bool WriteDestinationFile(const std::string& destination, std::string_view bytes, IPrompt& prompt);
// The same for text: every "\n" is written as CR LF.
bool WriteDestinationText(const std::string& destination, std::string_view text, IPrompt& prompt);

// The file name of path without its folder and its extension, in upper case, as a part of a
// C identifier (CIdentifierPart): the name the generated headers give their macros and
// arrays. The file names stay as they are.
std::string HeaderName(const std::string& path);
