// The page scanner and the field look-up: which elements are replaced, which pass through.
#include "web/PageScanner.h"
#include "web/HttpFieldNames.h"

#include <gtest/gtest.h>

namespace {

// One element text and the look-up result expected for it. The text need not be a complete tag:
// "<input name=ip" with no closing bracket is still recognised, so a name may also end where the
// string ends.
struct LookupCase {
    const char* element;
    FieldLookup::Kind kind;
    int field;
    // Number taken from a phone book name, as in 123 for p123; 0 for a recognised field that is
    // not a phone book entry.
    int phoneBookIndex;
};

TEST(LookupField, NamesQuotesPhoneBookEntriesAndErrors) {
    // The attribute is found as name or NAME but not Name, and its value is case-sensitive. Double
    // quotes are stripped while single quotes count as part of the value. An unquoted empty name
    // is a FormatError, whereas an empty quoted one is merely Unrecognised. Phone book names are
    // one letter plus exactly three characters, read as a number up to the first non-digit: n07x
    // gives 7, n000 and nabc give no usable index, and n0001 is too long.
    const LookupCase cases[] = {
        {"<input name=ip value=1>", FieldLookup::Recognised, 0, 0},
        {"<INPUT NAME=vlanid>", FieldLookup::Recognised, 85, 0},
        {"<input name=\"dns2\" value=1>", FieldLookup::Recognised, 64, 0},
        {"<input name=6.3k>", FieldLookup::Recognised, 19, 0},
        {"<input name=ip", FieldLookup::Recognised, 0, 0},
        {"<input name='ip' value=1>", FieldLookup::Unrecognised, -1, 0},
        {"<input Name=ip>", FieldLookup::Unrecognised, -1, 0},
        {"<input name=IP>", FieldLookup::Unrecognised, -1, 0},
        {"<input type=text value=ip>", FieldLookup::Unrecognised, -1, 0},
        {"<input name=\"\">", FieldLookup::Unrecognised, -1, 0},
        {"<input name=\">", FieldLookup::Unrecognised, -1, 0},
        {"<input name=n001>", FieldLookup::Recognised, 56, 1},
        {"<input name=\"p123\">", FieldLookup::Recognised, 57, 123},
        {"<input name=n07x>", FieldLookup::Recognised, 56, 7},
        {"<input name=n000>", FieldLookup::Unrecognised, -1, 0},
        {"<input name=nabc>", FieldLookup::Unrecognised, -1, 0},
        {"<input name=q001>", FieldLookup::Unrecognised, -1, 0},
        {"<input name=n0001>", FieldLookup::Unrecognised, -1, 0},
        {"<input name= value=1>", FieldLookup::FormatError, -1, 0},
        {"<input name=>", FieldLookup::FormatError, -1, 0},
        {"<input name=", FieldLookup::FormatError, -1, 0},
    };
    for (const LookupCase& c : cases) {
        const FieldLookup lookup = LookupField(c.element);
        EXPECT_EQ(lookup.kind, c.kind) << c.element;
        // For the other kinds the -1 and 0 in the table are only fillers; neither member is
        // compared there.
        if (c.kind == FieldLookup::Recognised) {
            EXPECT_EQ(lookup.field, c.field) << c.element;
            EXPECT_EQ(lookup.phoneBookIndex, c.phoneBookIndex) << c.element;
        }
    }
}

struct ScanCase {
    const char* what;
    std::string page;
    std::string output;
    // A select contributes one record for each of its four options, hence 6 four times, while an
    // element that is dropped from the page contributes none.
    std::vector<int> fields; // of the records, in order
};

const std::string kIpElement = "<INPUT name=ip value=255.255.255.255 size=16 maxlength=15>";
// CHECKED is written whether or not the source element carried it.
const std::string kVadElement = "<INPUT name=vad CHECKED type=checkbox>";
const std::string kTitleElement = "<TITLE>" + std::string(32, 'x') + "</TITLE>";
// The comparison is exact, so the run of spaces after each option value is part of the expected
// output.
const std::string kIpTypeElement =
    "<SELECT name=iptype onChange=selchange_iptype() size=1><OPTION value=0         >static"
    "</OPTION><OPTION value=1         >dhcp</OPTION><OPTION value=2         >pppoe</OPTION>"
    "<OPTION value=3         >modem</OPTION></SELECT>";

TEST(ConvertPage, ReplacesRecognisedElementsAndKeepsEverythingElse) {
    // Opening input and select tags match in any case, but a closing tag must be all lower or all
    // upper case; otherwise the element passes through as if unclosed. Passing through is still
    // success, unlike an empty name. The faststart element comes out under another name,
    // outboundproxy, with field 23.
    const ScanCase cases[] = {
        {"no tags", "plain text > with a stray bracket", "plain text > with a stray bracket", {}},
        {"no name", "<p><input type=text value=1></p>", "<p><input type=text value=1></p>", {}},
        {"unknown name", "<INPUT name=colour value=red>", "<INPUT name=colour value=red>", {}},
        {"single quotes", "<input name='ip' value=1>", "<input name='ip' value=1>", {}},
        {"input", "a<input name=ip value=\"1.2.3.4\">b", "a" + kIpElement + "b", {0}},
        {"upper-case input", "<INPUT NAME=\"ip\">", kIpElement, {0}},
        {"check box", "<input type=checkbox name=vad checked>", kVadElement, {18}},
        {"stray > before <", "x>y<input name=vad>", "x>y" + kVadElement, {18}},
        {"short tags skipped", "<b>1</b><i><input name=vad>", "<b>1</b><i>" + kVadElement, {18}},
        {"unclosed tag at end", "text <input name=vad", "text <input name=vad", {}},
        {"select",
         "<select name=iptype><option>a</option></select>!",
         kIpTypeElement + "!",
         {6, 6, 6, 6}},
        {"SELECT closing", "<Select name=iptype></SELECT>", kIpTypeElement, {6, 6, 6, 6}},
        {"closing tag in mixed case",
         "<select name=iptype><option>a</Select>",
         "<select name=iptype><option>a</Select>",
         {}},
        {"select without closing tag",
         "<select name=iptype><option>a",
         "<select name=iptype><option>a",
         {}},
        {"unknown select",
         "<select name=colour><option>red</select>",
         "<select name=colour><option>red</select>",
         {}},
        {"title",
         "<head><title>My phone</title></head>",
         "<head>" + kTitleElement + "</head>",
         {55}},
        {"TITLE", "<TITLE>My phone</TITLE>", kTitleElement, {55}},
        {"title closing in mixed case", "<title>My phone</Title>", "<title>My phone</Title>", {}},
        {"title with attributes", "<title id=t>x</title>", "<title id=t>x</title>", {}},
        {"firmware vanishes", "<p><input name=firmware value=1.0></p>", "<p></p>", {}},
        {"remotealias vanishes", "[<input name=remotealias>]", "[]", {}},
        {"phone book",
         "<input name=n002 value=a>",
         "<INPUT name=n002 value=\"xxxxxxxxxxxxxxxx\" size=16 maxlength=16>",
         {56}},
        {"faststart",
         "<input name=faststart>",
         "<INPUT name=outboundproxy CHECKED type=checkbox>",
         {23}},
        {"two fields", "<input name=ip><input name=vad>", kIpElement + kVadElement, {0, 18}},
    };
    for (const ScanCase& c : cases) {
        std::string output;
        HttpInfoTable info;
        EXPECT_TRUE(ConvertPage(c.page, {}, output, info)) << c.what;
        EXPECT_EQ(output, c.output) << c.what;
        std::vector<int> fields;
        for (const HttpInfo& record : info)
            fields.push_back(record.field);
        // Comparing whole vectors checks the number and the order of the records as well as their
        // fields.
        EXPECT_EQ(fields, c.fields) << c.what;
    }
}

TEST(ConvertPage, TitleIsKeptWithoutReplaceTitle) {
    HttpPageStyle style;
    style.replaceTitle = false;
    std::string output;
    HttpInfoTable info;
    ASSERT_TRUE(ConvertPage("<title>My phone</title><input name=vad>", style, output, info));
    EXPECT_EQ(output, "<title>My phone</title>" + kVadElement);
    // The kept title must leave no record, so the check box is the first and only one; the
    // assertion also guards the index below.
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].field, 18);
}

