/*
 * Checks both directions between the binary settings area and the profile keys. LoadSettingsImage
 * keeps the area in m_image, notes the protocol and the flag bytes, and writes the keys;
 * BuildSettingsBlock makes a new area from the keys, the built-in defaults and whatever the image
 * still holds. Because the flag bytes also carry over from load to build and from build to build,
 * the order of calls on one CSettingsImage matters, and several tests turn on exactly that.
 */
#include "settings/SettingsImage.h"
#include "settings/BuilderDefaults.h"
#include "testsupport/RunProgram.h"

#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The test framework makes a new fixture object for every test, so no image or flag byte passes
// from one test to the next.
class SettingsImageTest : public ::testing::Test {
protected:
    // Tells a key that was never written from one that holds a number, which a plain default value
    // could not do.
    std::optional<int> Key(const MemoryProfile& profile, const char* key) const {
        if (!profile.Contains(kPhoneSettingsSection, key))
            return std::nullopt;
        return profile.GetProfileInt(kPhoneSettingsSection, key, -1);
    }

    // Builds a whole area and returns a slice of it. The build also updates the flag bytes in
    // settings, so a second call does not always start from the same state as the first.
    Bytes Built(const MemoryProfile& profile, std::size_t offset, std::size_t size) {
        // Left uninitialised on purpose of the check: any byte compared afterwards must have been
        // put there by the builder.
        SettingsArea block;
        settings.BuildSettingsBlock(block, profile);
        return Bytes(block.begin() + static_cast<long>(offset),
                     block.begin() + static_cast<long>(offset + size));
    }

    // As the program starts: nothing read from a phone yet.
    CSettingsImage settings;
};

// The clamp compares the byte as a signed number: 127 is above 6 and becomes 6, while 0x80 is
// -128, lies below the limit and passes unchanged.
TEST_F(SettingsImageTest, ProtocolTypeIsTheSignedByteClampedToSevenChoices) {
    const struct {
        std::uint8_t byte, protocol;
    } cases[] = {{0, 0},   {6, 6},       {7, 6},       {9, 6},
                 {127, 6}, {0x80, 0x80}, {0xF0, 0xF0}, {0xFF, 0xFF}};
    for (const auto& c : cases) {
        SettingsArea block = {};
        block[kProtocolOffset] = c.byte;
        MemoryProfile profile;
        settings.LoadSettingsImage(block, profile);
        EXPECT_EQ(settings.m_protocolType, c.protocol) << int(c.byte);
        // Only m_protocolType is clamped; the image keeps the byte as it was loaded.
        EXPECT_EQ(settings.m_image, block);
    }
}

