// The phone's settings area and its settings record, described by one table from which
// the image loader and builder and the text writer and reader all work.
#pragma once

#include "settings/Protocols.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr std::size_t kSettingsAreaSize = 4096;
inline constexpr std::size_t kSettingsRecordSize = 512;

using SettingsArea = std::array<std::uint8_t, kSettingsAreaSize>;
using SettingsRecord = std::array<std::uint8_t, kSettingsRecordSize>;

inline constexpr std::size_t kProtocolOffset = 258;
inline constexpr std::size_t kDeviceAttrOffset = 264;
inline constexpr std::uint8_t kDeviceHasSpeaker = 0x01; // ring and speaker settings
inline constexpr std::uint8_t kDeviceIsGateway = 0x02;  // dual-mode settings

// The profile section every field of the record is kept under.
inline constexpr std::string_view kPhoneSettingsSection = "PhoneSettings";

// The record bytes that pack several flags; the builder starts each from its current
// value (see CSettingsImage).
inline constexpr std::array<std::size_t, 4> kFlagByteOffsets = {43, 70, 344, 354};

enum class FieldKind : std::uint8_t {
    MacByte,  // one byte of the MAC address; profile text "0x%02x"
    Address,  // IPv4 in dotted order; profile: one integer, first byte most significant
    YesNo,    // loads as 1 when the byte is 1, otherwise 0
    Choice,   // list index; loads clamped to the number of choices of the protocol
    Byte,     // loads unchanged
    Word,     // 16 bits, big-endian
    FlagBit,  // the bit mask of a flag byte
    TimeZone, // bits 0 to 6 of its byte
    Text,     // fixed width, padded with zero bytes
    Protocol, // the protocol type byte (no profile key)
};

// A key of the settings text file. The reader accepts it only under the protocols in
// `under`; limit is the reader's bound for numbers (valid values are 0 to limit - 1).
struct TextKey {
    std::string_view name;
    ProtocolSet under = kAnyProtocol;
    std::uint8_t limit = 0;
};

struct RecordField {
    std::uint16_t offset;
    std::uint8_t size;           // bytes of the field (Text: its width)
    std::string_view profileKey; // empty: a byte only the text file carries
    FieldKind kind;
    std::int64_t number = 0;    // builder default of an integer key
    std::string_view text = {}; // builder default of a text key
    std::uint8_t mask = 0;      // FlagBit: the bit
    // Choice: the number of choices under each protocol slot; 0: not loaded under it.
    std::array<std::uint8_t, kProtocolSlots> choices = {};
    // Other kinds: the protocols under which the loader writes the key.
    ProtocolSet loadUnder = kAnyProtocol;
    std::array<TextKey, 3> textKeys = {};
};

std::span<const RecordField> RecordFields();

struct TextKeyField {
    const RecordField* field;
    const TextKey* key;
};
// The first text key called name whose protocols meet the set; field null when none does.
TextKeyField FindTextKey(std::string_view name, ProtocolSet protocols);
