// "debug --json": the monitor's text as one JSON object per line.
#include "cli/DebugJsonLines.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct JsonOutput {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file{std::tmpfile(), &std::fclose};

    std::string Text() {
        std::fflush(file.get());
        std::rewind(file.get());
        std::string text;
        for (int c; (c = std::fgetc(file.get())) != EOF;)
            text += static_cast<char>(c);
        std::fseek(file.get(), 0, SEEK_END);
        return text;
    }
};

std::string Object(std::string_view time, std::string_view sender, std::string_view text) {
    return "{\"command\":\"debug\",\"ok\":true,\"time\":\"" + std::string(time) +
           "\",\"sender\":" + std::string(sender) + ",\"text\":\"" + std::string(text) + "\"}\n";
}

} // namespace

TEST(DebugJsonLines, OneObjectPerLineWithItsSenderAndTime) {
    JsonOutput out;
    DebugJsonLines lines(out.file.get(), std::nullopt);
    const auto first = DebugClock::time_point{} + std::chrono::hours(24 * 365 * 50);
    const auto later = first + std::chrono::milliseconds(250);
    const std::string t1 = FormatTimestamp(first).substr(0, 23);
    const std::string t2 = FormatTimestamp(later).substr(0, 23);

    // A line in two pieces keeps the time it began; a line that continues a piece keeps
    // the sender before it; text that only looks like a prefix is text.
    EXPECT_TRUE(lines.Add("127.0.0.2: ras reg", first));
    EXPECT_TRUE(lines.Add(" rej 3\r\nmore \"quoted\"\n10.0.0.7: \x01\n", later));
    EXPECT_TRUE(lines.Add("not an address: text", later));
    EXPECT_EQ(out.Text(), Object(t1, "\"127.0.0.2\"", "ras reg rej 3") +
                              Object(t2, "\"127.0.0.2\"", "more \\\"quoted\\\"") +
                              Object(t2, "\"10.0.0.7\"", "\\u0001"));
    EXPECT_TRUE(lines.Finish());
    EXPECT_TRUE(out.Text().ends_with(Object(t2, "\"10.0.0.7\"", "not an address: text")));
}

TEST(DebugJsonLines, FixedSenderAndBoundedLines) {
    JsonOutput out;
    DebugJsonLines lines(out.file.get(), "COM1");
    const auto when = DebugClock::now();
    EXPECT_TRUE(lines.Add(std::string(kLongestJsonDebugLine * 2 + 5, 'x'), when));
    const std::string text = out.Text();
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    EXPECT_NE(text.find("\"sender\":\"COM1\""), std::string::npos);
    EXPECT_LT(text.size(), 2 * kLongestJsonDebugLine + 400);
    EXPECT_TRUE(lines.Finish());
    EXPECT_TRUE(out.Text().ends_with("\"text\":\"xxxxx\"}\n"));

    JsonOutput none;
    DebugJsonLines nothing(none.file.get(), std::nullopt);
    EXPECT_TRUE(nothing.Finish());
    EXPECT_EQ(none.Text(), "");
}
