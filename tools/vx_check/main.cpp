// vx_check inputfile outputfile: filters a BL51 linker listing into a short check file.
//
// Exit status: 0 done (also after the usage line); 255 when the listing cannot be opened
// and 254 when the check file cannot be created (-1 and -2 as an 8-bit exit status).
#include "platform/ConsoleText.h"
#include "platform/FileNames.h"
#include "platform/TextFile.h"
#include "tools/vx_check/CheckListing.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int kExitNoSource = 255;
constexpr int kExitNoDest = 254;
// Kept lines are written in pieces of about this size.
constexpr std::size_t kWriteChunk = 64 * 1024;

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args = ProgramArguments(argc, argv);
    if (args.size() != 2) {
        std::printf("Usage: vx_check inputfile outputfile\n");
        return 0;
    }
    const std::string& source = args[0];
    const std::string& dest = args[1];
    std::printf("check %s, output %s\n", ConsoleText(source).c_str(), ConsoleText(dest).c_str());

    TextReader reader;
    if (!reader.Open(source)) {
        std::printf("Can not open source check file\n");
        return kExitNoSource;
    }
    // The check file replaces an old one only once it is complete; a run that fails leaves
    // the old one as it was.
    // The listing itself is never the check file: it would be lost.
    AtomicFileWriter writer;
    if (IsSameFile(source, dest) || !writer.Open(dest)) {
        std::printf("Can not create dest file\n");
        return kExitNoDest;
    }

    std::string kept;
    CListingFilter filter(kept);
    bool written = true;
    for (std::string_view line; written && reader.ReadLine(line);) {
        if (reader.LineTooLong()) {
            std::printf("%s\n", LongLineMessage(source, reader.LineNumber()).c_str());
            continue;
        }
        filter.Line(line);
        if (kept.size() >= kWriteChunk) {
            written = writer.WriteText(kept);
            kept.clear();
        }
    }
    filter.Finish();
    if (!written || !writer.WriteText(kept) || !writer.Commit()) {
        std::printf("Can not create dest file\n");
        return kExitNoDest;
    }
    return 0;
}
