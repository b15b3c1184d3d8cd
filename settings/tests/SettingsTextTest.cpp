/*
 * Checks the settings writer and reader against the raw bytes of a record. Helpers place bytes at
 * fixed offsets, take them out again and find one key's value in a written text. Byte 258 holds
 * the protocol and byte 264 the device attribute; the tests set them first because they decide
 * which keys are carried and which bytes a key stands for. Table cases start from a zero record,
 * so no case depends on the one before it, and the reader tests also compare the messages gathered
 * by ScriptedPrompt.
 */
#include "settings/SettingsText.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The bytes must fit between offset and the end of the record, because std::copy checks no bounds.
void Put(SettingsRecord& record, std::size_t offset, const Bytes& bytes) {
    std::copy(bytes.begin(), bytes.end(), record.begin() + static_cast<long>(offset));
}

// Adds no closing zero. The text ends where it should because the records start zeroed; a short
// text put over a longer one would keep the old tail.
void PutText(SettingsRecord& record, std::size_t offset, std::string_view text) {
    std::copy(text.begin(), text.end(), record.begin() + static_cast<long>(offset));
}

Bytes At(const SettingsRecord& record, std::size_t offset, std::size_t size) {
    return Bytes(record.begin() + static_cast<long>(offset),
                 record.begin() + static_cast<long>(offset + size));
}

// Pads with zeros to the full field width, so that a comparison also covers the tail: "abc" at
// width 16 gives three letters and 13 zeros. A text longer than width would be cut.
Bytes TextBytes(std::string_view text, std::size_t width) {
    Bytes bytes(text.begin(), text.end());
    bytes.resize(width, 0);
    return bytes;
}

// The value of the line "key = value" in a written file; nothing when there is none.
std::optional<std::string> WrittenValue(const std::string& text, const std::string& key) {
    // The leading line end ties the key to the start of a line, so "password" is not found inside
    // "superpassword". The trailing " = " keeps "dualmode" from matching "dualmodeprefix". The
    // first key is still found, since the "[SETTING]" line stands before it.
    const std::string start = "\n" + key + " = ";
    const std::size_t at = text.find(start);
    if (at == std::string::npos)
        return std::nullopt;
    const std::size_t value = at + start.size();
    // On a last line without a line end, find gives npos and substr then takes the rest of the
    // text.
    return text.substr(value, text.find('\n', value) - value);
}

// Feeds a written file to the reader in file order, which matters because the protocol line
// decides how later lines are taken. Text after the last line end is not read.
void ReadLines(SettingsRecord& record, const std::string& text, IPrompt& prompt) {
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        const std::string line = text.substr(start, end - start);
        // Section lines such as "[SETTING]" and "[END]" hold no key and are kept from the reader.
        if (!line.starts_with('[')) {
            EXPECT_TRUE(ReadSettingsLine(record, line, prompt));
        }
    }
}

