#include "debug/ConvertDebugFile.h"

#include "debug/DebugDecoder.h"
#include "platform/DestinationCheck.h"
#include "platform/RememberedFile.h"
#include "platform/TextFile.h"

#include <optional>
#include <string>

namespace {

constexpr RememberedFile kSourceFile = {true,        "ConvertDebug",   "SrcName",
                                        "sdram.dat", kDataFilesFilter, "*.dat"};
constexpr RememberedFile kDestinationFile = {false,         "ConvertDebug",   "DstName",
                                             "convert.dat", kDataFilesFilter, "*.dat"};

} // namespace

bool ConvertDebugFile(IPrompt& prompt, IProfile& profile) {
    const std::optional<std::string> source = ChooseRememberedFile(kSourceFile, profile, prompt);
    if (!source)
        return false;
    TextReader reader;
    if (!reader.Open(*source)) {
        prompt.MessageBoxAbout({.file = *source}, "Can not open source file", MB_OK);
        return false;
    }
    const std::optional<std::string> destination =
        ChooseRememberedFile(kDestinationFile, profile, prompt);
    if (!destination || !DestinationIsNotSource(*destination, *source, prompt))
        return false;

    BusyCursor busy(prompt);
    AtomicFileWriter writer;
    bool written = writer.Open(*destination);
    std::string line;
    while (written && reader.ReadLine(line))
        if (reader.LineTooLong())
            prompt.MessageBox(LongLineMessage(*source, reader.LineNumber()), MB_OK);
        else
            written = writer.WriteText(DecodeDebugText(line) + "\n");
    if (!written || !writer.Commit()) {
        prompt.MessageBoxAbout({.file = *destination}, "Can not create dest file", MB_OK);
        return false;
    }
    return true;
}
