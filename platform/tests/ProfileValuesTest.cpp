#include "platform/ProfileValues.h"

#include "platform/Trace.h"

#include <gtest/gtest.h>

TEST(ProfileValues, AValueOutsideItsRangeIsReadAsTheDefaultWithATrace) {
    struct Case {
        const char* stored; // nullptr: absent
        int read;
        bool traced;
    };
    // 0 and 15 pass, -1 and 16 do not. Only a number out of range is traced; "page" is no number
    // and gives the default silently.
    const Case cases[] = {
        {nullptr, 1, false}, {"0", 0, false},    {"15", 15, false},
        {"128", 1, true},    {"129", 1, true},   {"-1", 1, true},
        {"16", 1, true},     {"page", 1, false}, {"2147483647", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        MemoryProfile profile;
        if (c.stored)
            profile.WriteProfileString("PFlash", "Page", c.stored);
        TraceCapture trace;
        EXPECT_EQ(GetCheckedProfileInt(profile, kFlashPageKey), c.read);
        // find gives 0 only when the trace begins with this text; an empty trace gives npos.
        EXPECT_EQ(trace.Text().find("Profile value PFlash/Page = ") == 0, c.traced) << trace.Text();
    }
}

TEST(ProfileValues, PortsAndPhoneAddresses) {
    struct PortCase {
        const char* stored;
        std::uint16_t read;
    } ports[] = {{"1", 1}, {"65535", 65535}, {"0", 1030}, {"65536", 1030}, {"-8739", 1030}};
    // 65536 cut to 16 bits would be 0, so the range has to be checked before the value is
    // narrowed.
    for (const PortCase& c : ports) {
        MemoryProfile profile;
        profile.WriteProfileString("ListPhones", "AnswerPort1", c.stored);
        EXPECT_EQ(GetCheckedProfilePort(profile, "ListPhones", "AnswerPort1", 1030), c.read)
            << c.stored;
    }
    struct AddressCase {
        std::uint32_t stored;
        std::uint32_t read;
    } addresses[] = {
        {0x7F000002, 0x7F000002}, // 127.0.0.2, a simulator on this computer
        {0x0A000001, 0x0A000001},           {0xDFFFFFFF, 0xDFFFFFFF},
        {0x00000000, kDefaultPhoneAddress}, // 0.0.0.0 would reach this computer
        {0x00FFFFFF, kDefaultPhoneAddress}, {0xE0010205, kDefaultPhoneAddress}, // a group
        {0xFFFFFFFF, kDefaultPhoneAddress},
    };
    for (const AddressCase& c : addresses) {
        MemoryProfile profile;
        // Addresses from 0x80000000 up are stored as negative numbers, 0xDFFFFFFF as -536870913;
        // an accepted one must come back with the same bits.
        profile.WriteProfileInt("Peer", "IPAddress", static_cast<int>(c.stored));
        EXPECT_EQ(GetPhoneAddress(profile), c.read) << std::hex << c.stored;
    }
}

// The debug monitor's phone is none (0) unless the profile names one.
TEST(ProfileValues, APhoneAddressWithAFallbackOfItsOwn) {
    struct Case {
        const char* stored; // nullptr: absent
        std::uint32_t read;
        bool traced;
    } cases[] = {
        {nullptr, 0, false},
        {"0", 0, false},
        {"2130706434", 0x7F000002, false},
        {"-536870911", 0, true}, // 224.0.0.1, a group
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored ? c.stored : "absent");
        MemoryProfile profile;
        if (c.stored)
            profile.WriteProfileString("Peer", "IPAddress", c.stored);
        TraceCapture trace;
        EXPECT_EQ(GetPhoneAddress(profile, 0), c.read);
        EXPECT_EQ(!trace.Text().empty(), c.traced) << trace.Text();
    }
}