// Fills a protocol 5 record with distinct values, compares the whole text so that key order counts
// too, then reads the text back. The Put lines follow the order of the keys in the file, not the
// order of the offsets.
TEST(SettingsTextWriter, WritesAWpRecordInTheFileOrder) {
    SettingsRecord record = {};
    Put(record, 258, {5});
    Put(record, 264, {1});
    PutText(record, 176, "user@isp");
    Put(record, 288, {5, 4, 3, 2, 1, 0});
    // 0xA5 has bits 7, 5, 2 and 0 set. Bits 7 and 5 come out as aec = 1 and vad = 1, the clear
    // bits 6 and 4 as zeros for 6.3k and agc.
    Put(record, 43, {0xA5});
    Put(record, 303, {98});
    Put(record, 53, {3});
    Put(record, 48, {32});
    Put(record, 41, {14, 30});
    // These two bytes lie in the reverse of the file order: 25 is speakerout and 7 is speakerin,
    // while the handset pair at 41 has the input first.
    Put(record, 51, {25, 7});
    Put(record, 15, {3});
    // Neighbouring bytes whose keys are apart in the file: 4 is dialplan and 2 is innerline.
    Put(record, 103, {4, 2});
    PutText(record, 368, "5551234");
    PutText(record, 96, "01");
    PutText(record, 100, "755");
    PutText(record, 88, "00");
    PutText(record, 92, "86");
    PutText(record, 107, "9");
    Put(record, 255, {1});
    PutText(record, 320, "13800138000");
    // 0x51 sets bits 6, 4 and 0, which gives the three ones among the four fwd flags and
    // callwaiting.
    Put(record, 344, {0x51});
    Put(record, 49, {60});
    PutText(record, 304, "admin");
    PutText(record, 72, "1234");
    Put(record, 254, {4});
    // Four keys share this run: upgradetype is 5, then 0xA1 splits into daylight (bit 7, so 1) and
    // timezone (the low seven bits, 0x21 = 33), and the last four bytes are the address
    // 10.0.0.200.
    Put(record, 353, {5, 0xA1, 10, 0, 0, 200});
    PutText(record, 448, "upgrade.example.com");
    // Words are stored high byte first: 0x0E10 is 3600, and 0x1F40 below is 8000.
    Put(record, 246, {0x0E, 0x10});
    Put(record, 71, {1});
    PutText(record, 416, "wp.example.net");
    PutText(record, 16, "8001");
    PutText(record, 142, "acc");
    PutText(record, 110, "secret");
    Put(record, 244, {0x1F, 0x40});
    // Fields the file does not carry for this record.
    Put(record, 6, {1, 2, 3, 4});
    Put(record, 350, {184, 2});
    PutText(record, 216, "pppoepw");
    PutText(record, 105, "77");

    const std::string text = WriteSettingsText(record);
    EXPECT_EQ(text, "[SETTING]\n"
                    "protocol = wp\ndeviceattr = 1\npppid = user@isp\n"
                    "codec1 = 5\ncodec2 = 4\ncodec3 = 3\ncodec4 = 2\ncodec5 = 1\ncodec6 = 0\n"
                    "6.3k = 0\nvad = 1\nagc = 0\naec = 1\n"
                    "ilbcpayload = 98\naudioframes = 3\njittersize = 32\n"
                    "handsetin = 14\nhandsetout = 30\nspeakerin = 7\nspeakerout = 25\n"
                    "ringtype = 3\n"
                    "dialplan = 4\ndialnumber = 5551234\ndddcode = 01\ndddprefix = 755\n"
                    "iddcode = 00\niddprefix = 86\ninnerline = 2\ninnerlineprefix = 9\n"
                    "digitmap = 1\nfwdnumber = 13800138000\n"
                    "fwdalways = 1\nfwdbusy = 0\nfwdnoanswer = 1\nfwdpoweroff = 0\n"
                    "callwaiting = 1\nanswer = 60\n"
                    "superpassword = admin\npassword = 1234\ndebug = 4\nupgradetype = 5\n"
                    "upgradeaddr = upgrade.example.com\nsntpip = 10.0.0.200\n"
                    "timezone = 33\ndaylight = 1\nregisterttl = 3600\ndtmf = 1\n"
                    "serviceaddr = wp.example.net\nphonenumber = 8001\naccount = acc\n"
                    "pin = secret\nvoiceport = 8000\n"
                    "[END]\n");

    // Read back into a zero record: every field the file carries, and nothing else.
    SettingsRecord expected = record;
    // The fields left out of the text are zeroed in the expected record, because the read starts
    // from zeros and nothing can bring them back.
    Put(expected, 6, {0, 0, 0, 0});
    Put(expected, 350, {0, 0});
    Put(expected, 216, {0, 0, 0, 0, 0, 0, 0});
    Put(expected, 105, {0, 0});
    Put(expected, 43, {0xA0}); // bits 0 to 3 are not in the file
    SettingsRecord read = {};
    ScriptedPrompt prompt;
    ReadLines(read, text, prompt);
    // Comparing whole records also catches a line that writes outside its own field.
    EXPECT_EQ(read, expected);
    EXPECT_TRUE(prompt.Messages().empty());
}