// Records count bytes of the output page, so each one lies after the replacements before it.
TEST(ConvertPage, RecordsPointIntoTheOutputPage) {
    // The 300 leading bytes push every record past the first 256-byte block. The replacements are
    // longer than their sources, so positions drift: the second input starts at byte 325 of the
    // source page but at 368 of the output, which puts its CHECKED at 384, block 1, offset 128.
    const std::string page = std::string(300, 'a') + "<input name=ip>" + std::string(10, 'b') +
                             "<input name=vad>" + "<title>t</title>";
    std::string output;
    HttpInfoTable info;
    ASSERT_TRUE(ConvertPage(page, {}, output, info));
    // Must stop the test on a mismatch, because the loop indexes three records.
    ASSERT_EQ(info.size(), 3u);
    const int lengths[] = {15, 7, 32};
    const std::string texts[] = {"255.255.255.255", "CHECKED", std::string(32, 'x')};
    for (int i = 0; i < 3; ++i) {
        // A record stores its position split in two; the absolute byte is block times 256 plus
        // offset.
        const std::size_t at = static_cast<std::size_t>(info[i].block) * 256 + info[i].offset;
        EXPECT_EQ(info[i].length, lengths[i]);
        EXPECT_EQ(output.substr(at, lengths[i]), texts[i]) << i;
    }
    EXPECT_EQ(info[0].block, 1);
    // 21 is the length of "<INPUT name=ip value=", so the text starts at byte 321, which is block
    // 1, offset 65.
    EXPECT_EQ(info[0].offset, 300 + 21 - 256);
}

TEST(ConvertPage, EmptyNameIsAFormatError) {
    // One empty name fails the whole page, even after an element that converted well. The last
    // case shows that the name is judged before the closing tag matters: an unclosed select with a
    // proper name succeeds.
    const char* pages[] = {
        "<input name= value=1>",
        "ok <input name=ip> then <INPUT NAME=>",
        "<select name= size=1><option>a</option></select>",
        "<select name=>never closed",
    };
    for (const char* page : pages) {
        std::string output;
        HttpInfoTable info;
        EXPECT_FALSE(ConvertPage(page, {}, output, info)) << page;
    }
}

TEST(ConvertPage, PageWithManyPlaceholdersKeepsThemAll) {
    std::string page;
    for (int i = 0; i < 600; ++i)
        page += "<input name=vad>";
    std::string output;
    HttpInfoTable info;
    ASSERT_TRUE(ConvertPage(page, {}, output, info));
    ASSERT_EQ(info.size(), 600u);
    const HttpInfo& last = info.back();
    // Each replacement takes 38 bytes with CHECKED at byte 16, so the last text starts at 599 * 38
    // + 16 = 22778, block 88, offset 250. Its seven bytes run over into the next block, so a text
    // may straddle a block boundary.
    EXPECT_EQ(output.substr(static_cast<std::size_t>(last.block) * 256 + last.offset, 7),
              "CHECKED");
}

} // namespace