// Choices are held to their highest index, so 9 in "Codec1" becomes 6, but volumes and times such
// as 255 in "MicVol" pass as they are. Some switches take only the value 1 as on: 2 in
// "UseService" gives 0. Byte 354 holds two values: 0x94 is the top bit for "UseDaylight" plus
// 0x14, which is time zone 20.
TEST_F(SettingsImageTest, LoaderClampsChoicesAndPassesOtherValuesUnchanged) {
    const struct {
        std::size_t offset;
        Bytes bytes;
        const char* key;
        int expected;
    } cases[] = {
        {288, {9}, "Codec1", 6},
        {293, {6}, "Codec6", 6},
        {103, {200}, "UseDialPlan", 4},
        {104, {3}, "InnerLine", 2},
        {351, {7}, "DualMode", 2},
        {353, {6}, "UpgradeType", 5},
        {353, {4}, "UpgradeType", 4},
        {14, {2}, "UseService", 0},
        {14, {1}, "UseService", 1},
        {10, {0xFF}, "VlanEnable", 0},
        {255, {1}, "UseDigitMap", 1},
        {15, {200}, "RingType", 200},
        {41, {255}, "MicVol", 255},
        {49, {99}, "RingTimeout", 99},
        {250, {0x99}, "NetworkRetry", 0x99},
        {254, {9}, "Output", 9},
        {43, {0x20}, "UseVAD", 1},
        {43, {0xDF}, "UseVAD", 0},
        {43, {0x80}, "UseAEC", 1},
        {344, {0x01}, "CallWaiting", 1},
        {344, {0x40}, "FwdNoanswer", 1},
        {354, {0x94}, "TimeZone", 20},
        {354, {0x94}, "UseDaylight", 1},
        {11, {0x0F, 0xFF}, "VlanID", 0x0FFF},
        {246, {0xFF, 0xFE}, "RegisterTTL", 0xFFFE},
        {54, {0x06, 0xB8}, "Q931Port", 1720},
        {6, {0xC0, 0xA8, 0x01, 0x64}, "LocalIP", static_cast<int>(0xC0A80164u)},
        {355, {0x01, 0x02, 0x03, 0x04}, "SntpIP", 0x01020304},
    };
    for (const auto& c : cases) {
        SettingsArea block = {};
        // Values of several bytes have the highest byte first: 0x06, 0xB8 at offset 54 is 6 * 256
        // + 184 = 1720.
        std::copy(c.bytes.begin(), c.bytes.end(), block.begin() + static_cast<long>(c.offset));
        MemoryProfile profile;
        settings.LoadSettingsImage(block, profile);
        // A key the loader did not write comes back empty and fails here too, even where 0 is
        // expected.
        EXPECT_EQ(Key(profile, c.key), c.expected) << c.key;
    }
}

TEST_F(SettingsImageTest, LoaderWritesMacAndTextsAsStrings) {
    SettingsArea block = {};
    const Bytes mac = {0x02, 0x5A, 0xC3, 0x00, 0x0B, 0xFF};
    std::copy(mac.begin(), mac.end(), block.begin());
    const std::string number = "0123456789abcdef"; // fills the field: no terminating zero
    std::copy(number.begin(), number.end(), block.begin() + 16);
    // A loader that searched for the zero instead of stopping at 16 characters would return 17,
    // with this x at the end.
    block[32] = 'x'; // the next field starts right after it
    const std::string proxy = "proxy";
    std::copy(proxy.begin(), proxy.end(), block.begin() + 416);
    MemoryProfile profile;
    settings.LoadSettingsImage(block, profile);
    // Each byte becomes a text with 0x and two lower-case digits, keeping the leading zero.
    const char* macs[][2] = {{"Mac1", "0x02"}, {"Mac2", "0x5a"}, {"Mac3", "0xc3"},
                             {"Mac4", "0x00"}, {"Mac5", "0x0b"}, {"Mac6", "0xff"}};
    for (const auto& [key, text] : macs)
        EXPECT_EQ(profile.GetProfileString(kPhoneSettingsSection, key), text) << key;
    EXPECT_EQ(profile.GetProfileString(kPhoneSettingsSection, "PhoneNumber"), number);
    EXPECT_EQ(profile.GetProfileString(kPhoneSettingsSection, "ServiceDns"), proxy);
    // An empty field must still be written as an empty text; with the key missing, "unset" would
    // come back.
    EXPECT_EQ(profile.GetProfileString(kPhoneSettingsSection, "Password", "unset"), "");

    // With the image cleared, the number in the built block can only come from the profile.
    settings.m_image = {};
    EXPECT_EQ(Built(profile, 16, 16), Bytes(number.begin(), number.end()));
}

