/*
 * Maps a form element to the number of the setting it shows. LookupField cuts the name attribute
 * out of the element's text, tries it as a phone book entry and then hands it to FindFieldName,
 * which searches a fixed table. A default FieldLookup means the element names no known setting,
 * which is not an error.
 */
#include "web/HttpFieldNames.h"

#include "settings/LeadingDecimal.h"

namespace {

// Ids 55 to 57 have no row: they are kTitleField and the two phone book fields, so FindFieldName
// never returns them.
struct FieldName {
    std::string_view name;
    int field;
};

// No name has id 11, 31, 39 or 48; remotealias (38) and firmware (47) are recognised but
// write nothing.
constexpr FieldName kFieldNames[] = {
    {"ip", 0},
    {"service", 1},
    {"ringtype", 2},
    {"phonenumber", 3},
    {"subnetmask", 4},
    {"router", 5},
    {"iptype", 6},
    {"handsetin", 7},
    {"handsetout", 8},
    {"agc", 9},
    {"dns", 10},
    {"answer", 12},
    {"localtype", 13},
    {"speakerout", 14},
    {"dtmfpayload", 15},
    {"audioframes", 16},
    {"q931port", 17},
    {"vad", 18},
    {"6.3k", 19},
    {"speakerin", 20},
    {"nataddr", 21},
    {"nattraversal", 22},
    {"faststart", 23},
    {"dtmf", 24},
    {"password", 25},
    {"iddcode", 26},
    {"iddprefix", 27},
    {"dialplan", 28},
    {"dddcode", 29},
    {"dddprefix", 30},
    {"innerline", 32},
    {"dualmodeprefix", 33},
    {"innerlineprefix", 34},
    {"servicetype", 35},
    {"account", 36},
    {"pin", 37},
    {"remotealias", 38},
    {"pppid", 40},
    {"ppppin", 41},
    {"serviceid", 42},
    {"registerport", 43},
    {"h245port", 44},
    {"rtpport", 45},
    {"aec", 46},
    {"firmware", 47},
    {"debug", 49},
    {"digitmap", 50},
    {"superpassword", 51},
    {"dialnumber", 52},
    {"serviceaddr", 53},
    {"upgradeaddr", 54},
    {"mac", 58},
    {"fwdalways", 59},
    {"fwdbusy", 60},
    {"fwdnoanswer", 61},
    {"fwdpoweroff", 62},
    {"fwdnumber", 63},
    {"dns2", 64},
    {"tos", 65},
    {"timezone", 66},
    {"sntpip", 67},
    {"daylight", 68},
    {"registerttl", 69},
    {"natttl", 70},
    {"callwaiting", 71},
    {"jittersize", 72},
    {"codec1", 73},
    {"codec2", 74},
    {"codec3", 75},
    {"codec4", 76},
    {"codec5", 77},
    {"dualmode", 78},
    {"upgradetype", 79},
    {"codec6", 80},
    {"prack", 81},
    {"ilbcpayload", 82},
    {"remotedialplan", 83},
    {"vlan", 84},
    {"vlanid", 85},
};

} // namespace

int FindFieldName(std::string_view name) {
    for (const FieldName& entry : kFieldNames)
        if (entry.name == name)
            return entry.field;
    return -1;
}

FieldLookup LookupField(std::string_view element) {
    std::size_t at = element.find("name=");
    if (at == std::string_view::npos)
        at = element.find("NAME=");
    if (at == std::string_view::npos)
        return {};
    std::string_view name = element.substr(at + 5);
    // The name ends at the first blank or '>', or at the end of the text if neither follows. From
    // name="ip" size=15> this leaves "ip" with its quotes.
    name = name.substr(0, name.find_first_of(" >"));
    if (name.empty())
        return {FieldLookup::FormatError};
    // Quotes are removed only as a pair. The empty check comes before this, so name="" is not a
    // format error: it becomes an empty name, which the table does not hold.
    if (name.size() >= 2 && name.front() == '"' && name.back() == '"')
        name = name.substr(1, name.size() - 2);

    // Phone book entries: n or p and a three-digit entry number.
    if (name.size() == 4 && (name[0] == 'n' || name[0] == 'p')) {
        // With number 12, n012 gives field 56 and index 12, and p012 gives field 57. A number of 0
        // is no entry, and the name goes on to the table search.
        const long long number = LeadingDecimal(name.substr(1));
        if (number != 0)
            return {FieldLookup::Recognised,
                    name[0] == 'n' ? kPhoneBookNameField : kPhoneBookNumberField,
                    static_cast<int>(number)};
    }
    const int field = FindFieldName(name);
    if (field < 0)
        return {};
    return {FieldLookup::Recognised, field};
}
