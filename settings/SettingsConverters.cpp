#include "settings/SettingsConverters.h"

#include "platform/DestinationCheck.h"
#include "platform/RememberedFile.h"
#include "platform/TextFile.h"
#include "settings/SettingsText.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

// Both files of a converter share a profile section, so the entry names "SrcName" and "DstName"
// keep the two remembered paths apart.
constexpr RememberedFile kBinarySource = {true,          "BIN2TXT",        "SrcName",
                                          "options.dat", kDataFilesFilter, "*.dat"};
constexpr RememberedFile kTextDestination = {false,         "BIN2TXT",        "DstName",
                                             "options.txt", kTextFilesFilter, "*.txt"};
constexpr RememberedFile kTextSource = {true,          "TXT2BIN",        "SrcName",
                                        "options.txt", kTextFilesFilter, "*.txt"};
constexpr RememberedFile kBinaryDestination = {false,         "TXT2BIN",        "DstName",
                                               "options.dat", kDataFilesFilter, "*.dat"};

// The first 512 bytes of a settings data file; a shorter file leaves zeros after its end.
bool ReadRecordFile(const std::string& path, SettingsRecord& record) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    record.fill(0);
    std::fread(record.data(), 1, record.size(), file);
    // A short read at the end of the file is no stream error, so even an empty file succeeds, with
    // an all-zero record. The flag has to be read before fclose ends the stream.
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool Fail(IPrompt& prompt, const char* message, const std::string& path) {
    prompt.MessageBoxAbout({.file = path}, message, MB_OK);
    return false;
}

} // namespace

bool ConvertSettingsBinaryToText(IPrompt& prompt, IProfile& profile) {
    const auto source = ChooseRememberedFile(kBinarySource, profile, prompt);
    if (!source)
        return false;
    SettingsRecord record;
    if (!ReadRecordFile(*source, record))
        return Fail(prompt, "Can not open source file", *source);
    const auto destination = ChooseRememberedFile(kTextDestination, profile, prompt);
    if (!destination || !DestinationIsNotSource(*destination, *source, prompt))
        return false;

    BusyCursor busy(prompt);
    AtomicFileWriter writer;
    if (!writer.Open(*destination, NewFileAccess::OwnerOnly) ||
        !writer.WriteText(WriteSettingsText(record)) || !writer.Commit())
        return Fail(prompt, "Can not create dest file", *destination);
    return true;
}

bool ConvertSettingsTextToBinary(IPrompt& prompt, IProfile& profile) {
    const auto source = ChooseRememberedFile(kTextSource, profile, prompt);
    if (!source)
        return false;
    TextReader reader;
    if (!reader.Open(*source))
        return Fail(prompt, "Can not open source file", *source);
    const auto destination = ChooseRememberedFile(kBinaryDestination, profile, prompt);
    if (!destination || !DestinationIsNotSource(*destination, *source, prompt))
        return false;

    BusyCursor busy(prompt);
    SettingsRecord record = {};
    std::string_view line;
    // Section lines are not fields. A file of one record has only "[SETTING]" to select,
    // so every other line, before or after it, is read into the same record; a section
    // line that names another record ("[SETTING2]") selects nothing and is skipped too.
    bool write = true;
    for (int number = 1; reader.ReadLine(line); ++number)
        if (reader.LineTooLong())
            prompt.MessageBox(LongLineMessage(*source, number), MB_OK);
        else if (!line.starts_with('['))
            write &= ReadSettingsLine(record, line, prompt, {.file = *source, .line = number});
    if (!write)
        return false;
    AtomicFileWriter writer;
    if (!writer.Open(*destination, NewFileAccess::OwnerOnly) || !writer.Write(record) ||
        !writer.Commit())
        return Fail(prompt, "Can not create dest file", *destination);
    return true;
}