// The same byte has another limit under each protocol: 9 in byte 50 becomes 5 under protocol 0 and
// 1 under protocol 2, and under 1 the key is not written. "DTMFType" is written in every row, with
// limit 2 or 1. In byte 70, protocol 1 uses bits 0x80 and 0x40, protocol 4 bit 0x20.
TEST_F(SettingsImageTest, ProtocolKeysAreWrittenOnlyForTheirProtocol) {
    const struct {
        std::uint8_t protocol;
        std::size_t offset;
        std::uint8_t byte;
        const char* key;
        std::optional<int> expected; // nothing: the key is left as it was
    } cases[] = {
        {0, 50, 9, "LocalAlias", 5},         {2, 50, 9, "LocalAlias", 1},
        {1, 50, 9, "LocalAlias", {}},        {0xF0, 50, 9, "LocalAlias", {}},
        {0, 63, 9, "NatTraversal", 5},       {1, 63, 9, "NatTraversal", 2},
        {2, 63, 9, "NatTraversal", 1},       {3, 63, 9, "NatTraversal", {}},
        {0, 71, 9, "DTMFType", 2},           {1, 71, 9, "DTMFType", 2},
        {2, 71, 9, "DTMFType", 1},           {3, 71, 9, "DTMFType", 2},
        {4, 71, 9, "DTMFType", 1},           {5, 71, 9, "DTMFType", 1},
        {6, 71, 9, "DTMFType", 1},           {9, 71, 9, "DTMFType", 1},
        {0xF0, 71, 9, "DTMFType", 1},        {0, 109, 99, "ServiceType", 21},
        {1, 109, 99, "ServiceType", 19},     {2, 109, 99, "ServiceType", 7},
        {4, 109, 99, "ServiceType", {}},     {0xF0, 109, 99, "ServiceType", {}},
        {1, 70, 0x80, "UseFaststart", 1},    {1, 70, 0x40, "SipPrack", 1},
        {1, 70, 0x20, "RemoteDialplan", {}}, {4, 70, 0x20, "RemoteDialplan", 1},
        {4, 70, 0x80, "UseFaststart", {}},   {0, 70, 0xFF, "UseFaststart", {}},
    };
    for (const auto& c : cases) {
        SettingsArea block = {};
        block[kProtocolOffset] = c.protocol;
        block[c.offset] = c.byte;
        // A new profile for each row, so an empty result means that this load did not write the
        // key.
        MemoryProfile profile;
        settings.LoadSettingsImage(block, profile);
        EXPECT_EQ(Key(profile, c.key), c.expected)
            << "protocol " << int(c.protocol) << " " << c.key;
    }
}

// Numbers lose their high bytes: 70000 is 0x11170 and is stored as 0x11, 0x70; 300 is 0x12C and
// leaves 0x2C. The hardware address texts may be hexadecimal with 0x or decimal, and unreadable
// ones give 0. A text that fills its field, such as the three characters of "DDDPrefix", is cut
// and has no zero.
TEST_F(SettingsImageTest, BuilderStoresProfileValuesTruncatedToTheirField) {
    const struct {
        const char* key;
        const char* value;
        std::size_t offset;
        Bytes expected;
    } cases[] = {
        {"RegisterTTL", "70000", 246, {0x11, 0x70}},
        {"RasPort", "-1", 240, {0xFF, 0xFF}},
        {"VlanID", "4095", 11, {0x0F, 0xFF}},
        {"Codec1", "300", 288, {0x2C}},
        {"Tos", "-2", 350, {0xFE}},
        {"Mac2", "0x0A", 1, {0x0A}},
        {"Mac2", "0x0a", 1, {0x0A}},
        {"Mac2", "10", 1, {0x0A}},
        {"Mac2", "zz", 1, {0x00}},
        {"Mac2", "", 1, {0x00}},
        {"Mac1", "0x1ff", 0, {0xFF}},
        {"Mac6", "x0x12", 5, {0x00}},
        {"LocalIP", "-1062731420", 6, {0xC0, 0xA8, 0x01, 0x64}},
        {"DnsIP2", "16909060", 59, {0x01, 0x02, 0x03, 0x04}},
        {"DDDPrefix", "1", 100, {'1', 0, 0}},
        {"DDDPrefix", "12345", 100, {'1', '2', '3'}},
        {"TimeZone", "20", 354, {0x14}},
    };
    for (const auto& c : cases) {
        MemoryProfile profile;
        // The values are written as texts, numbers too, so that a row can also hold malformed or
        // overlong input.
        profile.WriteProfileString(kPhoneSettingsSection, c.key, c.value);
        EXPECT_EQ(Built(profile, c.offset, c.expected.size()), c.expected)
            << c.key << " = " << c.value;
    }
}

