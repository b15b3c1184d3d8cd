/*
 * Checks that MemoryProfile falls back to the caller's defaults and keeps integers and strings in
 * one store.
 */
#include "platform/Profile.h"

#include <gtest/gtest.h>

TEST(MemoryProfile, MissingKeysGiveTheirDefaults) {
    MemoryProfile profile;
    EXPECT_EQ(profile.GetProfileInt("Peer", "Port", 8739), 8739);
    EXPECT_EQ(profile.GetProfileString("Peer", "IPAddress", "192.168.1.1"), "192.168.1.1");
    // Asking for a missing key must not store its default.
    EXPECT_TRUE(profile.Empty());
}

TEST(MemoryProfile, ValuesAreKeptPerSectionAndKey) {
    MemoryProfile profile;
    profile.WriteProfileInt("A", "Key", -5);
    profile.WriteProfileString("B", "Key", "text");
    EXPECT_EQ(profile.GetProfileInt("A", "Key", 0), -5);
    EXPECT_EQ(profile.GetProfileString("B", "Key"), "text");
    // An integer can be read back as its decimal text.
    EXPECT_EQ(profile.GetProfileString("A", "Key"), "-5");
    EXPECT_EQ(profile.GetProfileInt("B", "Key", 9), 9) << "text is no integer";
    EXPECT_FALSE(profile.Contains("A", "Other"));
}
