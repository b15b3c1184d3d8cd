#include "debug/DebugLogLimit.h"

#include "platform/Profile.h"

#include <gtest/gtest.h>

TEST(DebugLogLimit, TrimsOnlyOverTheCapacityAndThenDownToSevenEighths) {
    const CDebugLogLimit limit(8000);
    EXPECT_EQ(limit.Excess(0), 0u);
    EXPECT_EQ(limit.Excess(8000), 0u);
    EXPECT_EQ(limit.Excess(8001), 1001u);
    EXPECT_EQ(limit.Excess(20000), 13000u);
}

TEST(DebugLogLimit, ProfileValueWithItsDefaultAndFloor) {
    MemoryProfile profile;
    EXPECT_EQ(LogLimitFromProfile(profile).Capacity(), 20u * 1024 * 1024);
    const struct {
        const char* value;
        std::size_t capacity;
    } cases[] = {{"100000", 100000},
                 {"10", kSmallestLogCapacity},
                 {"0", kDefaultLogCapacity},
                 {"-5", kDefaultLogCapacity},
                 {"lots", kDefaultLogCapacity}};
    for (const auto& c : cases) {
        profile.WriteProfileString("UdpDebug", "LogCapacity", c.value);
        EXPECT_EQ(LogLimitFromProfile(profile).Capacity(), c.capacity) << c.value;
    }
}

TEST(DebugLogLimit, NoticeNamesTheCapacityAndIsOneLine) {
    const std::string notice = CDebugLogLimit(50000).Notice();
    EXPECT_NE(notice.find("50000 bytes"), std::string::npos) << notice;
    EXPECT_TRUE(notice.ends_with("\r\n"));
    EXPECT_EQ(notice.find('\n'), notice.size() - 1);
}

TEST(DropOldestLines, WholeLinesGoUntilEnoughIsGone) {
    const struct {
        std::string text;
        std::size_t excess;
        std::string left;
    } cases[] = {
        {"one\r\ntwo\r\nthree\r\n", 0, "one\r\ntwo\r\nthree\r\n"},
        {"one\r\ntwo\r\nthree\r\n", 1, "two\r\nthree\r\n"},
        {"one\r\ntwo\r\nthree\r\n", 5, "two\r\nthree\r\n"},
        {"one\r\ntwo\r\nthree\r\n", 6, "three\r\n"},
        {"one\r\nno line end", 6, ""},
        {"", 3, ""},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(DropOldestLines(text, c.excess), c.text.size() - c.left.size()) << c.text;
        EXPECT_EQ(text, c.left) << c.text << " less " << c.excess;
    }
}
