/*
 * Builds the markup that replaces one recognised form field and records where its placeholder
 * bytes lie in the output page. The title and the phone book entries have fixed shapes; other
 * fields are looked up by number and page style in a table whose first matching row wins. A row
 * gives the opening text, which is followed either by a fixed value text or by the options of a
 * selection list. Offsets are taken from the length of the text built so far, so a placeholder is
 * recorded just before its bytes are appended.
 */
#include "web/FieldTemplates.h"

#include "web/HttpFieldNames.h"
#include "web/OptionTexts.h"

#include <cstdio>
#include <initializer_list>

namespace {

// A value text after the opening text, and the placeholder in it: `length` bytes from
// `skip` (a quoted value's placeholder starts after its opening quote and takes the closing
// quote too).
struct Value {
    std::string_view text;
    // Counted from the start of the value text, not of the element; BuildElement adds the length
    // of the opening text.
    int skip;
    int length;
};

// Unquoted, so the placeholder starts at once: skip 0 and the 15 characters of the sample address.
constexpr Value kV15 = {"255.255.255.255 size=16 maxlength=15>", 0, 15};
constexpr Value kV2 = {"xx size=5 maxlength=2>", 0, 2};
constexpr Value kV3 = {"xxx size=5 maxlength=3>", 0, 3};
constexpr Value kV5 = {"xxxxx size=5 maxlength=5>", 0, 5};
constexpr Value kMac = {"xxxxxxxxxxxxxxxxx size=17 maxlength=17>", 0, 17};
constexpr Value kSntpIp = {"xxx.xxx.xxx.xxx size=16 maxlength=15>", 0, 15};
// The run is 17 bytes, the 16 characters and the closing quote, so whatever overwrites it has to
// supply the closing quote itself. The other quoted values follow the same sum: 32 characters give
// 33, 3 give 4.
constexpr Value kQ16 = {"\"xxxxxxxxxxxxxxxx\" size=16 maxlength=16>", 1, 17};
constexpr Value kQ32 = {"\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" size=24 maxlength=32>", 1, 33};
constexpr Value kQ40 = {"\"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\" size=24 maxlength=40>", 1,
                        41};
constexpr Value kQ24 = {"\"xxxxxxxxxxxxxxxxxxxxxxxx\" size=24 maxlength=24>", 1, 25};
// Holds as many characters as kQ24 but shows a narrower box, 16 wide instead of 24.
constexpr Value kQ24s = {"\"xxxxxxxxxxxxxxxxxxxxxxxx\" size=16 maxlength=24>", 1, 25};
constexpr Value kQ4 = {"\"xxxx\" size=5 maxlength=4>", 1, 5};
constexpr Value kQ3 = {"\"xxx\" size=5 maxlength=3>", 1, 4};
constexpr Value kQ2 = {"\"xx\" size=5 maxlength=2>", 1, 3};
// The placeholder is the word CHECKED itself, 7 bytes; blanks in its place leave the box unticked.
constexpr Value kCheckBox = {"CHECKED type=checkbox>", 0, 7};
constexpr Value kServiceCheckBox = {"CHECKED onClick=service_value() type=checkbox>", 0, 7};

// The width of the blank run in each option. The recorded length and the blanks themselves are
// both made from this constant, so they cannot drift apart.
constexpr int kOptionPlaceholder = 8;
constexpr std::string_view kTitle = "<TITLE>xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx</TITLE>";
// The opening title tag is 7 characters long, which puts the placeholder on the first x of kTitle;
// change these numbers together with that text.
constexpr int kTitleAt = 7, kTitleLength = 32;
// Counts the text PhoneBookEntry writes: 12 characters up to the name, 4 for the name, 7 for the
// value attribute and 1 for the opening quote make 24. The 17 bytes are 16 characters and the
// closing quote. The sum holds only while the name has 4 characters, so for indexes up to 999.
constexpr int kPhoneBookAt = 24, kPhoneBookLength = 17;

// Bits 0 to 7 are set, so even a row without conditions holds only for types 0 to 7; a type 8
// would need a wider mask here.
constexpr unsigned kAll = 0xFF;

// Turns a list of types into a bit mask: Only({1, 4}) is 2 + 16 = 18. The values are shift counts
// and must stay below 32.
constexpr unsigned Only(std::initializer_list<int> values) {
    unsigned mask = 0;
    for (int value : values)
        mask |= 1u << value;
    return mask;
}

// Any ignores the box, Yes needs it ticked and No needs it clear.
enum class Hidden { Any, Yes, No }; // the "Hid Password" box

// One way of writing a field. The first template whose conditions hold is used; a field
// none holds for has no template.
struct Template {
    // The number is not unique: a field written in several ways has several rows, told apart by
    // the conditions below.
    int field;
    std::string_view opening;
    const Value* value = nullptr; // none: a selection list
    // Read only when value is null; rows with a value leave it at its default.
    OptionList list = {};
    unsigned protocols = kAll; // bit n: protocol type n
    unsigned webTypes = kAll;  // bit n: web type n
    Hidden hidden = Hidden::Any;
};

// Order matters among rows of the same field: the narrower ones come first and the last has no
// conditions, so it catches the rest. For field 37, protocol 2 gets a domain box and other
// protocols a pin box, each with its password form ahead of the plain one. The opening of a
// selection list has to end right after the value of option 0 and a space, because BuildElement
// puts that option's placeholder at the end of the opening.
const Template kTemplates[] = {
    {0, "<INPUT name=ip value=", &kV15},
    {1, "<INPUT name=service ", &kServiceCheckBox, {}, Only({1}), Only({1})},
    {1, "<INPUT name=service ", &kCheckBox},
    {2, "<SELECT name=ringtype size=1><OPTION value=0 ", nullptr, OptionList::RingType},
    {3, "<INPUT name=phonenumber value=", &kQ16},
    {4, "<INPUT name=subnetmask value=", &kV15},
    {5, "<INPUT name=router value=", &kV15},
    {6, "<SELECT name=iptype onChange=change_value() size=1><OPTION value=0 ", nullptr,
     OptionList::IpType, kAll, Only({1, 4})},
    {6, "<SELECT name=iptype onChange=selchange_iptype() size=1><OPTION value=0 ", nullptr,
     OptionList::IpType},
    {7, "<INPUT name=handsetin value=", &kV2},
    {8, "<INPUT name=handsetout value=", &kV2},
    {9, "<INPUT name=agc ", &kCheckBox},
    {10, "<INPUT name=dns value=", &kV15},
    {12, "<INPUT name=answer value=", &kV2},
    {13, "<SELECT name=localtype size=1><OPTION value=0 ", nullptr, OptionList::LocalType},
    {14, "<INPUT name=speakerout value=", &kV2},
    {15, "<INPUT name=dtmfpayload value=", &kV3},
    {16, "<INPUT name=audioframes value=", &kV2},
    {17, "<INPUT name=q931port value=", &kV5},
    {18, "<INPUT name=vad ", &kCheckBox},
    {19, "<INPUT name=6.3k ", &kCheckBox},
    {20, "<INPUT name=speakerin value=", &kV2},
    {21, "<INPUT name=nataddr value=", &kQ32},
    {22, "<SELECT name=nattraversal size=1><OPTION value=0 ", nullptr, OptionList::NatTraversal},
    // A "faststart" box of the pages is written as the outbound proxy switch.
    {23, "<INPUT name=outboundproxy ", &kCheckBox},
    {24, "<SELECT name=dtmf size=1><OPTION value=0 ", nullptr, OptionList::Dtmf},
    {25, "<INPUT name=password type=password value=", &kQ16, {}, kAll, kAll, Hidden::Yes},
    {25, "<INPUT name=password value=", &kQ16},
    {26, "<INPUT name=iddcode value=", &kQ4},
    {27, "<INPUT name=iddprefix value=", &kQ4},
    {28, "<SELECT name=dialplan size=1><OPTION value=0 ", nullptr, OptionList::DialPlan},
    {29, "<INPUT name=dddcode value=", &kQ4},
    {30, "<INPUT name=dddprefix value=", &kQ3},
    {32, "<SELECT name=innerline size=1><OPTION value=0 ", nullptr, OptionList::InnerLine},
    {33, "<INPUT name=dualmodeprefix value=", &kQ2},
    {34, "<INPUT name=innerlineprefix value=", &kQ2},
    {35, "<SELECT name=servicetype size=1><OPTION value=0 ", nullptr, OptionList::ServiceType},
    {36, "<INPUT name=endpointid value=", &kQ32, {}, Only({2})},
    {36, "<INPUT name=account value=", &kQ32},
    {37, "<INPUT name=domain type=password value=", &kQ32, {}, Only({2}), kAll, Hidden::Yes},
    {37, "<INPUT name=domain value=", &kQ32, {}, Only({2})},
    {37, "<INPUT name=pin type=password value=", &kQ32, {}, kAll, kAll, Hidden::Yes},
    {37, "<INPUT name=pin value=", &kQ32},
    {40, "<INPUT name=pppid value=", &kQ40},
    {41, "<INPUT name=ppppin type=password value=", &kQ24, {}, kAll, kAll, Hidden::Yes},
    {41, "<INPUT name=ppppin value=", &kQ24},
    // Protocols without such a setting get the value alone.
    {42, "<INPUT name=domain value=", &kQ32, {}, Only({1})},
    {42, "<INPUT name=serviceid value=", &kQ32, {}, Only({3})},
    {42, "", &kQ32},
    {43, "<INPUT name=rasport value=", &kV5, {}, Only({0})},
    {43, "<INPUT name=registerport value=", &kV5, {}, Only({1, 2, 3})},
    {43, "<INPUT name=localport value=", &kV5, {}, Only({4})},
    {43, "", &kV5},
    {44, "<INPUT name=h245port value=", &kV5},
    {45, "<INPUT name=rtpport value=", &kV5, {}, Only({0, 1, 2, 6})},
    {45, "<INPUT name=voiceport value=", &kV5, {}, Only({3, 5})},
    {45, "", &kV5},
    {46, "<INPUT name=aec ", &kCheckBox},
    {49, "<SELECT name=debug size=1><OPTION value=0 ", nullptr, OptionList::Debug},
    {50, "<INPUT name=digitmap ", &kCheckBox},
    {51, "<INPUT name=superpassword type=password value=", &kQ16, {}, kAll, kAll, Hidden::Yes},
    {51, "<INPUT name=superpassword value=", &kQ16},
    {52, "<INPUT name=dialnumber value=", &kQ16},
    {53, "<INPUT name=sipproxy value=", &kQ32, {}, Only({1})},
    {53, "<INPUT name=caaddr value=", &kQ32, {}, Only({2})},
    {53, "<INPUT name=serviceaddr value=", &kQ32},
    {54, "<INPUT name=upgradeaddr value=", &kQ32},
    {58, "<INPUT name=mac value=", &kMac},
    {59, "<INPUT name=fwdalways ", &kCheckBox},
    {60, "<INPUT name=fwdbusy ", &kCheckBox},
    {61, "<INPUT name=fwdnoanswer ", &kCheckBox},
    {62, "<INPUT name=fwdpoweroff ", &kCheckBox},
    {63, "<INPUT name=fwdnumber value=", &kQ24s},
    {64, "<INPUT name=dns2 value=", &kV15},
    {65, "<INPUT name=tos value=", &kV3},
    {66, "<SELECT name=timezone size=1><OPTION value=0 ", nullptr, OptionList::TimeZone},
    {67, "<INPUT name=sntpip value=", &kSntpIp},
    {68, "<INPUT name=daylight ", &kCheckBox},
    {69, "<INPUT name=registerttl value=", &kV5},
    {70, "<INPUT name=natttl value=", &kV5},
    {71, "<INPUT name=callwaiting ", &kCheckBox},
    {72, "<INPUT name=jittersize value=", &kV2},
    {73, "<SELECT name=codec1 size=1><OPTION value=0 ", nullptr, OptionList::Codec},
    {74, "<SELECT name=codec2 size=1><OPTION value=0 ", nullptr, OptionList::Codec},
    {75, "<SELECT name=codec3 size=1><OPTION value=0 ", nullptr, OptionList::Codec},
    {76, "<SELECT name=codec4 size=1><OPTION value=0 ", nullptr, OptionList::Codec},
    {77, "<SELECT name=codec5 size=1><OPTION value=0 ", nullptr, OptionList::Codec},
    {78, "<SELECT name=dualmode size=1><OPTION value=0 ", nullptr, OptionList::DualMode},
    {79, "<SELECT name=upgradetype size=1><OPTION value=0 ", nullptr, OptionList::UpgradeType},
    {80, "<SELECT name=codec6 size=1><OPTION value=0 ", nullptr, OptionList::Codec},
    {81, "<INPUT name=prack ", &kCheckBox},
    {82, "<INPUT name=ilbcpayload value=", &kV3},
    {83, "<INPUT name=remotedialplan ", &kCheckBox},
    {84, "<INPUT name=vlan ", &kCheckBox},
    {85, "<INPUT name=vlanid value=", &kV5},
};

// All three conditions must hold. The protocol and web types are used as shift counts, so they
// must not be negative or reach 32.
bool Holds(const Template& entry, const HttpPageStyle& style) {
    // For a row marked Yes the inner comparison is true, so it holds when hidePassword is true;
    // for No it is false and the sense turns round.
    const bool hiddenHolds =
        entry.hidden == Hidden::Any || (entry.hidden == Hidden::Yes) == style.hidePassword;
    return (entry.protocols & (1u << style.protocolType)) &&
           (entry.webTypes & (1u << style.webType)) && hiddenHolds;
}

// Returns a pointer into the static table, valid for the whole run, or null. Field 45 with
// protocol 5 fails the rtpport row and stops at voiceport; with protocol 4 it fails both and
// reaches the row with the empty opening.
const Template* FindTemplate(int field, const HttpPageStyle& style) {
    for (const Template& entry : kTemplates)
        if (entry.field == field && Holds(entry, style))
            return &entry;
    return nullptr;
}

// Index 7 gives the name n007 for a name field and p007 for a number field. The zero padding keeps
// the name 4 characters long, which kPhoneBookAt relies on.
std::string PhoneBookEntry(int field, int index) {
    char name[16];
    std::snprintf(name, sizeof name, "%c%03d", field == kPhoneBookNameField ? 'n' : 'p', index);
    return std::string("<INPUT name=") + name + " value=\"xxxxxxxxxxxxxxxx\" size=16 maxlength=16>";
}

} // namespace

std::string BuildElement(int field, std::size_t startOffset, const HttpPageStyle& style,
                         int phoneBookIndex, HttpInfoTable& info) {
    // The title and the phone book are handled before the lookup because their markup and offsets
    // are constants, and a phone book name also needs the index.
    if (field == kTitleField) {
        AddPlaceholder(info, field, startOffset + kTitleAt, kTitleLength);
        return std::string(kTitle);
    }
    if (field == kPhoneBookNameField || field == kPhoneBookNumberField) {
        AddPlaceholder(info, field, startOffset + kPhoneBookAt, kPhoneBookLength);
        return PhoneBookEntry(field, phoneBookIndex);
    }
    const Template* entry = FindTemplate(field, style);
    // Returns before anything is recorded, so info has no placeholder for an element that is not
    // in the page.
    if (!entry)
        return {};
    std::string text(entry->opening);
    if (entry->value) {
        // At this point text holds only the opening, so its size is where the value text will
        // start. Field 3 has an opening of 30 characters; with startOffset 100 and skip 1 its
        // placeholder is at 131, past the quote. Appending the value first would shift the record.
        AddPlaceholder(info, field, startOffset + text.size() + entry->value->skip,
                       entry->value->length);
        text += entry->value->text;
        return text;
    }
    // Option 0's placeholder starts where the opening ends. Its blanks are not there yet; either
    // branch below appends them first.
    AddPlaceholder(info, field, startOffset + text.size(), kOptionPlaceholder);
    const std::vector<std::string_view> options =
        OptionTexts(entry->list, style.protocolType, style.language);
    // A list without options for this protocol still holds option 0's placeholder, as an
    // empty option: the phone writes the setting into those 8 bytes, which must be the
    // element's own, not whatever follows it in the page (or lies past its end).
    if (options.empty())
        text += std::string(kOptionPlaceholder, ' ') + "></OPTION></SELECT>";
    else
        BuildOptions(field, text, startOffset, options, info);
    return text;
}

// The options must not be empty, as the last one is read without a check; BuildElement handles the
// empty list itself. The text must be the whole element from startOffset on, since its size serves
// as the offset within the element.
void BuildOptions(int field, std::string& text, std::size_t startOffset,
                  std::span<const std::string_view> options, HttpInfoTable& info) {
    const std::string blanks(kOptionPlaceholder, ' ');
    // Each pass finishes option k and opens option k + 1. Three options take two passes, which
    // record options 1 and 2, and the lines after the loop finish option 2. Writing k + 1 on the
    // left avoids the unsigned wrap of size() - 1.
    for (std::size_t k = 0; k + 1 < options.size(); ++k) {
        text += blanks + ">";
        text += options[k];
        text += "</OPTION><OPTION value=" + std::to_string(k + 1) + " ";
        // Recorded before the next pass adds the blanks, so the offset is that of the first blank.
        // It is taken from the size and not from a fixed step, as option texts and numbers differ
        // in length: option 10 has one digit more than option 9.
        AddPlaceholder(info, field, startOffset + text.size(), kOptionPlaceholder);
    }
    text += blanks + ">";
    text += options.back();
    text += "</OPTION></SELECT>";
}
