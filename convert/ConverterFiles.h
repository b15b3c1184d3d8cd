// What the file converters share: the filters of their file choices, the choice of a source
// and a destination remembered under the converter's own profile section, and reading the
// source and writing the destination with the converters' messages.
#pragma once

#include "platform/FileFilters.h"
#include "platform/RememberedFile.h"
#include "platform/TextFile.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

class IProfile;
class IPrompt;

inline constexpr const char* kCannotOpenSource = "Can not open source file";
inline constexpr const char* kCannotCreateDestination = "Can not create dest file";
inline constexpr const char* kNotEnoughMemory = "Not enough memory";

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

// Two lower-case hex digits of byte, as "%02x" gives them, without its cost per byte.
inline void AppendHexByte(std::string& text, unsigned char byte) {
    constexpr const char* kDigits = "0123456789abcdef";
    text += kDigits[byte >> 4];
    text += kDigits[byte & 15];
}

// The pieces converters read their sources in.
inline constexpr std::size_t kSourcePiece = 64 * 1024;

// A converter's source, read a piece at a time so that memory does not depend on its size.
class CSourceFile {
public:
    CSourceFile() = default;
    ~CSourceFile();
    CSourceFile(const CSourceFile&) = delete;
    CSourceFile& operator=(const CSourceFile&) = delete;

    // False after "Can not open source file".
    bool Open(const std::string& path, IPrompt& prompt);
    // The size of a plain file; nothing for a pipe or a device.
    std::optional<std::uint64_t> Size() const { return m_size; }
    // Fills data with up to its size in bytes, fewer only at the end; false on a read
    // error (after "Can not open source file").
    bool Read(std::span<char> data, std::size_t& got);
    // All that is left, where nothing else will do; false after "Can not open source
    // file", or "Not enough memory" when it does not fit.
    bool ReadRest(std::string& bytes);

private:
    std::FILE* m_file = nullptr;
    std::string m_path;
    std::optional<std::uint64_t> m_size;
    IPrompt* m_prompt = nullptr;
};

// The first limit bytes of the source (all of a shorter one); false after "Can not open
// source file".
bool ReadSourceStart(const std::string& path, std::size_t limit, std::string& bytes,
                     IPrompt& prompt);

// A converter's destination, written a piece at a time as the converter makes it; it
// replaces an old file only on Commit, once it is whole, and is dropped otherwise. Open and
// Commit say "Can not create dest file" about the file when they fail (Commit also for a
// failed write); the command line names the file with it.
class CDestinationFile {
public:
    explicit CDestinationFile(IPrompt& prompt) : m_prompt(prompt) {}

    bool Open(const std::string& path);
    // Bytes as they are.
    bool Write(std::string_view bytes);
    // Text with every "\n" written as CR LF.
    bool WriteText(std::string_view text);
    bool Commit();

private:
    IPrompt& m_prompt;
    std::string m_path;
    AtomicFileWriter m_writer;
};

// Replaces destination with bytes once they are all written; false after "Can not create
// dest file", with an old destination left as it was.
bool WriteDestinationFile(const std::string& destination, std::string_view bytes, IPrompt& prompt);
// The same for text: every "\n" is written as CR LF.
bool WriteDestinationText(const std::string& destination, std::string_view text, IPrompt& prompt);

// The file name of path without its folder and its extension, in upper case, as a part of a
// C identifier (CIdentifierPart): the name the generated headers give their macros and
// arrays. The file names stay as they are.
std::string HeaderName(const std::string& path);
