/*
 * Gives single options to ApplyCommonOption and looks at the profile keys they set. The table
 * tests start each case with an empty MemoryProfile, so a key found there comes from the call
 * being tested. A refused value returns false, fills error and leaves the profile empty. The last
 * test applies several options to one profile, because there the order decides the result.
 */
#include "cli/CommonOptions.h"

#include <gtest/gtest.h>

TEST(CommonOptions, EachOptionSetsTheMainWindowKey) {
    struct Case {
        const char* option;
        const char* value;
        const char* section;
        const char* key;
        int expected;
    } cases[] = {
        {"--tcp", "", "Comm", "Type", 1},
        {"--rs232", "", "Comm", "Type", 0},
        {"--page", "15", "PFlash", "Page", 15},
        {"--flash-type", "0", "PFlash", "Type", 0},
        {"--length", "640000", "Sdram", "SaveLength", 640000},
        {"--codec", "7", "Audio", "CodecType", 7},
        {"--no-acm", "", "UdpAudio", "NoAcm", 1},
        {"--acm", "", "UdpAudio", "NoAcm", 0},
        {"--vad", "", "UdpAudio", "UseVAD", 1},
        {"--no-high-rate", "", "UdpAudio", "UseHighRate", 0},
        {"--phone", "192.168.1.1", "Peer", "IPAddress", static_cast<int>(0xC0A80101u)},
        {"--phone", "127.0.0.2", "Peer", "IPAddress", 0x7F000002},
        {"--phone", "127.0.0.2:9000", "Peer", "IPAddress", 0x7F000002},
        {"--phone", "127.0.0.2:9000", "Peer", "LoaderPort", 9000},
    };
    for (const Case& c : cases) {
        MemoryProfile profile;
        std::string error;
        ASSERT_TRUE(ApplyCommonOption(profile, c.option, c.value, error)) << c.option << error;
        // No row expects -999, so a key that was not set cannot pass, as it could with a default
        // of 0.
        EXPECT_EQ(profile.GetProfileInt(c.section, c.key, -999), c.expected) << c.option;
    }
}

TEST(CommonOptions, OutOfRangeValuesAreRefused) {
    // 16, 6 and 640001 are each one above the highest value allowed.
    const std::pair<const char*, const char*> cases[] = {
        {"--page", "16"},         {"--page", "-1"},          {"--flash-type", "6"},
        {"--length", "640001"},   {"--codec", "x"},          {"--com", "3"},
        {"--phone", "300.1.1.1"}, {"--phone", "127.0.0.2:"}, {"--phone", "127.0.0.2:70000"},
    };
    for (const auto& [option, value] : cases) {
        MemoryProfile profile;
        std::string error;
        EXPECT_FALSE(ApplyCommonOption(profile, option, value, error)) << option << " " << value;
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(profile.Empty());
    }
}

TEST(CommonOptions, DeviceBelongsToThePortInEffect) {
    MemoryProfile profile;
    std::string error;
    ASSERT_TRUE(ApplyCommonOption(profile, "--device", "/dev/pts/7", error));
    // The first --device went to COM1, as no port was named; from here on COM2 is in effect.
    ASSERT_TRUE(ApplyCommonOption(profile, "--com", "2", error));
    ASSERT_TRUE(ApplyCommonOption(profile, "--device", "/dev/pts/9", error));
    EXPECT_EQ(profile.GetProfileString("Rs232", "COM1Device"), "/dev/pts/7");
    EXPECT_EQ(profile.GetProfileString("Rs232", "COM2Device"), "/dev/pts/9");
    EXPECT_EQ(profile.GetProfileString("Rs232", "Port"), "COM2");
}
