/*
 * Checks the exact bytes that line traces and hex dumps hand to the trace sink. A TraceCapture
 * collects the output traced while it exists, and its Text is compared as a whole, line ends
 * included.
 */
#include "platform/Trace.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

TEST(TraceLine, EndsLinesWithCrLfUnlessTheyEndInLineFeed) {
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {"", "\r\n"},
        {"plain", "plain\r\n"},
        {"ends in lf\n", "ends in lf\n"},
        {"ends in cr lf\r\n", "ends in cr lf\r\n"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the output of the earlier cases out of the comparison.
        TraceCapture capture;
        TraceLine("%s", c.text);
        EXPECT_EQ(capture.Text(), c.expected) << c.text;
    }
}

// 253 characters plus CR, LF and the closing NUL make 256, so the cut falls on the text and the
// line end is kept.
TEST(TraceLine, LongLinesAreCutToLeaveRoomForCrLfAndNul) {
    TraceCapture capture;
    TraceLine("%s", std::string(400, 'x').c_str());
    EXPECT_EQ(capture.Text(), std::string(253, 'x') + "\r\n");
}

TEST(TraceLine, FormatsLikePrintf) {
    TraceCapture capture;
    TraceLine("%s=%03d 0x%02x", "n", 7, 0xab);
    EXPECT_EQ(capture.Text(), "n=007 0xab\r\n");
}

TEST(TraceHexDump, HeaderThenSixteenBytesToALine) {
    std::vector<std::uint8_t> bytes(18);
    // The cast wraps at 256: index 15 gives ff, index 16 gives 00 and index 17 gives 01.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(0xf0 + i);
    TraceCapture capture;
    TraceHexDump(bytes.data(), bytes.size());
    // The length is decimal with at least three digits, so 18 bytes show as 018. Each byte is
    // followed by a space, even the last on its line.
    EXPECT_EQ(capture.Text(), "Length = 018\r\n"
                              "f0 f1 f2 f3 f4 f5 f6 f7 f8 f9 fa fb fc fd fe ff \r\n"
                              "00 01 \r\n");
}

TEST(TraceHexDump, EmptyGivesOnlyTheHeader) {
    TraceCapture capture;
    // A null pointer is accepted together with length 0.
    TraceHexDump(nullptr, 0);
    EXPECT_EQ(capture.Text(), "Length = 000\r\n");
}

TEST(TraceSink, NothingIsWrittenWithoutASink) {
    TraceSink previous = SetTraceSink({});
    // With an empty sink the line is lost, not held back, so the later capture sees only "kept".
    TraceLine("dropped");
    TraceCapture capture;
    TraceLine("kept");
    EXPECT_EQ(capture.Text(), "kept\r\n");
    SetTraceSink(std::move(previous));
}
