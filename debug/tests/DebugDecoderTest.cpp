#include "debug/DebugDecoder.h"

#include <gtest/gtest.h>

namespace {

struct DecodeCase {
    const char* what;
    std::string_view text;
    std::string_view decoded;
};

const DecodeCase kCases[] = {
    {"plain text", "link up, no events", "link up, no events"},
    {"short text keeps its code", "0x10E", "0x10E"},
    {"bare code", "0x10E5", "handset up"},
    {"text around a code", "ev=0x10E5, t=3", "ev=handset up, t=3"},
    {"two codes keep the blank", "0x10E5 0x10E6", "handset up handset down"},
    {"one trailing character is dropped", "0x10E5x", "handset up"},
    {"two trailing characters stay", "0x10E5xy", "handset upxy"},
    {"reason with line end", "0x1082 3\r\n", "ras reg rej--invalidRASAddress 3\r\n"},
    {"reason out of table", "0x1082 99", "ras reg rej-- 99"},
    {"reason after blanks", "0x1082  12", "ras reg rej--fullRegistrationRequired  12"},
    {"no reason number reads 0", "0x10BA:x", "h245 olc rej--unspecified:x"},
    {"negative reason", "0x10BA -1", "h245 olc rej-- -1"},
    {"last reason of a table", "0x10BA 13", "h245 olc rej--replacementForRejected 13"},
    {"one past the last reason", "0x10BA 14", "h245 olc rej-- 14"},
    {"reason of the admission table", "0x1085 17", "ras adm rej--neededFeatureNotSupported 17"},
    {"upper-case digits", "0x10A5 4", "h2250 release complete--invalidRevision 4"},
    {"upper-case X is no code", "0X10A5 4", "0X10A5 4"},
    {"unused code is removed", "a 0x1024 b", "a  b"},
    {"name ending in a blank", "0x11E0 ok", "epn data error  ok"},
    {"out of range stops decoding", "at 0x0A00 then 0x10E5 up", "at 0x0A00 then 0x10E5 up"},
    {"code after a decoded one out of range", "0x10E5 0x1200 0x10E6", "handset up 0x1200 0x10E6"},
    {"no digits after 0x", "0xZZZZ 0x10E5", "0xZZZZ 0x10E5"},
    {"code beyond the name table keeps its text", "0x11F0 x 0x10E5", "0x11F0 x handset up"},
};

TEST(DecodeDebugText, Cases) {
    for (const DecodeCase& c : kCases)
        EXPECT_EQ(DecodeDebugText(c.text), c.decoded) << c.what;
}

TEST(DecodeDebugText, BytesAfterANulAreKept) {
    const std::string text("0x10E5 \0 0x10E6", 15);
    EXPECT_EQ(DecodeDebugText(text), std::string("handset up \0 handset down", 25));
}

} // namespace
