// The settings record, 512 bytes: one row per profile key (and per text-only byte), in
// record order. The loader, the builder, the text writer and the text reader all work
// from these rows.
#include "settings/SettingsRecord.h"

#include <stdexcept>
#include <vector>

namespace {

constexpr std::int64_t Ip(std::int64_t a, std::int64_t b, std::int64_t c, std::int64_t d) {
    return a << 24 | b << 16 | c << 8 | d;
}

// The builder default of "SntpIP": time-a-g.nist.gov, a public time server of NIST.
constexpr std::int64_t kDefaultSntpServer = Ip(129, 6, 15, 28);

constexpr std::uint8_t H323 = kProtocolH323, SIP = kProtocolSip, MGCP = kProtocolMgcp,
                       N2P = kProtocolNet2Phone, IAX2 = kProtocolIax2, WP = kProtocolWp,
                       EPN = kProtocolEpn;

using enum FieldKind;

// Text keys of ports, flags, texts and addresses have no number limit.
constexpr std::uint8_t kNoLimit = 0;

// Builds one row, so that the table reads as offset, size, key, kind, then what applies.
class Row {
public:
    constexpr Row(std::uint16_t offset, std::uint8_t size, std::string_view profileKey,
                  FieldKind kind, std::int64_t number = 0)
        : m_field{offset, size, profileKey, kind, number} {}
    // A bit of a flag byte.
    constexpr Row(std::uint16_t offset, std::string_view profileKey, std::uint8_t mask)
        : m_field{offset, 1, profileKey, FlagBit} {
        m_field.mask = mask;
    }

    constexpr Row Default(std::string_view text) const {
        Row row = *this;
        row.m_field.text = text;
        return row;
    }
    constexpr Row Choices(std::uint8_t n) const {
        Row row = *this;
        row.m_field.choices.fill(n);
        return row;
    }
    // The number of choices under H.323, SIP, MGCP, Net2Phone, IAX2, WP, EPN and others.
    constexpr Row Choices(std::array<std::uint8_t, kProtocolSlots> byProtocol) const {
        Row row = *this;
        row.m_field.choices = byProtocol;
        return row;
    }
    constexpr Row LoadUnder(ProtocolSet protocols) const {
        Row row = *this;
        row.m_field.loadUnder = protocols;
        return row;
    }
    constexpr Row Key(std::string_view name, std::uint8_t limit = 0,
                      ProtocolSet under = kAnyProtocol) const {
        Row row = *this;
        for (TextKey& key : row.m_field.textKeys)
            if (key.name.empty()) {
                key = {name, under, limit};
                return row;
            }
        throw std::logic_error("too many text keys for one field");
    }

