/*
 * Runs the built vx_check program on listings in a scratch folder and checks its exit status, its
 * console output, the bytes of the check file and what is left in the folder. Small listings pin
 * down the exact text and the failures, a large generated one crosses the program's write pieces,
 * and real listings are checked by rules instead of by a stored result. The large test also calls
 * CListingFilter directly and compares the program with it. Each run gets a folder of its own, so
 * no test sees another's files.
 */
#include "testsupport/RunProgram.h"
#include "tools/vx_check/CheckListing.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace {

// Must match the text in the program's main letter for letter, as the tests compare its whole
// output.
const std::string kUsage = "Usage: vx_check inputfile outputfile\n";

// Runs in the scratch folder, so plain names such as "in.m51" are found and created there.
ProgramResult VxCheck(const std::vector<std::string>& args, const ScratchDir& dir) {
    return RunProgram(BuiltProgram("tools/vx_check/vx_check"), args, dir.Path().string());
}

// Binary mode keeps the line ends exactly as given. The temporary stream closes at the end of the
// statement, so the file is complete before the program starts.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lines split at "\n", a CR before it removed; no empty last line for a final line end.
std::vector<std::string> SplitLines(const std::string& text) {
    // "a\r\n\r\nb" gives "a", "" and "b". A CR at the very end of text that no "\n" follows stays
    // in its line.
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? end : end - start);
        if (end != std::string::npos && !line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

// True when every line of part occurs in whole, in the same order.
bool IsSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    // Takes the earliest match each time, which leaves the most lines for the rest. Stepping past
    // a match makes repeated lines count: {a, a} is not found in {a, b}. An empty part is always
    // found.
    auto at = whole.begin();
    for (const std::string& line : part) {
        at = std::find(at, whole.end(), line);
        if (at == whole.end())
            return false;
        ++at;
    }
    return true;
}

TEST(VxCheckProgram, WrongArgumentCountPrintsUsage) {
    ScratchDir dir;
    WriteFile(dir / "a", "*** WARNING\n");
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"a"}, {"a", "b", "c"}}) {
        ProgramResult run = VxCheck(args, dir);
        EXPECT_EQ(run.status, 0) << args.size();
        EXPECT_EQ(run.out, kUsage) << args.size();
    }
    // Three arguments include a usable input and "b" as output, so this shows that the extra one
    // stops the program before it creates anything.
    EXPECT_FALSE(std::filesystem::exists(dir / "b"));
}

// The check file is the platform's text form whichever line ends the listing used, and it
// replaces a longer old file completely.
TEST(VxCheckProgram, WritesCheckFileWithCrLf) {
    // The empty line after "SEGMENT: X" ends the block and is not copied, "other" is dropped, and
    // the blank lines around the tail come from the filter.
    const std::string expected = "Check result:\r\n\r\nBL51 @linkfile.txt\r\n*** WARNING L16\r\n"
                                 "    SEGMENT: X\r\nProgram Size: data=9.0 code=12\r\n\r\n"
                                 "\r\nCheck end\r\n";
    for (const char* eol : {"\n", "\r\n"}) {
        ScratchDir dir;
        std::string listing;
        for (const char* line : {"BL51 @linkfile.txt", "*** WARNING L16", "    SEGMENT: X", "",
                                 "other", "Program Size: data=9.0 code=12"})
            listing += std::string(line) + eol;
        WriteFile(dir / "in.m51", listing);
        // Far longer than the new text, so anything left of the old file would show.
        WriteFile(dir / "out.txt", std::string(4096, 'x'));

        ProgramResult run = VxCheck({"in.m51", "out.txt"}, dir);
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, "check in.m51, output out.txt\n");
        EXPECT_EQ(ReadFile(dir / "out.txt"), expected) << (eol[1] ? "CR LF" : "LF");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 2)
            << "a temporary file was left behind";
    }
}

TEST(VxCheckProgram, FileFailuresExitWithTheirCodes) {
    struct Case {
        const char* input;
        const char* output;
        int status;
        const char* message;
    };
    // A folder in place of a file must fail like a missing one, on either side. Since out.txt
    // exists in every case, the old check file can be seen to survive even when the program was
    // about to replace it.
    const Case cases[] = {
        {"missing.m51", "out.txt", 255, "Can not open source check file\n"},
        {"folder", "out.txt", 255, "Can not open source check file\n"},
        {"in.m51", "no-such-folder/out.txt", 254, "Can not create dest file\n"},
        {"in.m51", "folder", 254, "Can not create dest file\n"},
    };
    for (const Case& c : cases) {
        ScratchDir dir;
        WriteFile(dir / "in.m51", "*** WARNING\n");
        WriteFile(dir / "out.txt", "old check file");
        std::filesystem::create_directory(dir / "folder");

        ProgramResult run = VxCheck({c.input, c.output}, dir);
        SCOPED_TRACE(std::string(c.input) + " -> " + c.output);
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out,
                  "check " + std::string(c.input) + ", output " + c.output + "\n" + c.message);
        EXPECT_EQ(ReadFile(dir / "out.txt"), "old check file");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
        // in.m51, out.txt and the folder: a failed run leaves no temporary file.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 3);
    }
}