TEST_F(SettingsImageTest, EmptyProfileGivesTheBuilderDefaults) {
    // Pads a text with zeros to the width of its field, so the check also covers the bytes after
    // the text.
    auto text = [](std::string s, std::size_t width) {
        Bytes bytes(s.begin(), s.end());
        bytes.resize(width, 0);
        return bytes;
    };
    const struct {
        std::size_t offset;
        Bytes expected;
    } cases[] = {
        {0, {0x02, 0x5A, 0xC3, 0x00, 0x00, 0x00}},
        {6, {192, 168, 1, 100}},
        {10, {0, 0, 0}},
        {14, {0, 0}},
        {16, text("100", 16)},
        {32, {255, 255, 255, 0, 192, 168, 1, 1, 0, 10, 20, 0, 192, 168, 1, 1}},
        {48, {0, 5, 1, 31, 15, 1, 0x06, 0xB8}},
        {58, {0, 0, 0, 0, 0, 0}},
        {70, {0, 0}},
        {72, text("9070", 16)},
        {88, text("00", 4)},
        {92, text("86", 4)},
        {96, text("0", 4)},
        {100, text("10", 3)},
        {103, {0, 0, '0', 0, '0', 0, 0}},
        {110, text("", 64)},
        {176, text("", 64)},
        {240, {0x06, 0xB8, 0x06, 0xBA, 0x06, 0xBA, 0, 0, 0, 0, 60}},
        {254, {0, 1}},
        {288, {0, 1, 2, 3, 4, 5}},
        {303, {0}},
        {304, text("50719352", 16)},
        {320, text("", 24)},
        {344, {0}},
        {350, {0, 0}},
        {353, {0, 0}},
        {368, text("", 144)},
    };
    MemoryProfile profile;
    for (const auto& c : cases)
        EXPECT_EQ(Built(profile, c.offset, c.expected.size()), c.expected) << c.offset;
    // Only that some address is set is checked here, not which one.
    EXPECT_NE(Built(profile, 355, 4), Bytes(4, 0)) << "a time server address by default";
}

// A text as the record stores it: its characters and the zero after them.
Bytes TextField(const std::string& text) {
    Bytes bytes(text.begin(), text.end());
    bytes.push_back(0);
    return bytes;
}

// The values of the defaults file as the source tree holds them.
std::map<std::string, std::string> DefaultsFileValues() {
    std::map<std::string, std::string> values;
    std::ifstream file(std::string(VORTOOL_SOURCE_DIR) + "/settings/data/" +
                       std::string(kShippedDefaultsName));
    std::string line;
    // Keeps what stands before and after the first equals sign. Section lines have none and are
    // skipped, as are comment lines with a semicolon; the look at the first character comes after
    // the search, so an empty line is never indexed.
    while (std::getline(file, line))
        if (const auto equals = line.find('='); equals != std::string::npos && line[0] != ';')
            values[line.substr(0, equals)] = line.substr(equals + 1);
    return values;
}

