#include "ConvertDebugFile.h"

#include "DebugDecoder.h"
#include "TextFile.h"

#include <optional>
#include <string>

namespace {

constexpr const char* kSection = "ConvertDebug";
constexpr const char* kDataFilesFilter =
    "Data files (*.dat)|*.dat|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||";
constexpr const char* kDataFilesExt = "*.dat";

// Runs the file choice that starts from the remembered name and remembers the new one.
std::optional<std::string> ChooseRemembered(IPrompt& prompt, IProfile& profile, bool open,
                                            const char* key, const char* defaultName) {
    FileChoice choice;
    choice.open = open;
    choice.filter = kDataFilesFilter;
    choice.defaultExt = kDataFilesExt;
    choice.initialName = profile.GetProfileString(kSection, key, defaultName);
    std::optional<std::string> path = prompt.ChooseFile(choice);
    if (path)
        profile.WriteProfileString(kSection, key, *path);
    return path;
}

} // namespace

bool ConvertDebugFile(IPrompt& prompt, IProfile& profile) {
    const std::optional<std::string> source =
        ChooseRemembered(prompt, profile, true, "SrcName", "sdram.dat");
    if (!source)
        return false;
    TextReader reader;
    if (!reader.Open(*source)) {
        prompt.MessageBox("Can not open source file", MB_OK);
        return false;
    }
    const std::optional<std::string> destination =
        ChooseRemembered(prompt, profile, false, "DstName", "convert.dat");
    if (!destination)
        return false;

    BusyCursor busy(prompt);
    AtomicFileWriter writer;
    bool written = writer.Open(*destination);
    std::string line;
    while (written && reader.ReadLine(line))
        written = writer.WriteText(DecodeDebugText(line) + "\n");
    if (!written || !writer.Commit()) {
        prompt.MessageBox("Can not create dest file", MB_OK);
        return false;
    }
    return true;
}