// A listing of many blocks, read and written in many pieces, gives the check file the filter
// makes of it at once.
TEST(VxCheckProgram, LargeListingPassesThroughInPieces) {
    std::vector<std::string> lines;
    for (int i = 0; i < 20000; ++i) {
        lines.push_back("*** WARNING L16: UNCALLED SEGMENT, IGNORED FOR OVERLAY PROCESS");
        lines.push_back("    SEGMENT: ?PR?SEGMENT_" + std::to_string(i) + "?MAIN");
        // Every third block has two detail lines; the others have one and an empty line that ends
        // them. The "C:" line that follows is dropped in both forms.
        lines.push_back(i % 3 ? "" : "    CALLER: ?C_C51STARTUP");
        lines.push_back("  C:" + std::to_string(1000 + i) + "H         LINE#         " +
                        std::to_string(i));
    }
    lines.push_back("Program Size: data=9.0 xdata=0 code=4096");
    std::string listing;
    for (const std::string& line : lines)
        listing += line + "\r\n";
    // The filter under test also makes the expected text, so this test covers the reading, the
    // writing in pieces and the line ends, not the choice of lines.
    std::string expected;
    CListingFilter filter(expected);
    for (const std::string& line : lines)
        filter.Line(line);
    filter.Finish();
    std::string crLf;
    for (char c : expected)
        crLf += c == '\n' ? std::string("\r\n") : std::string(1, c);

    ScratchDir dir;
    WriteFile(dir / "big.m51", listing);
    ProgramResult run = VxCheck({"big.m51", "check.txt"}, dir);
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string output = ReadFile(dir / "check.txt");
    // The program writes once about 64 KiB has gathered; this makes sure that several such writes
    // took place.
    ASSERT_GT(output.size(), 3u * 64 * 1024);
    // EXPECT_EQ would print both huge texts on a failure.
    EXPECT_TRUE(output == crLf) << "the check file differs from the filter's text";
}

// Real BL51 listings: the check file is well formed, holds only lines of the listing in
// their order, and misses none of its "***", "Program Size:" and link command lines.
TEST(VxCheckProgram, RealListings) {
    const std::filesystem::path folder = std::filesystem::path(VORTOOL_TESTDATA_DIR) / "m51";
    // A missing folder skips the test, but an empty one fails it at the count below.
    if (!std::filesystem::is_directory(folder))
        GTEST_SKIP() << "no listings in " << folder;
    int listings = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        ++listings;
        ScratchDir dir;
        ProgramResult run = VxCheck({entry.path().string(), "check.txt"}, dir);
        ASSERT_EQ(run.status, 0) << run.out;
        const std::string output = ReadFile(dir / "check.txt");

        for (std::size_t i = 0; i < output.size(); ++i) {
            if (output[i] == '\n') {
                ASSERT_TRUE(i > 0 && output[i - 1] == '\r') << "bare LF at " << i;
            }
            if (output[i] == '\r') {
                ASSERT_TRUE(i + 1 < output.size() && output[i + 1] == '\n') << "lone CR at " << i;
            }
        }
        std::vector<std::string> lines = SplitLines(output);
        // Two lines of head and two of tail; with fewer, the iterator sums below would leave the
        // vector.
        ASSERT_GE(lines.size(), 4u);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 2),
                  (std::vector<std::string>{"Check result:", ""}));
        EXPECT_EQ(std::vector<std::string>(lines.end() - 2, lines.end()),
                  (std::vector<std::string>{"", "Check end"}));

        std::vector<std::string> kept;
        for (auto line = lines.begin() + 2; line != lines.end() - 2; ++line)
            if (!line->empty())
                kept.push_back(*line);
        const std::vector<std::string> listing = SplitLines(ReadFile(entry.path().string()));
        EXPECT_TRUE(IsSubsequence(kept, listing)) << "a line out of place or not in the listing";

        std::vector<std::string> mustKeep;
        for (const std::string& line : listing)
            if (line.starts_with("***") || line.starts_with("Program Size:") ||
                line.find("BL51 @linkfile.txt") != std::string::npos)
                mustKeep.push_back(line);
        // Together with the check above this bounds the result from both sides: nothing added,
        // nothing required lost. Detail lines are not demanded here.
        EXPECT_TRUE(IsSubsequence(mustKeep, kept)) << "a line to keep is missing";
    }
    EXPECT_GT(listings, 0);
}

} // namespace
