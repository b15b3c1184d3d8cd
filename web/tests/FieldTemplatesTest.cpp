// The markup of each field and the records of its placeholders.
#include "web/FieldTemplates.h"
#include "web/HttpFieldNames.h"

#include <gtest/gtest.h>

namespace {

// Without further arguments this is the common page set with readable passwords. Members not set
// here keep the defaults of HttpPageStyle.
HttpPageStyle Style(int protocolType, int webType = 0, bool hidden = false) {
    HttpPageStyle style;
    style.protocolType = protocolType;
    style.webType = webType;
    style.hidePassword = hidden;
    style.language = 11; // United States
    return style;
}

// Puts a record into a plain list, so that a whole record is compared at once and printed on a
// mismatch. The expected lists in this file use the same order: field, block, length, offset,
// spill.
std::vector<int> Record(const HttpInfo& r) {
    return {r.field, r.block, r.length, r.offset, r.spill};
}

// A page is counted in blocks of 256 bytes: 321 is block 1, offset 65. The spill is the part of
// the placeholder that runs past its block's end: 250 + 17 = 267, so 11 bytes spill. The cases at
// 239 and 240 sit on either side of that limit, ending at 256 and 257.
TEST(HttpInfo, BlockOffsetAndSpill) {
    const struct {
        std::size_t offset;
        int length;
        std::vector<int> record;
    } cases[] = {
        {250, 17, {3, 0, 17, 250, 11}}, {239, 17, {3, 0, 17, 239, 0}},
        {240, 17, {3, 0, 17, 240, 1}},  {256, 8, {3, 1, 8, 0, 0}},
        {321, 15, {3, 1, 15, 65, 0}},   {0, 0, {3, 0, 0, 0, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Record(MakeHttpInfo(3, c.offset, c.length)), c.record) << c.offset;
}

// One call of BuildElement with what it must return and record. start is the element's position in
// the page, so the offsets in records count from the page's start and not from the element's.
struct ElementCase {
    const char* what;
    int field;
    HttpPageStyle style;
    std::size_t start;
    std::string text;
    std::vector<std::vector<int>> records;
};

TEST(BuildElement, TextsAndRecords) {
    // The tails shared by the quoted text fields. The record of such a field covers the closing
    // quote too, so 32 x give length 33 and 16 give 17, while the opening quote stays outside: in
    // phonenumber it is byte 30 and the record starts at 31.
    const std::string q32 = "\"" + std::string(32, 'x') + "\" size=24 maxlength=32>";
    const std::string q16 = "\"" + std::string(16, 'x') + "\" size=16 maxlength=16>";
    // The address at 300 shows the sum: its opening text is 21 bytes long, so the value lies at
    // 321, which is block 1, offset 65. In a list, each option has one blank after its number and
    // then the eight recorded ones, hence 71 for the first option of iptype. A field that has no
    // markup for the protocol gives an empty text and no records, and one that has no name for it
    // gives its value part alone.
    const ElementCase cases[] = {
        {"ip at 300",
         0,
         Style(0),
         300,
         "<INPUT name=ip value=255.255.255.255 size=16 maxlength=15>",
         {{0, 1, 15, 65, 0}}},
        {"phonenumber at 0",
         3,
         Style(0),
         0,
         "<INPUT name=phonenumber value=" + q16,
         {{3, 0, 17, 31, 0}}},
        {"iptype, web type 0",
         6,
         Style(0),
         0,
         "<SELECT name=iptype onChange=selchange_iptype() size=1><OPTION value=0         >static"
         "</OPTION><OPTION value=1         >dhcp</OPTION><OPTION value=2         >pppoe"
         "</OPTION><OPTION value=3         >modem</OPTION></SELECT>",
         {{6, 0, 8, 71, 0}, {6, 0, 8, 111, 0}, {6, 0, 8, 149, 0}, {6, 0, 8, 188, 0}}},
        {"localtype in a SIP section",
         13,
         Style(1),
         10,
         "<SELECT name=localtype size=1><OPTION value=0         ></OPTION></SELECT>",
         {{13, 0, 8, 56, 0}}},
        {"serviceaddr, H.323",
         53,
         Style(0),
         0,
         "<INPUT name=serviceaddr value=" + q32,
         {{53, 0, 33, 31, 0}}},
        {"serviceaddr, SIP",
         53,
         Style(1),
         0,
         "<INPUT name=sipproxy value=" + q32,
         {{53, 0, 33, 28, 0}}},
        {"serviceaddr, MGCP",
         53,
         Style(2),
         0,
         "<INPUT name=caaddr value=" + q32,
         {{53, 0, 33, 26, 0}}},
        {"account, MGCP",
         36,
         Style(2),
         0,
         "<INPUT name=endpointid value=" + q32,
         {{36, 0, 33, 30, 0}}},
        {"account, IAX2",
         36,
         Style(4),
         0,
         "<INPUT name=account value=" + q32,
         {{36, 0, 33, 27, 0}}},
        {"firmware", 47, Style(0), 0, "", {}},
        {"remotealias", 38, Style(1), 0, "", {}},
        {"unused id", 11, Style(0), 0, "", {}},
        {"faststart",
         23,
         Style(3),
         0,
         "<INPUT name=outboundproxy CHECKED type=checkbox>",
         {{23, 0, 7, 26, 0}}},
        {"service, web type 1 and SIP",
         1,
         Style(1, 1),
         0,
         "<INPUT name=service CHECKED onClick=service_value() type=checkbox>",
         {{1, 0, 7, 20, 0}}},
        {"service, web type 1 and H.323",
         1,
         Style(0, 1),
         0,
         "<INPUT name=service CHECKED type=checkbox>",
         {{1, 0, 7, 20, 0}}},
        {"service, web type 2 and SIP",
         1,
         Style(1, 2),
         0,
         "<INPUT name=service CHECKED type=checkbox>",
         {{1, 0, 7, 20, 0}}},
        {"title",
         kTitleField,
         Style(0),
         250,
         "<TITLE>" + std::string(32, 'x') + "</TITLE>",
         {{55, 1, 32, 1, 0}}},
        {"phone book name",
         kPhoneBookNameField,
         Style(0),
         0,
         "<INPUT name=n000 value=" + q16,
         {{56, 0, 17, 24, 0}}},
        {"mac",
         58,
         Style(0),
         0,
         "<INPUT name=mac value=xxxxxxxxxxxxxxxxx size=17 maxlength=17>",
         {{58, 0, 17, 22, 0}}},
        {"sntpip",
         67,
         Style(0),
         0,
         "<INPUT name=sntpip value=xxx.xxx.xxx.xxx size=16 maxlength=15>",
         {{67, 0, 15, 25, 0}}},
        {"dddprefix",
         30,
         Style(0),
         0,
         "<INPUT name=dddprefix value=\"xxx\" size=5 maxlength=3>",
         {{30, 0, 4, 29, 0}}},
        {"fwdnumber",
         63,
         Style(0),
         0,
         "<INPUT name=fwdnumber value=\"" + std::string(24, 'x') + "\" size=16 maxlength=24>",
         {{63, 0, 25, 29, 0}}},
        {"domain, H.323: value alone", 42, Style(0), 100, q32, {{42, 0, 33, 101, 0}}},
        {"localport, WP: value alone",
         43,
         Style(5),
         0,
         "xxxxx size=5 maxlength=5>",
         {{43, 0, 5, 0, 0}}},
    };
    for (const ElementCase& c : cases) {
        // A fresh table for each case, because BuildElement adds its records to the table it is
        // given.
        HttpInfoTable info;
        EXPECT_EQ(BuildElement(c.field, c.start, c.style, 0, info), c.text) << c.what;
        std::vector<std::vector<int>> records;
        for (const HttpInfo& r : info)
            records.push_back(Record(r));
        EXPECT_EQ(records, c.records) << c.what;
    }
}

// The setting name a field is written with depends on the protocol, web type and the
// "Hid Password" box.
TEST(BuildElement, OpeningTextsByProtocolWebTypeAndHiddenPasswords) {
    // The hidden flag adds type=password to the password and pin fields but leaves others, such as
    // phonenumber, as they are. Field 37 is a pin for protocols 0 and 6 and a domain for 2. The
    // rows that begin with x or a quote are the fields without an opening text for their protocol.
    const struct {
        int field;
        HttpPageStyle style;
        const char* opening;
    } cases[] = {
        {25, Style(0, 0, false), "<INPUT name=password value=\""},
        {25, Style(0, 0, true), "<INPUT name=password type=password value=\""},
        {51, Style(1, 0, false), "<INPUT name=superpassword value=\""},
        {51, Style(1, 0, true), "<INPUT name=superpassword type=password value=\""},
        {41, Style(0, 0, false), "<INPUT name=ppppin value=\""},
        {41, Style(0, 0, true), "<INPUT name=ppppin type=password value=\""},
        {37, Style(0, 0, false), "<INPUT name=pin value=\""},
        {37, Style(6, 0, true), "<INPUT name=pin type=password value=\""},
        {37, Style(2, 0, false), "<INPUT name=domain value=\""},
        {37, Style(2, 0, true), "<INPUT name=domain type=password value=\""},
        {3, Style(0, 0, true), "<INPUT name=phonenumber value=\""},
        {6, Style(0, 1), "<SELECT name=iptype onChange=change_value() size=1>"},
        {6, Style(0, 4), "<SELECT name=iptype onChange=change_value() size=1>"},
        {6, Style(0, 3), "<SELECT name=iptype onChange=selchange_iptype() size=1>"},
        {42, Style(1), "<INPUT name=domain value=\""},
        {42, Style(3), "<INPUT name=serviceid value=\""},
        {43, Style(0), "<INPUT name=rasport value="},
        {43, Style(1), "<INPUT name=registerport value="},
        {43, Style(2), "<INPUT name=registerport value="},
        {43, Style(3), "<INPUT name=registerport value="},
        {43, Style(4), "<INPUT name=localport value="},
        {45, Style(0), "<INPUT name=rtpport value="},
        {45, Style(6), "<INPUT name=rtpport value="},
        {45, Style(3), "<INPUT name=voiceport value="},
        {45, Style(5), "<INPUT name=voiceport value="},
        {45, Style(4), "xxxxx size=5"},
        {43, Style(6), "xxxxx size=5"},
        {42, Style(2), "\"xxxx"},
        {80, Style(0), "<SELECT name=codec6 size=1><OPTION value=0         >g729</OPTION>"},
        {77, Style(0), "<SELECT name=codec5 size=1>"},
    };
    for (const auto& c : cases) {
        HttpInfoTable info;
        const std::string text = BuildElement(c.field, 0, c.style, 0, info);
        // Only the start is compared, since the rest of the element is checked in full by the test
        // above. The text is added to the message because starts_with alone would report just true
        // or false.
        EXPECT_TRUE(text.starts_with(c.opening))
            << c.field << " protocol " << c.style.protocolType << ": " << text;
    }
}

// The index is padded to three digits, 7 becoming 007. The 17 characters compared are "<INPUT
// name=" (12), the letter with its digits (4) and the blank after them, so that a longer number
// would not pass.
TEST(BuildElement, PhoneBookEntriesCarryTheirIndex) {
    HttpInfoTable info;
    EXPECT_EQ(BuildElement(kPhoneBookNameField, 0, Style(0), 7, info).substr(0, 17),
              "<INPUT name=n007 ");
    EXPECT_EQ(BuildElement(kPhoneBookNumberField, 0, Style(0), 123, info).substr(0, 17),
              "<INPUT name=p123 ");
}

// Every record of every field, in every protocol and web type, covers placeholder bytes of
// its own element: runs of x (a quoted one with its closing quote), the sample address,
// CHECKED, or an option's eight blanks.
TEST(BuildElement, EveryRecordCoversItsPlaceholder) {
    // Accepts exactly the kinds of bytes a record may point at; the two addresses, CHECKED and the
    // blanks have to match in full.
    const auto isPlaceholder = [](std::string_view bytes) {
        if (bytes == "255.255.255.255" || bytes == "xxx.xxx.xxx.xxx" || bytes == "CHECKED" ||
            bytes == "        ")
            return true;
        // A closing quote is taken off before the run is checked, so xxx and xxx" both pass, while
        // a lone quote leaves nothing and is refused.
        const std::string_view run =
            bytes.ends_with('"') ? bytes.substr(0, bytes.size() - 1) : bytes;
        return !run.empty() && run.find_first_not_of('x') == std::string_view::npos;
    };
    int checked = 0;
    // Covers 86 fields, 7 protocols, 5 web types and both password settings, 6020 elements in all,
    // including field numbers that have no markup.
    for (int field = 0; field <= 85; ++field)
        for (int protocol = 0; protocol < 7; ++protocol)
            for (int webType = 0; webType < 5; ++webType)
                for (bool hidden : {false, true}) {
                    HttpPageStyle style = Style(protocol, webType, hidden);
                    HttpInfoTable info;
                    // A start inside a block makes the records cross a block limit: 1000 is block
                    // 3, offset 232, so bytes from the element's 24th on belong to block 4. With a
                    // start of 0, records that ignored the start would go unnoticed.
                    const std::size_t start = 1000;
                    const std::string text = BuildElement(field, start, style, 1, info);
                    for (std::size_t i = 0; i < info.size(); ++i) {
                        const HttpInfo& r = info[i];
                        EXPECT_EQ(r.field, field);
                        // Undoes the split into block and offset to get the position within the
                        // element. The value of ip at start 1000 lies at 1021, recorded as block
                        // 3, offset 253; 768 + 253 - 1000 gives 21 again.
                        const std::size_t at =
                            static_cast<std::size_t>(r.block) * 256 + r.offset - start;
                        // This has to be an ASSERT: substr throws when its position is past the
                        // end of the text, and it would silently shorten a record that is too
                        // long.
                        ASSERT_LE(at + r.length, text.size()) << field << " " << protocol;
                        EXPECT_TRUE(isPlaceholder(std::string_view(text).substr(at, r.length)))
                            << field << " protocol " << protocol << " record " << i << ": " << text;
                        // Counts the records seen, because the loops would also pass if no element
                        // had given a record.
                        ++checked;
                    }
                }
    EXPECT_GT(checked, 0);
}

} // namespace