// Looks only at whether a key is written, not at its value. Under protocol 5 the speaker and
// ringtype keys appear when bit 0 of the attribute is set (1 and 3), whereas the dualmode keys
// need exactly 2, so 3 does not bring them. Protocols 7 and 0xF0 have no name to write, so their
// protocol line is left out, yet 0xF0 still gets dtmf.
TEST(SettingsTextWriter, KeysFollowTheDeviceAttributeAndTheProtocol) {
    const struct {
        std::uint8_t protocol, deviceAttr;
        const char* key;
        bool written;
    } cases[] = {
        {5, 1, "speakerin", true},      {5, 1, "speakerout", true},
        {5, 1, "ringtype", true},       {5, 0, "speakerin", false},
        {5, 2, "ringtype", false},      {5, 1, "dualmode", false},
        {5, 2, "dualmode", true},       {5, 2, "dualmodeprefix", true},
        {5, 3, "dualmode", false},      {5, 3, "dualmodeprefix", false},
        {5, 3, "speakerin", true},      {5, 0, "dualmode", false},
        {2, 0, "dialplan", false},      {2, 0, "innerlineprefix", false},
        {2, 0, "fwdnumber", false},     {2, 0, "callwaiting", false},
        {2, 0, "answer", false},        {2, 0, "superpassword", true},
        {1, 0, "dialplan", true},       {9, 0, "answer", true},
        {0, 0, "protocol", true},       {6, 0, "protocol", true},
        {7, 0, "protocol", false},      {0xF0, 0, "protocol", false},
        {0xF0, 0, "dtmf", true},        {0xF0, 0, "service", false},
        {0xF0, 0, "tos", false},        {0, 0, "localtype", true},
        {2, 0, "localtype", true},      {1, 0, "localtype", false},
        {3, 0, "voiceport", true},      {0, 0, "voiceport", false},
        {2, 0, "service", false},       {4, 0, "service", true},
        {4, 0, "remotedialplan", true}, {1, 0, "remotedialplan", false},
        {0, 0, "pppid", true},          {1, 0, "dtmfpayload", true},
        {3, 0, "phonenumber", false},   {6, 0, "tos", true},
        {5, 0, "tos", false},
    };
    for (const auto& c : cases) {
        // All other fields stay zero, so a line that appears is owed to the protocol and attribute
        // and not to a stored value.
        SettingsRecord record = {};
        record[258] = c.protocol;
        record[264] = c.deviceAttr;
        // The int casts make the byte-sized values print as numbers instead of characters.
        EXPECT_EQ(WrittenValue(WriteSettingsText(record), c.key).has_value(), c.written)
            << "protocol " << int(c.protocol) << " attribute " << int(c.deviceAttr) << " " << c.key;
    }
}

// The same bytes can serve different keys: offset 240 is rasport under protocol 0, registerport
// under 1 and localport under 4. The same key can also come from different bytes: domain lies at
// 384 under protocol 1 and at 110 under 2. The writer does not apply the reader's limits, so
// timezone 127 and deviceattr 255 are written although the reader refuses them. A text stops at
// its first zero byte, so '1', 0, '2' gives "1".
TEST(SettingsTextWriter, ValuesComeFromTheFieldOfTheProtocol) {
    const struct {
        std::uint8_t protocol;
        std::size_t offset;
        Bytes bytes;
        const char* key;
        const char* value;
    } cases[] = {
        {0, 350, {184}, "tos", "184"},
        {0, 63, {255}, "nattraversal", "255"},
        {0, 240, {0x06, 0xB8}, "rasport", "1720"},
        {1, 240, {0xFF, 0xFF}, "registerport", "65535"},
        {4, 240, {0x13, 0x88}, "localport", "5000"},
        {6, 244, {0x00, 0x01}, "rtpport", "1"},
        {1, 384, {'s', 'i', 'p'}, "domain", "sip"},
        {2, 110, {'m', 'g'}, "domain", "mg"},
        {2, 142, {'e', 'p'}, "endpointid", "ep"},
        {2, 416, {'c', 'a'}, "caaddr", "ca"},
        {1, 416, {'p', 'x'}, "sipproxy", "px"},
        {3, 384, {'i', 'd'}, "serviceid", "id"},
        {0, 16, TextBytes("0123456789abcdef", 17), "phonenumber", "0123456789abcdef"},
        {0, 16, {'1', 0, '2'}, "phonenumber", "1"},
        {0, 354, {0xFF}, "timezone", "127"},
        {0, 354, {0x7F}, "daylight", "0"},
        {0, 355, {255, 0, 9, 255}, "sntpip", "255.0.9.255"},
        {0xF0, 71, {7}, "dtmf", "7"},
        {1, 70, {0x80}, "outboundproxy", "1"},
        {1, 70, {0x7F}, "outboundproxy", "0"},
        {1, 258, {1}, "protocol", "sip"},
        {0, 264, {0xFF}, "deviceattr", "255"},
    };
    for (const auto& c : cases) {
        SettingsRecord record = {};
        record[258] = c.protocol;
        Put(record, c.offset, c.bytes);
        // A key that is not written gives an empty optional, which equals no expected text, so a
        // missing line fails here too.
        EXPECT_EQ(WrittenValue(WriteSettingsText(record), c.key), c.value)
            << "protocol " << int(c.protocol) << " " << c.key;
    }
}

