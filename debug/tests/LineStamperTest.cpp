/*
 * Checks how a moment is formatted and where a stamp goes when text arrives in arbitrary pieces. A
 * fixed moment and a fixture that sets the time zone make the expected strings exact on any
 * computer. The stamping cases join the output of successive calls and compare the whole.
 */
#include "debug/LineStamper.h"

#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>

namespace {

// 2024-05-01 12:34:56.789 in UTC.
const DebugClock::time_point kWhen =
    DebugClock::from_time_t(1714566896) + std::chrono::milliseconds(789);

// TZ belongs to the whole process, so it is put back after each test; tzset makes the C library
// read the changed value.
struct UtcZone : ::testing::Test {
    void SetUp() override {
        if (const char* zone = std::getenv("TZ"))
            m_saved = zone;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (m_saved.empty())
            unsetenv("TZ");
        else
            setenv("TZ", m_saved.c_str(), 1);
        tzset();
    }
    std::string m_saved;
};

} // namespace

TEST_F(UtcZone, TimestampIsLocalTimeToTheMillisecond) {
    EXPECT_EQ(FormatTimestamp(kWhen), "2024-05-01 12:34:56.789 ");
    EXPECT_EQ(FormatTimestamp(DebugClock::from_time_t(1714566896)), "2024-05-01 12:34:56.000 ");
    // POSIX counts offsets westward, so minus two turns 12:34 into 14:34.
    setenv("TZ", "UTC-2", 1); // two hours east
    tzset();
    EXPECT_EQ(FormatTimestamp(kWhen), "2024-05-01 14:34:56.789 ");
}

TEST_F(UtcZone, EveryLineThatStartsIsStampedOnce) {
    const std::string t = "2024-05-01 12:34:56.789 ";
    const struct {
        const char* what;
        std::vector<std::string> pieces;
        std::string stamped;
    } cases[] = {
        {"one line", {"a\r\n"}, t + "a\r\n"},
        {"two lines in one text", {"a\r\nb\r\n"}, t + "a\r\n" + t + "b\r\n"},
        {"a line in two pieces", {"a", "b\r\n", "c"}, t + "ab\r\n" + t + "c"},
        {"bare line feeds end lines too", {"a\nb"}, t + "a\n" + t + "b"},
        {"empty text", {""}, ""},
    };
    for (const auto& c : cases) {
        // A new stamper for each case, because it remembers between calls whether a line is open:
        // "a" is stamped, "b" continues it, "c" starts afresh.
        CLineStamper stamper;
        std::string stamped;
        for (const std::string& piece : c.pieces)
            stamped += stamper.Stamp(piece, kWhen);
        EXPECT_EQ(stamped, c.stamped) << c.what;
    }
}