TEST_F(SettingsImageTest, BuilderPasswordDefaultsAreBuiltInAndAFileMayChangeThem) {
    const auto shipped = DefaultsFileValues();
    // With an empty value the comparisons below would check no more than a single zero byte.
    ASSERT_FALSE(shipped.at("Password").empty());
    ASSERT_FALSE(shipped.at("SuperPassword").empty());
    ScratchDir folder;
    // No defaults file at all (a program moved away from its data): the built-in values.
    EXPECT_FALSE(LoadBuilderDefaults(folder / "missing.ini"));
    // Stays empty throughout, so both passwords in the built block come from the defaults.
    MemoryProfile profile;
    const Bytes expected = TextField(shipped.at("Password"));
    const Bytes expectedSuper = TextField(shipped.at("SuperPassword"));
    EXPECT_EQ(Built(profile, 72, expected.size()), expected);
    EXPECT_EQ(Built(profile, 304, expectedSuper.size()), expectedSuper);
    EXPECT_EQ(ShippedBuilderDefault("Password"), shipped.at("Password"));

    // A file changes the keys it names and leaves the others built in.
    const std::string other = folder / "defaults.ini";
    {
        std::FILE* file = std::fopen(other.c_str(), "w");
        ASSERT_NE(file, nullptr);
        // The password under another section must be ignored, and the blanks around the key and
        // the value as well as the carriage return must not end up in the value.
        std::fputs("[Other]\nPassword=no\n[PhoneSettings]\r\n Password = 4321\r\n", file);
        // Closing writes out the buffered text, which has to be in the file before it is loaded.
        std::fclose(file);
    }
    ASSERT_TRUE(LoadBuilderDefaults(other));
    EXPECT_EQ(Built(profile, 72, 5), (Bytes{'4', '3', '2', '1', 0}));
    EXPECT_EQ(Built(profile, 304, expectedSuper.size()), expectedSuper);
    // A failed load drops the values of the earlier file and brings the built-in ones back. These
    // defaults are not part of the fixture, so this also leaves them as they were for the tests
    // that follow.
    EXPECT_FALSE(LoadBuilderDefaults(folder / "missing.ini"));
    EXPECT_EQ(Built(profile, 72, expected.size()), expected);
}

// A key of 1 sets its bit, 0 clears it and another value leaves it as loaded: 0x0F with "UseVAD"
// and "UseAEC" at 1 gives 0x0F + 0x20 + 0x80 = 0xAF. From 0xFF, "CallWaiting" and "FwdBusy" at 0
// take away 0x01 and 0x20, which leaves 0xDE.
TEST_F(SettingsImageTest, FlagBitsStartFromTheFlagBytesOfTheLastLoad) {
    const struct {
        std::uint8_t protocol;
        std::size_t offset;
        std::uint8_t loaded; // the byte of the loaded block; nothing loaded when offset is 0
        std::vector<std::pair<const char*, const char*>> keys;
        std::uint8_t expected;
    } cases[] = {
        {0, 0, 0, {{"UseVAD", "2"}}, 0x00},
        {0, 43, 0x2F, {{"UseVAD", "2"}}, 0x2F},
        {0, 43, 0x0F, {{"UseVAD", "2"}}, 0x0F},
        {0, 43, 0x0F, {{"UseVAD", "1"}, {"UseAEC", "1"}}, 0xAF},
        {0, 43, 0xFF, {{"UseVAD", "0"}, {"UseHighRate", "7"}}, 0xDF},
        {0, 344, 0xFF, {{"CallWaiting", "0"}, {"FwdBusy", "0"}}, 0xDE},
        // Byte 70 is taken from the block under SIP and IAX2 only; all three bits apply.
        {0, 70, 0x1F, {{"UseFaststart", "1"}, {"SipPrack", "0"}, {"RemoteDialplan", "1"}}, 0xA0},
        {1, 70, 0x1F, {{"UseFaststart", "1"}, {"SipPrack", "0"}, {"RemoteDialplan", "1"}}, 0xBF},
        {4, 70, 0x7F, {{"RemoteDialplan", "0"}, {"SipPrack", "2"}}, 0x5F},
        // Byte 354 starts from the low 8 bits of "TimeZone".
        {0, 354, 0x80, {{"TimeZone", "20"}, {"UseDaylight", "1"}}, 0x94},
        {0, 354, 0x80, {{"TimeZone", "20"}, {"UseDaylight", "2"}}, 0x14},
        {0, 354, 0x00, {{"TimeZone", "148"}, {"UseDaylight", "2"}}, 0x94},
        {0, 354, 0x80, {{"TimeZone", "148"}, {"UseDaylight", "0"}}, 0x14},
    };
    for (const auto& c : cases) {
        // A new image for each row; otherwise the flag bytes of the row before would be the
        // starting point.
        settings = CSettingsImage();
        MemoryProfile profile;
        if (c.offset) {
            SettingsArea block = {};
            // Decides whether byte 70 is kept: 0x1F is ignored under protocol 0, giving 0xA0, but
            // under protocol 1 it stays and gives 0xBF.
            block[kProtocolOffset] = c.protocol;
            block[c.offset] = c.loaded;
            settings.LoadSettingsImage(block, profile);
        }
        // Written after the load, because the load writes the same keys and would overwrite them.
        for (const auto& [key, value] : c.keys)
            profile.WriteProfileString(kPhoneSettingsSection, key, value);
        // Rows that load nothing check byte 43, the one with the "UseVAD" bit.
        const std::size_t offset = c.offset ? c.offset : 43;
        EXPECT_EQ(Built(profile, offset, 1), Bytes{c.expected})
            << "offset " << offset << " loaded " << int(c.loaded);
        // The result replaces the loaded byte, so a later build starts from it.
        EXPECT_EQ(settings.FlagByte(offset), c.expected) << "kept for the next build";
    }
}

