/*
 * Runs short listings through CListingFilter and compares the whole text it builds, head and tail
 * included. The cases in kCases each go through Filtered by way of one parameterised test. The
 * last test empties the output after each line, as a caller may, and takes Filtered's text as its
 * reference.
 */
#include "tools/vx_check/CheckListing.h"

#include <gtest/gtest.h>

namespace {

// listing holds lines without their ends, as Line expects them, while kept has the line ends
// written out. name becomes part of the test's name.
struct FilterCase {
    const char* name;
    std::vector<std::string> listing;
    std::string kept; // what stands between the "Check result:" head and the "Check end" tail
};

// In BlockWithTwoDetails the filter's count goes 2, 1, 0, so the CALLER2 line is examined by
// itself and dropped. In BlockDirectlyAfterBlock the second "***" line uses one of the two places
// and the empty line ends the block, which leaves the last line outside.
const FilterCase kCases[] = {
    {"EmptyListing", {}, ""},
    {"NothingToKeep", {"LINK MAP OF MODULE:  test (MAIN)", "", "  TYPE    BASE"}, ""},
    {"BlockWithTwoDetails",
     {"*** WARNING L15: MULTIPLE CALL TO SEGMENT", "    SEGMENT: ?PR?_DELAY?MAIN",
      "    CALLER1: ?PR?TIMER0?MAIN", "    CALLER2: ?C_C51STARTUP", "dropped"},
     "*** WARNING L15: MULTIPLE CALL TO SEGMENT\n    SEGMENT: ?PR?_DELAY?MAIN\n"
     "    CALLER1: ?PR?TIMER0?MAIN\n"},
    // The empty line is used up by the block; the line after it is examined as usual.
    {"EmptyLineEndsBlock",
     {"*** ERROR L105: PUBLIC REFERS TO IGNORED SEGMENT", "", "Program Size: data=9.0 code=12",
      "dropped"},
     "*** ERROR L105: PUBLIC REFERS TO IGNORED SEGMENT\nProgram Size: data=9.0 code=12\n\n"},
    {"EmptyLineAfterFirstDetail",
     {"*** WARNING L16: UNCALLED SEGMENT", "    SEGMENT: ?PR?FOO?MAIN", "", "dropped",
      "*** WARNING L16: UNCALLED SEGMENT", "    SEGMENT: ?PR?BAR?MAIN"},
     "*** WARNING L16: UNCALLED SEGMENT\n    SEGMENT: ?PR?FOO?MAIN\n"
     "*** WARNING L16: UNCALLED SEGMENT\n    SEGMENT: ?PR?BAR?MAIN\n"},
    // A second "***" line right after the first is only the first one's detail line.
    {"BlockDirectlyAfterBlock",
     {"*** WARNING A", "*** WARNING B", "", "    detail of B"},
     "*** WARNING A\n*** WARNING B\n"},
    // Detail lines are copied as they are, even when they would be kept on their own.
    {"DetailsAreNotExamined",
     {"*** WARNING A", "Program Size: data=1", "*** WARNING B", "    detail"},
     "*** WARNING A\nProgram Size: data=1\n*** WARNING B\n"},
    {"BlockAsLastLine",
     {"dropped", "*** FATAL ERROR L250: CODE SIZE LIMIT"},
     "*** FATAL ERROR L250: CODE SIZE LIMIT\n"},
    {"BlockWithOneDetailAtEnd",
     {"*** WARNING L16", "    SEGMENT: X"},
     "*** WARNING L16\n    SEGMENT: X\n"},
    {"AsterisksOnlyAtLineStart", {" *** WARNING", "** WARNING", "*"}, ""},
    {"ProgramSizeOnlyAtLineStart",
     {" Program Size: data=1", "program size: data=1", "Total Program Size: 3",
      "Program Size: data=8.0 xdata=0 code=1024"},
     "Program Size: data=8.0 xdata=0 code=1024\n\n"},
    {"LinkCommandAnywhere",
     {"BL51 @linkfile.txt", "C:\\KEIL\\C51\\BIN\\BL51.EXE BL51 @linkfile.txt > out",
      "BL51 @linkfile", "bl51 @linkfile.txt"},
     "BL51 @linkfile.txt\nC:\\KEIL\\C51\\BIN\\BL51.EXE BL51 @linkfile.txt > out\n"},
};

std::string Filtered(const std::vector<std::string>& listing) {
    std::string out;
    CListingFilter filter(out);
    for (const std::string& line : listing)
        filter.Line(line);
    filter.Finish();
    return out;
}

// googletest finds this by argument-dependent lookup and shows the case by name in a failure, not
// as raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckListingRules : public testing::TestWithParam<FilterCase> {};

TEST_P(CheckListingRules, KeepsWhatMatters) {
    const FilterCase& c = GetParam();
    // Comparing the full text also catches a missing or doubled line end; for an empty listing it
    // is just head and tail.
    EXPECT_EQ(Filtered(c.listing), "Check result:\n\n" + c.kept + "\nCheck end\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, CheckListingRules, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FilterCase>& param) {
                             // Test names have to be unique and made of letters, digits and
                             // underscores, so a new case needs such a name.
                             return std::string(param.param.name);
                         });

// The caller may write out what was kept and empty it between any two lines.
TEST(CheckListing, OutputTakenAwayBetweenLinesLosesNothing) {
    // Ends with a "***" line, so a block is still open when Finish adds the tail.
    const std::vector<std::string> listing = {"BL51 @linkfile.txt",
                                              "*** WARNING A",
                                              "    detail 1",
                                              "    detail 2",
                                              "dropped",
                                              "*** WARNING B",
                                              "",
                                              "Program Size: data=1",
                                              "*** END"};
    std::string written, out;
    CListingFilter filter(out);
    for (const std::string& line : listing) {
        filter.Line(line);
        written += out;
        // Cleared even between a "***" line and its details: the count lives in the filter, not in
        // out.
        out.clear();
    }
    filter.Finish();
    EXPECT_EQ(written + out, Filtered(listing));
}

} // namespace