    constexpr operator RecordField() const { return m_field; }

private:
    RecordField m_field;
};

constexpr RecordField kFields[] = {
    Row(0, 1, "Mac1", MacByte).Default("0x02"),
    Row(1, 1, "Mac2", MacByte).Default("0x5a"),
    Row(2, 1, "Mac3", MacByte).Default("0xc3"),
    Row(3, 1, "Mac4", MacByte).Default("0x00"),
    Row(4, 1, "Mac5", MacByte).Default("0x00"),
    Row(5, 1, "Mac6", MacByte).Default("0x00"),
    Row(6, 4, "LocalIP", Address, Ip(192, 168, 1, 100)),
    Row(10, 1, "VlanEnable", YesNo),
    Row(11, 2, "VlanID", Word),
    Row(14, 1, "UseService", YesNo).Key("service", 2),
    Row(15, 1, "RingType", Byte).Key("ringtype", 4),
    Row(16, 16, "PhoneNumber", Text).Default("100").Key("phonenumber"),
    Row(32, 4, "SubnetMask", Address, Ip(255, 255, 255, 0)),
    Row(36, 4, "RouterIP", Address, Ip(192, 168, 1, 1)),
    Row(40, 1, "IPType", Byte),
    Row(41, 1, "MicVol", Byte, 10).Key("handsetin", 15),
    Row(42, 1, "SpkVol", Byte, 20).Key("handsetout", 31),
    Row(43, "UseHighRate", 0x10).Key("6.3k"),
    Row(43, "UseVAD", 0x20).Key("vad"),
    Row(43, "UseAGC", 0x40).Key("agc"),
    Row(43, "UseAEC", 0x80).Key("aec"),
    Row(44, 4, "DnsIP", Address, Ip(192, 168, 1, 1)),
    Row(48, 1, "JitterSize", Byte).Key("jittersize", 33),
    Row(49, 1, "RingTimeout", Byte, 5).Key("answer", 61),
    Row(50, 1, "LocalAlias", Choice, 1)
        .Choices({6, 0, 2, 0, 0, 0, 0, 0})
        .Key("localtype", 6, Under({H323}))
        .Key("localtype", 2, Under({MGCP})),
    Row(51, 1, "RingVol", Byte, 31).Key("speakerout", 31),
    Row(52, 1, "SpeakerIn", Byte, 15).Key("speakerin", 15),
    Row(53, 1, "G7231Frames", Byte, 1).Key("audioframes", 8),
    Row(54, 2, "Q931Port", Word, 1720).Key("q931port", kNoLimit, Under({H323})),
    Row(58, 1, "DtmfPayloadType", Byte).Key("dtmfpayload", 255, Under({SIP, MGCP})),
    Row(59, 4, "DnsIP2", Address),
    Row(63, 1, "NatTraversal", Choice)
        .Choices({6, 3, 2, 0, 0, 0, 0, 0})
        .Key("nattraversal", 6, Under({H323}))
        .Key("nattraversal", 3, Under({SIP}))
        .Key("nattraversal", 2, Under({MGCP})),
    // The outbound proxy bit is kept under the profile key "UseFaststart".
    Row(70, "UseFaststart", 0x80)
        .LoadUnder(Under({SIP}))
        .Key("outboundproxy", kNoLimit, Under({SIP})),
    Row(70, "SipPrack", 0x40).LoadUnder(Under({SIP})).Key("prack", kNoLimit, Under({SIP})),
    Row(70, "RemoteDialplan", 0x20)
        .LoadUnder(Under({IAX2}))
        .Key("remotedialplan", kNoLimit, Under({IAX2})),
    Row(71, 1, "DTMFType", Choice)
        .Choices({3, 3, 2, 3, 2, 2, 2, 2})
        .Key("dtmf", 3, Under({H323, SIP, N2P}))
        .Key("dtmf", 2, Under({MGCP, IAX2, WP, EPN})),
    // The builder defaults of both passwords come from the shipped defaults file.
    Row(72, 16, "Password", Text).Key("password"),
    Row(88, 4, "IDDCode", Text).Default("00").Key("iddcode"),
    Row(92, 4, "IDDPrefix", Text).Default("86").Key("iddprefix"),
    Row(96, 4, "DDDCode", Text).Default("0").Key("dddcode"),
    Row(100, 3, "DDDPrefix", Text).Default("10").Key("dddprefix"),
    Row(103, 1, "UseDialPlan", Choice).Choices(5).Key("dialplan", 5),
    Row(104, 1, "InnerLine", Choice).Choices(3).Key("innerline", 3),
    Row(105, 2, "DualModePrefix", Text).Default("0").Key("dualmodeprefix"),
    Row(107, 2, "InnerLinePrefix", Text).Default("0").Key("innerlineprefix"),
    Row(109, 1, "ServiceType", Choice)
        .Choices({22, 20, 8, 0, 0, 0, 0, 0})
        .Key("servicetype", 22, Under({H323}))
        .Key("servicetype", 20, Under({SIP}))
        .Key("servicetype", 8, Under({MGCP})),
    Row(110, 32, "Pin", Text).Key("pin").Key("domain", kNoLimit, Under({MGCP})),
    Row(142, 32, "Account", Text).Key("account").Key("endpointid", kNoLimit, Under({MGCP})),
    Row(176, 40, "PPPoEID", Text).Key("pppid"),
    Row(216, 24, "PPPoEPin", Text),
    Row(240, 2, "RasPort", Word, 1720)
        .Key("rasport", kNoLimit, Under({H323}))
        .Key("registerport")
        .Key("localport", kNoLimit, Under({IAX2})),
    Row(242, 2, "H245Port", Word, 1722).Key("h245port", kNoLimit, Under({H323})),
    Row(244, 2, "RtpPort", Word, 1722)
        .Key("rtpport", kNoLimit, Under({H323, SIP, MGCP, EPN}))
        .Key("voiceport", kNoLimit, Under({N2P, WP})),
    Row(246, 2, "RegisterTTL", Word).Key("registerttl"),
    Row(248, 2, "NatTTL", Word).Key("natttl"),
    Row(250, 1, "NetworkRetry", Byte, 60),
    Row(254, 1, "Output", Byte).Key("debug", 5),
    Row(255, 1, "UseDigitMap", YesNo, 1).Key("digitmap", 2),
    Row(258, 1, "", Protocol).Key("protocol", static_cast<std::uint8_t>(kProtocolCount)),
    Row(264, 1, "", Byte).Key("deviceattr", 255),
    Row(288, 1, "Codec1", Choice, 0).Choices(7).Key("codec1", 7),
    Row(289, 1, "Codec2", Choice, 1).Choices(7).Key("codec2", 7),
    Row(290, 1, "Codec3", Choice, 2).Choices(7).Key("codec3", 7),
    Row(291, 1, "Codec4", Choice, 3).Choices(7).Key("codec4", 7),
    Row(292, 1, "Codec5", Choice, 4).Choices(7).Key("codec5", 7),
    Row(293, 1, "Codec6", Choice, 5).Choices(7).Key("codec6", 7),
    Row(303, 1, "IlbcPayload", Byte).Key("ilbcpayload", 255),
    Row(304, 16, "SuperPassword", Text).Key("superpassword"),
    Row(320, 24, "ForwardNumber", Text).Key("fwdnumber"),
    Row(344, "FwdAlways", 0x10).Key("fwdalways"),
    Row(344, "FwdBusy", 0x20).Key("fwdbusy"),
    Row(344, "FwdNoanswer", 0x40).Key("fwdnoanswer"),
    Row(344, "FwdPoweroff", 0x80).Key("fwdpoweroff"),
    Row(344, "CallWaiting", 0x01).Key("callwaiting"),
    Row(350, 1, "Tos", Byte).Key("tos", 255),
    Row(351, 1, "DualMode", Choice).Choices(3).Key("dualmode", 3),
    Row(353, 1, "UpgradeType", Choice).Choices(6).Key("upgradetype", 6),
    // The time zone comes before the daylight bit: the builder starts byte 354 from it.
    Row(354, 1, "TimeZone", TimeZone).Key("timezone", 76),
    Row(354, "UseDaylight", 0x80).Key("daylight"),
    Row(355, 4, "SntpIP", Address, kDefaultSntpServer).Key("sntpip"),
    Row(368, 16, "DialNumber", Text).Key("dialnumber"),
    Row(384, 32, "ServiceID", Text)
        .Key("domain", kNoLimit, Under({SIP}))
        .Key("serviceid", kNoLimit, Under({N2P})),
    Row(416, 32, "ServiceDns", Text)
        .Key("serviceaddr")
        .Key("sipproxy", kNoLimit, Under({SIP}))
        .Key("caaddr", kNoLimit, Under({MGCP})),
    Row(448, 32, "UpgradeAddr", Text).Key("upgradeaddr"),
    Row(480, 32, "NatAddr", Text).Key("nataddr"),
};

static_assert([] {
    for (const RecordField& field : kFields)
        if (field.offset + field.size > kSettingsRecordSize)
            return false;
    return true;
}());

} // namespace