TEST(SettingsTextReader, ChecksEachValueByItsKind) {
    const std::string invalid = " is invalid! Continue loading?";
    // Before and after hold the bytes from offset on. Text rows start from a longer old text, so
    // that leftover characters would show. Flag and time zone rows start with the neighbouring
    // bits set or clear to prove that these survive: "timezone = 75" over 0x80 gives 0xCB, with
    // daylight still on.
    const struct {
        std::uint8_t protocol;
        const char* line;
        std::size_t offset;
        Bytes before, after;
        const char* message = ""; // the key named by the message; none when empty
    } cases[] = {
        // numbers: digits only, below the limit
        {0, "codec1 = 6", 288, {0}, {6}},
        {0, "codec1 = 7", 288, {3}, {3}, "codec1"},
        {0, "codec1 = -1", 288, {3}, {3}, "codec1"},
        {0, "codec1 = 1a", 288, {3}, {3}, "codec1"},
        {0, "codec1 =", 288, {3}, {3}, "codec1"},
        {0, "codec1 = +1", 288, {3}, {3}, "codec1"},
        {0, "co dec1 = 99999999999", 288, {3}, {3}, "codec1"},
        {0, " codec1 = \"2\" // a comment", 288, {0}, {2}},
        {0, "codec1 = 1\t2", 288, {0}, {0}, "codec1"},
        {0, "codec1 = 0002", 288, {0}, {2}},
        {0, "tos = 184", 350, {0}, {184}},
        {0, "tos = 254", 350, {0}, {254}},
        {0, "tos = 255", 350, {7}, {7}, "tos"},
        {0, "deviceattr = 255", 264, {1}, {1}, "deviceattr"},
        {0, "handsetin = 15", 41, {1}, {1}, "handsetin"},
        {0, "answer = 60", 49, {0}, {60}},
        {0, "timezone = 75", 354, {0x80}, {0x80 | 75}},
        {0, "timezone = 3", 354, {0x7F}, {0x03}},
        {0, "timezone = 76", 354, {0x85}, {0x85}, "timezone"},
        // flags
        {0, "vad = 1", 43, {0x0F}, {0x2F}},
        {0, "vad = 0", 43, {0xFF}, {0xDF}},
        {0, "vad = 2", 43, {0x0F}, {0x0F}, "vad"},
        {0, "daylight = 1", 354, {0x05}, {0x85}},
        {0, "callwaiting = 0", 344, {0xFF}, {0xFE}},
        // the protocol, by name (case-sensitive) or number
        {0, "protocol = sip", 258, {0}, {1}},
        {0, "protocol = 1", 258, {0}, {1}},
        {0, "protocol = epn", 258, {0}, {6}},
        {0, "protocol = SIP", 258, {0}, {0}, "protocol"},
        {0, "protocol = 7", 258, {0}, {0}, "protocol"},
        // ports: a decimal number (an optional sign), 0 to 65535; anything else is refused
        {0, "registerttl = 3600", 246, {0, 0}, {0x0E, 0x10}},
        {0, "registerttl = 65535", 246, {0, 0}, {0xFF, 0xFF}},
        {0, "registerttl = +80", 246, {1, 2}, {0, 80}},
        {0, "registerttl = 0080", 246, {1, 2}, {0, 80}},
        {0, "registerttl = 70000", 246, {1, 2}, {1, 2}, "registerttl"},
        {0, "registerttl = -1", 246, {1, 2}, {1, 2}, "registerttl"},
        {0, "registerttl = 80x", 246, {1, 2}, {1, 2}, "registerttl"},
        {0, "registerttl = abc", 246, {1, 2}, {1, 2}, "registerttl"},
        {0, "registerttl = +", 246, {1, 2}, {1, 2}, "registerttl"},
        {0, "registerttl = ", 246, {1, 2}, {1, 2}, "registerttl"},
        {0, "rtpport = abc", 244, {1, 2}, {1, 2}, "rtpport"},
        {0, "rtpport = 1h", 244, {1, 2}, {1, 2}, "rtpport"},
        // texts: at most the width; blanks and double quotes are removed
        {0,
         "phonenumber = 0123456789abcdef",
         16,
         {'o', 'l', 'd'},
         TextBytes("0123456789abcdef", 16)},
        {0,
         "phonenumber = 0123456789abcdefg",
         16,
         {'o', 'l', 'd', 0},
         {'o', 'l', 'd', 0},
         "phonenumber"},
        {0, "phonenumber = a b\"c\"", 16, TextBytes("zzzzzz", 16), TextBytes("abc", 16)},
        {0, "pin = ab//cd", 110, TextBytes("zzzzzz", 32), TextBytes("ab", 32)},
        {0, "pppid = ", 176, TextBytes("zz", 40), TextBytes("", 40)},
        // addresses: bytes stored as their numbers are read
        {0, "sntpip = 192,168,1,5", 355, {0, 0, 0, 0}, {192, 168, 1, 5}},
        {0, "sntpip = 10.0.300.1", 355, {9, 9, 9, 9}, {10, 0, 9, 9}, "sntpip"},
        {0, "sntpip = 1.2.3", 355, {9, 9, 9, 9}, {1, 2, 3, 9}, "sntpip"},
        {0, "sntpip = 1;2.3.4", 355, {9, 9, 9, 9}, {1, 9, 9, 9}, "sntpip"},
        {0, "sntpip = 1..3.4", 355, {9, 9, 9, 9}, {1, 9, 9, 9}, "sntpip"},
        {0, "sntpip = 256.1.1.1", 355, {9, 9, 9, 9}, {9, 9, 9, 9}, "sntpip"},
        {0, "sntpip = 1.2.3.4.5", 355, {9, 9, 9, 9}, {1, 2, 3, 4}},
        // protocol keys only under their protocol
        {0, "voiceport = 5000", 244, {1, 2}, {1, 2}},
        {3, "voiceport = 5000", 244, {1, 2}, {0x13, 0x88}},
        {0, "domain = x", 384, {'a'}, {'a'}},
        {0, "domain = x", 110, {'a'}, {'a'}},
        {1, "domain = x", 384, {'a'}, {'x'}},
        {2, "domain = x", 110, {'a'}, {'x'}},
        {0, "dtmf = 2", 71, {0}, {2}},
        {2, "dtmf = 2", 71, {0}, {0}, "dtmf"},
        {0xF0, "dtmf = 1", 71, {0}, {0}},
        {0, "servicetype = 21", 109, {0}, {21}},
        {1, "servicetype = 21", 109, {0}, {0}, "servicetype"},
        {4, "servicetype = 1", 109, {0}, {0}},
        {4, "remotedialplan = 1", 70, {0x1F}, {0x3F}},
        {1, "remotedialplan = 1", 70, {0x1F}, {0x1F}},
        {0xF0, "registerport = 5060", 240, {0, 0}, {0x13, 0xC4}},
        {9, "tos = 3", 350, {0}, {3}},
        // lines that name no key
        {0, "codec1 7", 288, {4}, {4}},
        {0, "Codec1 = 2", 288, {4}, {4}},
        {0, "codec1\t= 2", 288, {4}, {4}},
        {0, "nosuchkey = 1", 288, {4}, {4}},
    };
    for (const auto& c : cases) {
        SettingsRecord record = {};
        record[258] = c.protocol;
        // Comes after the protocol is set, so a row whose offset is 258 decides that byte itself.
        Put(record, c.offset, c.before);
        ScriptedPrompt prompt;
        // The reader returns true for refused values and unknown keys as well; a refusal shows in
        // the message and the bytes, not in the result.
        EXPECT_TRUE(ReadSettingsLine(record, c.line, prompt));
        // Compares as many bytes as after holds, so a row must list the full width when the tail
        // of a field matters.
        EXPECT_EQ(At(record, c.offset, c.after.size()), c.after) << c.line;
        // An empty key means that no message at all may appear; otherwise exactly one is expected.
        const std::vector<std::string> expected =
            *c.message ? std::vector<std::string>{c.message + invalid} : std::vector<std::string>{};
        EXPECT_EQ(prompt.MessageTexts(), expected) << c.line;
        for (const auto& shown : prompt.Messages())
            EXPECT_EQ(shown.style, MB_OK);
    }
}

// The zero record starts as protocol 0, where voiceport is not a key, so 5000 is passed over. It
// counts once "wp" is set, and is passed over again after "h323", where the same two bytes belong
// to rtpport.
TEST(SettingsTextReader, AProtocolLineDecidesTheProtocolKeysOfTheLinesAfterIt) {
    SettingsRecord record = {};
    ScriptedPrompt prompt;
    for (const char* line : {"voiceport = 5000", "protocol = wp", "voiceport = 6000",
                             "protocol = h323", "voiceport = 7000", "rtpport = 8000"})
        ReadSettingsLine(record, line, prompt);
    EXPECT_EQ(At(record, 244, 2), (Bytes{0x1F, 0x40})); // 6000 stored, then 8000 over it
    EXPECT_EQ(record[258], 0);
    EXPECT_TRUE(prompt.Messages().empty());
}

} // namespace
