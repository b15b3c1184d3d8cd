// "debug --json": the monitor's text as one JSON object per line.
#include "cli/DebugJsonLines.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::string Object(std::string_view time, std::string_view sender, std::string_view text) {
    return "{\"command\":\"debug\",\"ok\":true,\"time\":\"" + std::string(time) +
           "\",\"sender\":" + std::string(sender) + ",\"text\":\"" + std::string(text) + "\"}\n";
}

} // namespace

TEST(DebugJsonLines, OneObjectPerLineWithItsSenderAndTime) {
    DebugJsonLines lines(std::nullopt);
    const auto first = DebugClock::time_point{} + std::chrono::hours(24 * 365 * 50);
    const auto later = first + std::chrono::milliseconds(250);
    const std::string t1 = FormatTimestamp(first).substr(0, 23);
    const std::string t2 = FormatTimestamp(later).substr(0, 23);

    // A line in two pieces keeps the time it began; a line that continues a piece keeps
    // the sender before it; text that only looks like a prefix is text.
    std::string objects = lines.Add("127.0.0.2: ras reg", first);
    EXPECT_EQ(objects, "");
    objects += lines.Add(" rej 3\r\nmore \"quoted\"\n10.0.0.7: \x01\n", later);
    objects += lines.Add("not an address: text", later);
    EXPECT_EQ(objects, Object(t1, "\"127.0.0.2\"", "ras reg rej 3") +
                           Object(t2, "\"127.0.0.2\"", "more \\\"quoted\\\"") +
                           Object(t2, "\"10.0.0.7\"", "\\u0001"));
    EXPECT_EQ(lines.Finish(), Object(t2, "\"10.0.0.7\"", "not an address: text"));
}

TEST(DebugJsonLines, FixedSenderAndBoundedLines) {
    DebugJsonLines lines("COM1");
    const auto when = DebugClock::now();
    const std::string text = lines.Add(std::string(kLongestJsonDebugLine * 2 + 5, 'x'), when);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_NE(text.find("\"sender\":\"COM1\""), std::string::npos);
    EXPECT_LT(text.size(), 2 * kLongestJsonDebugLine + 400);
    EXPECT_TRUE(lines.Finish().ends_with("\"text\":\"xxxxx\"}\n"));

    DebugJsonLines nothing(std::nullopt);
    EXPECT_EQ(nothing.Finish(), "");
}
