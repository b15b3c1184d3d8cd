#include "platform/ParseNumber.h"

#include <gtest/gtest.h>

TEST(ParseNumber, ReadsDecimalAndHexadecimalAsTheToolDoes) {
    struct Case {
        const char* text;
        std::int32_t expected;
    } cases[] = {
        {"0x1A2B", 0x1A2B},
        {"0x1a2b", 0x1A2B},
        {"0X1A2B", 0x1A2B}, // the lower-case copy makes "0X" a "0x"
        {"12", 12},
        {"-12", -12},
        {"  42", 42},  // "%d" skips leading blanks
        {"12abc", 12}, // reading stops at the first misfit
        {"0x12zz", 0x12},
        {"ab0x12", kNoNumber}, // other characters before the "0x"
        {"0x", kNoNumber},
        {"", kNoNumber},
        {"abc", kNoNumber},
        {"0xffffffff", -1},
        {"0x80000000", kNoNumber},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseNumber(c.text), c.expected) << '"' << c.text << '"';
}
