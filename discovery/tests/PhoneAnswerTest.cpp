#include "discovery/PhoneAnswer.h"

#include <cstring>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A record of a phone at 192.168.1.10 with the given fields; bytes past 64 are 0xEE.
std::vector<std::uint8_t> Record(std::uint8_t mode, std::uint8_t loggedOn, std::uint8_t busy,
                                 std::uint8_t protocol, std::size_t size = kPhoneAnswerSize) {
    std::vector<std::uint8_t> record(std::max(size, kPhoneAnswerSize), 0);
    const std::uint8_t head[10] = {192, 168, 1, 10, 0x02, 0x5A, 0xC3, 0x0B, 0xAD, 0xF0};
    std::memcpy(record.data(), head, sizeof head);
    std::memcpy(record.data() + 10, "VA350 SIP 1.2", 13);
    std::memcpy(record.data() + 40, "8001", 4);
    record[60] = mode;
    record[61] = loggedOn;
    record[62] = busy;
    record[63] = protocol;
    for (std::size_t i = kPhoneAnswerSize; i < record.size(); ++i)
        record[i] = 0xEE;
    record.resize(size);
    return record;
}

} // namespace

TEST(PhoneAnswer, DecodesTheRecordIntoTheListTexts) {
    const std::vector<std::uint8_t> record = Record(1, 1, 0, 1);
    std::optional<PhoneAnswer> answer = DecodePhoneAnswer(record.data(), record.size());
    ASSERT_TRUE(answer);
    const std::array<std::string, 8> expected = {
        "192.168.1.10", "02-5a-c3-0b-ad-f0", "VA350 SIP 1.2", "dhcp", "sip", "8001", "Yes", "No"};
    EXPECT_EQ(answer->Columns(), expected);
}

TEST(PhoneAnswer, EveryValueOfTheCodedBytes) {
    struct Case {
        std::uint8_t mode, loggedOn, busy, protocol;
        const char *ipType, *protocolText, *loggedOnText, *busyText;
    };
    const Case cases[] = {
        {0, 0, 0, 0, "static", "h323", "No", "No"},
        {1, 1, 1, 1, "dhcp", "sip", "Yes", "Yes"},
        {2, 2, 2, 2, "pppoe", "mgcp", "No", "No"},
        {3, 255, 255, 3, "modem", "n2p", "No", "No"},
        {4, 1, 0, 4, "mode 4", "iax2", "Yes", "No"},
        {200, 0, 1, 5, "mode 200", "wp", "No", "Yes"},
        {255, 0, 0, 6, "mode 255", "epn", "No", "No"},
        {0, 0, 0, 7, "static", "others", "No", "No"},
        {0, 0, 0, 9, "static", "others", "No", "No"},
        {0, 0, 0, 255, "static", "others", "No", "No"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> record = Record(c.mode, c.loggedOn, c.busy, c.protocol);
        std::optional<PhoneAnswer> answer = DecodePhoneAnswer(record.data(), record.size());
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->ipType, c.ipType) << int(c.mode);
        EXPECT_EQ(answer->protocol, c.protocolText) << int(c.protocol);
        EXPECT_EQ(answer->loggedOn, c.loggedOnText) << int(c.loggedOn);
        EXPECT_EQ(answer->busy, c.busyText) << int(c.busy);
    }
}

TEST(PhoneAnswer, TextsWithoutTheirZeroEndAtTheirField) {
    std::vector<std::uint8_t> record = Record(1, 1, 0, 1);
    std::memset(record.data() + 10, 'F', 30); // runs into the phone number
    std::memset(record.data() + 40, '9', 20); // runs into the coded bytes
    std::optional<PhoneAnswer> answer = DecodePhoneAnswer(record.data(), record.size());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->firmware, std::string(30, 'F'));
    EXPECT_EQ(answer->phoneNumber, std::string(20, '9'));
    // Empty texts.
    std::memset(record.data() + 10, 0, 50);
    answer = DecodePhoneAnswer(record.data(), record.size());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->firmware, "");
    EXPECT_EQ(answer->phoneNumber, "");
}

TEST(PhoneAnswer, OnlyTheFirst64BytesOfADatagramCount) {
    const std::vector<std::uint8_t> whole = Record(2, 1, 1, 4);
    const std::optional<PhoneAnswer> expected = DecodePhoneAnswer(whole.data(), whole.size());
    ASSERT_TRUE(expected);
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{63}})
        EXPECT_FALSE(DecodePhoneAnswer(Record(2, 1, 1, 4, size).data(), size)) << size;
    for (std::size_t size :
         {std::size_t{64}, std::size_t{65}, std::size_t{100}, std::size_t{1400}}) {
        const std::vector<std::uint8_t> record = Record(2, 1, 1, 4, size);
        std::optional<PhoneAnswer> answer = DecodePhoneAnswer(record.data(), record.size());
        ASSERT_TRUE(answer) << size;
        EXPECT_EQ(answer->Columns(), expected->Columns()) << size;
    }
}
