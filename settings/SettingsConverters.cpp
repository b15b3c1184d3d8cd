#include "SettingsConverters.h"

#include "SettingsText.h"
#include "TextFile.h"

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr const char* kDataFilesFilter =
    "Data files (*.dat)|*.dat|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";
constexpr const char* kTextFilesFilter = "Text files (*.txt)|*.txt|All files (*.*)|*.*||";

struct FileKind {
    const char* filter;
    const char* defaultExt;
    const char* defaultName;
};
constexpr FileKind kDataFile = {kDataFilesFilter, "*.dat", "options.dat"};
constexpr FileKind kTextFile = {kTextFilesFilter, "*.txt", "options.txt"};

// Runs the file choice that starts from the remembered name and remembers the new one.
std::optional<std::string> ChooseRemembered(IPrompt& prompt, IProfile& profile, const char* section,
                                            const char* key, bool open, const FileKind& kind) {
    FileChoice choice;
    choice.open = open;
    choice.filter = kind.filter;
    choice.defaultExt = kind.defaultExt;
    choice.initialName = profile.GetProfileString(section, key, kind.defaultName);
    std::optional<std::string> path = prompt.ChooseFile(choice);
    if (path)
        profile.WriteProfileString(section, key, *path);
    return path;
}

// The first 512 bytes of a settings data file; a shorter file leaves zeros after its end.
bool ReadRecordFile(const std::string& path, SettingsRecord& record) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    record.fill(0);
    std::fread(record.data(), 1, record.size(), file);
    const bool ok = !std::ferror(file);
    std::fclose(file);
    return ok;
}

bool Fail(IPrompt& prompt, const char* message) {
    prompt.MessageBox(message, MB_OK);
    return false;
}

} // namespace

bool ConvertSettingsBinaryToText(IPrompt& prompt, IProfile& profile) {
    const auto source = ChooseRemembered(prompt, profile, "BIN2TXT", "SrcName", true, kDataFile);
    if (!source)
        return false;
    SettingsRecord record;
    if (!ReadRecordFile(*source, record))
        return Fail(prompt, "Can not open source file");
    const auto destination =
        ChooseRemembered(prompt, profile, "BIN2TXT", "DstName", false, kTextFile);
    if (!destination)
        return false;

    BusyCursor busy(prompt);
    AtomicFileWriter writer;
    if (!writer.Open(*destination) || !writer.WriteText(WriteSettingsText(record)) ||
        !writer.Commit())
        return Fail(prompt, "Can not create dest file");
    return true;
}

bool ConvertSettingsTextToBinary(IPrompt& prompt, IProfile& profile) {
    const auto source = ChooseRemembered(prompt, profile, "TXT2BIN", "SrcName", true, kTextFile);
    if (!source)
        return false;
    TextReader reader;
    if (!reader.Open(*source))
        return Fail(prompt, "Can not open source file");
    const auto destination =
        ChooseRemembered(prompt, profile, "TXT2BIN", "DstName", false, kDataFile);
    if (!destination)
        return false;

    BusyCursor busy(prompt);
    SettingsRecord record = {};
    std::string line;
    // Section lines are not fields. A file of one record has only "[SETTING]" to select,
    // so every other line, before or after it, is read into the same record; a section
    // line that names another record ("[SETTING2]") selects nothing and is skipped too.
    while (reader.ReadLine(line))
        if (!line.starts_with('['))
            ReadSettingsLine(record, line, prompt);
    AtomicFileWriter writer;
    if (!writer.Open(*destination) || !writer.Write(record) || !writer.Commit())
        return Fail(prompt, "Can not create dest file");
    return true;
}