std::span<const RecordField> RecordFields() {
    return kFields;
}

namespace {

// The keys of each name in table order, in an open-addressed table of twice as many slots
// as names or more (a power of two): a lookup hashes the short name with an inlined
// multiply-add, picks the slot by the top bits of one multiplication and compares names
// only of slots with the same hash.
class TextKeyIndex {
public:
    TextKeyIndex() {
        std::size_t names = 0;
        for (const RecordField& field : kFields)
            names += field.textKeys.size();
        while ((std::size_t{1} << m_bits) < 2 * names)
            ++m_bits;
        m_slots.resize(std::size_t{1} << m_bits);
        for (const RecordField& field : kFields)
            for (const TextKey& key : field.textKeys)
                if (!key.name.empty())
                    SlotOf(key.name).keys.push_back({&field, &key});
    }

    const std::vector<TextKeyField>* Find(std::string_view name) const {
        const std::size_t hash = Hash(name);
        for (std::size_t i = Start(hash);; i = (i + 1) & Mask()) {
            const Slot& slot = m_slots[i];
            if (slot.keys.empty())
                return nullptr;
            if (slot.hash == hash && slot.name == name)
                return &slot.keys;
        }
    }

private:
    struct Slot {
        std::size_t hash = 0;
        std::string_view name;
        std::vector<TextKeyField> keys; // empty: a free slot
    };

    static std::size_t Hash(std::string_view name) {
        std::size_t hash = name.size();
        for (unsigned char c : name)
            hash = hash * 131 + c;
        return hash;
    }
    std::size_t Start(std::size_t hash) const {
        return static_cast<std::size_t>((hash * 0x9E3779B97F4A7C15ull) >> (64 - m_bits));
    }
    std::size_t Mask() const { return m_slots.size() - 1; }

    // The slot of name, taken when it is new.
    Slot& SlotOf(std::string_view name) {
        const std::size_t hash = Hash(name);
        for (std::size_t i = Start(hash);; i = (i + 1) & Mask()) {
            Slot& slot = m_slots[i];
            if (slot.keys.empty()) {
                slot.hash = hash;
                slot.name = name;
                return slot;
            }
            if (slot.hash == hash && slot.name == name)
                return slot;
        }
    }

    int m_bits = 1;
    std::vector<Slot> m_slots;
};

} // namespace

TextKeyField FindTextKey(std::string_view name, ProtocolSet protocols) {
    // The reader looks up every line of a settings file; a scan of the whole table per line
    // made large files slow. Each name maps to its keys in table order, so the first key
    // whose protocols meet the set is still the one found.
    static const TextKeyIndex keysByName;
    if (const std::vector<TextKeyField>* keys = keysByName.Find(name))
        for (const TextKeyField& candidate : *keys)
            if (candidate.key->under & protocols)
                return candidate;
    return {nullptr, nullptr};
}
