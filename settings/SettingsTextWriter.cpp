/*
 * Turns a binary settings record into text, one "name = value" line for each key, between a
 * "[SETTING]" line and an "[END]" line. WriteSettingsText takes the protocol and device attribute
 * bytes from the record and chooses the lines by them: first the common keys whose condition
 * holds, then the list of the record's protocol. AddLine looks up the field behind a key and
 * ValueText formats that field's bytes. The tables fix the order of the lines but hold no offsets;
 * those come from FindTextKey.
 */
#include "settings/RecordBytes.h"
#include "settings/SettingsText.h"

#include <array>

namespace {

// The condition for writing a common key, tested by Holds against the record's protocol and device
// attribute bytes. HasSpeaker and IsDualMode exclude each other, so a record never gets both the
// speaker keys and the dual mode keys.
enum class WrittenWhen { Always, KnownProtocol, HasSpeaker, IsDualMode, NotMgcp };

struct CommonKey {
    std::string_view name;
    // An entry that gives only a name, such as "vad", is written for every record.
    WrittenWhen when = WrittenWhen::Always;
};

using enum WrittenWhen;

// The keys every record is written with, in the file's order.
constexpr CommonKey kCommonKeys[] = {
    {"protocol", KnownProtocol},
    {"deviceattr"},
    {"pppid"},
    {"codec1"},
    {"codec2"},
    {"codec3"},
    {"codec4"},
    {"codec5"},
    {"codec6"},
    {"6.3k"},
    {"vad"},
    {"agc"},
    {"aec"},
    {"ilbcpayload"},
    {"audioframes"},
    {"jittersize"},
    {"handsetin"},
    {"handsetout"},
    {"speakerin", HasSpeaker},
    {"speakerout", HasSpeaker},
    {"ringtype", HasSpeaker},
    {"dualmode", IsDualMode},
    {"dualmodeprefix", IsDualMode},
    {"dialplan", NotMgcp},
    {"dialnumber", NotMgcp},
    {"dddcode", NotMgcp},
    {"dddprefix", NotMgcp},
    {"iddcode", NotMgcp},
    {"iddprefix", NotMgcp},
    {"innerline", NotMgcp},
    {"innerlineprefix", NotMgcp},
    {"digitmap", NotMgcp},
    {"fwdnumber", NotMgcp},
    {"fwdalways", NotMgcp},
    {"fwdbusy", NotMgcp},
    {"fwdnoanswer", NotMgcp},
    {"fwdpoweroff", NotMgcp},
    {"callwaiting", NotMgcp},
    {"answer", NotMgcp},
    {"superpassword"},
    {"password"},
    {"debug"},
    {"upgradetype"},
    {"upgradeaddr"},
    {"sntpip"},
    {"timezone"},
    {"daylight"},
    {"registerttl"},
    {"dtmf"},
};

// Then the keys of the record's protocol, in order; none for other protocol values.
using KeyList = std::span<const std::string_view>;
constexpr std::string_view kH323Keys[] = {"service", "servicetype", "serviceaddr", "nattraversal",
                                          "nataddr", "natttl",      "phonenumber", "account",
                                          "pin",     "rasport",     "q931port",    "h245port",
                                          "rtpport", "tos",         "localtype"};
constexpr std::string_view kSipKeys[] = {
    "service", "servicetype",   "sipproxy", "domain",     "nattraversal", "nataddr",
    "natttl",  "phonenumber",   "account",  "pin",        "registerport", "rtpport",
    "tos",     "outboundproxy", "prack",    "dtmfpayload"};
constexpr std::string_view kMgcpKeys[] = {
    "servicetype", "caaddr",     "nattraversal", "nataddr",      "natttl",
    "phonenumber", "endpointid", "domain",       "registerport", "rtpport",
    "tos",         "localtype",  "dtmfpayload"};
constexpr std::string_view kNet2PhoneKeys[] = {"serviceaddr", "serviceid",    "account",
                                               "pin",         "registerport", "voiceport"};
constexpr std::string_view kIax2Keys[] = {"service", "serviceaddr", "phonenumber",   "account",
                                          "pin",     "localport",   "remotedialplan"};
constexpr std::string_view kWpKeys[] = {"serviceaddr", "phonenumber", "account", "pin",
                                        "voiceport"};
constexpr std::string_view kEpnKeys[] = {"serviceaddr", "phonenumber", "account",
                                         "pin",         "rtpport",     "tos"};
// Indexed by the protocol byte, so the order here must follow the protocol numbers: byte 0 takes
// kH323Keys, byte 1 takes kSipKeys. The entries are spans over the arrays above and copy nothing.
constexpr std::array<KeyList, kProtocolCount> kProtocolKeys = {
    kH323Keys, kSipKeys, kMgcpKeys, kNet2PhoneKeys, kIax2Keys, kWpKeys, kEpnKeys};

bool Holds(WrittenWhen when, std::uint8_t protocol, std::uint8_t deviceAttr) {
    switch (when) {
    case Always:
        return true;
    case KnownProtocol:
        return protocol < kProtocolCount;
    case HasSpeaker:
        return deviceAttr & kDeviceHasSpeaker;
    case IsDualMode:
        // A gateway that also has the speaker bit counts as a speaker phone here and gets no dual
        // mode lines.
        return !(deviceAttr & kDeviceHasSpeaker) && (deviceAttr & kDeviceIsGateway);
    case NotMgcp:
        // This also holds for a protocol byte of kProtocolCount or more: such a record gets the
        // dial plan and forwarding keys, but no "protocol" line.
        return protocol != kProtocolMgcp;
    }
    return false;
}

std::string ValueText(const RecordField& field, const std::uint8_t* bytes) {
    switch (field.kind) {
    case FieldKind::Protocol:
        return std::string(ProtocolName(bytes[0]));
    case FieldKind::FlagBit:
        // The result is 1 or 0 whatever the mask: 0x0C with mask 0x08 gives "1", not "8".
        return (bytes[0] & field.mask) ? "1" : "0";
    case FieldKind::TimeZone:
        // Only bits 0 to 6 hold the time zone number: a byte of 0x88 gives 8, not 136.
        return std::to_string(bytes[0] & 0x7F);
    case FieldKind::Word:
        return std::to_string(ReadWord(bytes));
    case FieldKind::Text:
        return ReadFixedText(bytes, field.size);
    case FieldKind::Address:
        return std::to_string(bytes[0]) + "." + std::to_string(bytes[1]) + "." +
               std::to_string(bytes[2]) + "." + std::to_string(bytes[3]);
    case FieldKind::MacByte:
    case FieldKind::YesNo:
    case FieldKind::Choice:
    case FieldKind::Byte:
        break;
    }
    // The byte is promoted to int, so it is written as a number from 0 to 255 and not as a
    // character; yes/no and choice fields are written as their number too.
    return std::to_string(bytes[0]);
}

// The field a key names under the protocol: as the reader takes it, or, for a common key
// the reader accepts only under some protocols ("dtmf"), its field under any.
void AddLine(std::string& text, std::string_view name, std::uint8_t protocol,
             std::span<const std::uint8_t, kSettingsRecordSize> record) {
    TextKeyField found = FindTextKey(name, Under({protocol}));
    if (!found.field)
        found = FindTextKey(name, kAnyProtocol);
    text.append(name).append(" = ");
    // The field's offset plus its size must stay within kSettingsRecordSize, because ValueText
    // sees only a pointer and no length of the record.
    text.append(ValueText(*found.field, record.data() + found.field->offset)).append("\n");
}

} // namespace

std::string WriteSettingsText(std::span<const std::uint8_t, kSettingsRecordSize> record) {
    const std::uint8_t protocol = record[kProtocolOffset];
    const std::uint8_t deviceAttr = record[kDeviceAttrOffset];
    std::string text = "[SETTING]\n";
    for (const CommonKey& key : kCommonKeys)
        if (Holds(key.when, protocol, deviceAttr))
            AddLine(text, key.name, protocol, record);
    // The same bound as for the "protocol" line keeps the array index valid; with an unknown
    // protocol the text ends after the common keys.
    if (protocol < kProtocolCount)
        for (std::string_view name : kProtocolKeys[protocol])
            AddLine(text, name, protocol, record);
    return text + "[END]\n";
}