// The listed ranges have no key of their own and must come out of a build exactly as they are in
// the image. The last one runs from byte 512 to 4095 and includes the whole phone book.
TEST_F(SettingsImageTest, BuilderCarriesTheBytesItDoesNotOwn) {
    std::mt19937 random(7);
    // Random bytes make a range that was zeroed or shifted stand out; the fixed seed repeats them
    // on each run.
    for (auto& byte : settings.m_image)
        byte = static_cast<std::uint8_t>(random());
    const SettingsArea image = settings.m_image;
    MemoryProfile profile;
    SettingsArea block;
    settings.BuildSettingsBlock(block, profile);
    // Building reads the image but must not change it.
    EXPECT_EQ(settings.m_image, image);
    const struct {
        std::size_t offset, size;
    } kept[] = {{13, 1},  {56, 2},   {64, 6},  {174, 2}, {251, 3}, {256, 2}, {258, 1},   {259, 5},
                {264, 1}, {265, 23}, {294, 9}, {345, 5}, {352, 1}, {359, 9}, {512, 3584}};
    for (const auto& range : kept)
        for (std::size_t i = range.offset; i < range.offset + range.size; ++i)
            ASSERT_EQ(block[i], image[i]) << "byte " << i;
}

TEST_F(SettingsImageTest, AnotherImageBuildsAsIfNothingWasRead) {
    const MemoryProfile empty;
    SettingsArea fresh;
    // The baseline: what an image without any load makes of an empty profile.
    CSettingsImage().BuildSettingsBlock(fresh, empty);

    SettingsArea block;
    std::mt19937 random(11);
    for (auto& byte : block)
        byte = static_cast<std::uint8_t>(random());
    block[kProtocolOffset] = kProtocolSip; // loads flag byte 70 too
    MemoryProfile loaded;
    // The keys go into a profile of their own, so that the builds below still use the empty one.
    settings.LoadSettingsImage(block, loaded);

    CSettingsImage other;
    SettingsArea built;
    // Built after the other object has loaded, so state shared between objects, instead of held in
    // each, would show up as a difference from the baseline.
    other.BuildSettingsBlock(built, empty);
    EXPECT_EQ(built, fresh) << "neither the image nor the flag bytes of the other";
    EXPECT_EQ(other.m_protocolType, 0);

    // The object that did the loading still carries its own image, even though the profile is
    // empty; only the part after the settings record is compared, as the record itself is made
    // from keys and defaults.
    settings.BuildSettingsBlock(built, empty);
    EXPECT_TRUE(std::equal(built.begin() + kSettingsRecordSize, built.end(),
                           block.begin() + kSettingsRecordSize))
        << "the loaded image keeps its phone book";
}

} // namespace
