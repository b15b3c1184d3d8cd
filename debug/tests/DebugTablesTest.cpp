#include "debug/DebugTables.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <utility>

namespace {

std::string Name(int code) {
    return kEventNames[code - kFirstEventCode];
}

// The codes not in use, as ranges; every other code has a name.
const std::pair<int, int> kUnusedCodes[] = {
    {0x101C, 0x101D}, {0x101F, 0x101F}, {0x1024, 0x1027}, {0x102D, 0x102F}, {0x1035, 0x1037},
    {0x103A, 0x103F}, {0x104A, 0x104A}, {0x1051, 0x1057}, {0x105B, 0x1067}, {0x1076, 0x1077},
    {0x107F, 0x107F}, {0x109E, 0x109F}, {0x10CD, 0x10CD}, {0x10D5, 0x10D7}, {0x10F6, 0x10F7},
    {0x1119, 0x111A}, {0x111D, 0x111F}, {0x1127, 0x112F}, {0x113D, 0x113F}, {0x1144, 0x1144},
    {0x1156, 0x115F}, {0x118C, 0x118F}, {0x1191, 0x119F}, {0x11A2, 0x11AF},
};

TEST(DebugTables, UnusedCodesAreExactlyTheEmptyNames) {
    std::set<int> unused;
    for (auto [first, last] : kUnusedCodes)
        for (int code = first; code <= last; ++code)
            unused.insert(code);
    ASSERT_EQ(unused.size(), 112u);
    for (int code = kFirstEventCode; code < kFirstEventCode + int(kEventNameCount); ++code) {
        EXPECT_EQ(Name(code).empty(), unused.count(code) == 1) << std::hex << code;
        // The rest of each field is padding.
        const char* field = kEventNames[code - kFirstEventCode];
        for (std::size_t i = std::strlen(field); i < kEventNameField; ++i)
            EXPECT_EQ(field[i], '\0') << std::hex << code;
    }
}

TEST(DebugTables, SampleNames) {
    const std::pair<int, const char*> samples[] = {
        {0x1000, "check point 0"},
        {0x1009, "check point 9"},
        {0x100A, "RSVP packet"},
        {0x101E, "pppoe large packet"},
        {0x1082, "ras reg rej"},
        {0x1085, "ras adm rej"},
        {0x10A5, "h2250 release complete"},
        {0x10BA, "h245 olc rej"},
        {0x10F4, "upgrade binary length mismacth"},
        {0x1114, "Fragmentation needed and DF set"},
        {0x1190, "Unauthorized CA"},
        {0x11C5, "wp call refuse"},
        {0x11C6, "wp "},
        {0x11CF, "wp "},
        {0x11E0, "epn data error "},
        {0x11E7, "epn hangup reject"},
        {0x11EF, "epn "},
    };
    for (auto [code, name] : samples)
        EXPECT_EQ(Name(code), name) << std::hex << code;
}

TEST(DebugTables, ReasonTablesEnds) {
    EXPECT_STREQ(kRegistrationRejectReasons.front(), "discoveryRequired");
    EXPECT_STREQ(kRegistrationRejectReasons.back(), "neededFeatureNotSupported");
    EXPECT_STREQ(kAdmissionRejectReasons.front(),
                 "called party not registered -- can't translate address");
    EXPECT_STREQ(kAdmissionRejectReasons.back(), "neededFeatureNotSupported");
    EXPECT_STREQ(kReleaseCompleteReasons.front(),
                 "noBandwidth -- bandwidth taken away or ARQ denied");
    EXPECT_STREQ(kReleaseCompleteReasons.back(), "tunnelledSignallingRejected");
    EXPECT_STREQ(kReleaseCompleteReasons[16],
                 "newConnectionNeeded\t-- indicates that the Setup was not accepted on this "
                 "connection, but that the Setup may be accepted on a new connection");
    EXPECT_STREQ(kOpenLogicalChannelRejectCauses.front(), "unspecified");
    EXPECT_STREQ(kOpenLogicalChannelRejectCauses.back(), "replacementForRejected");
}

} // namespace
