#include "settings/LeadingDecimal.h"
#include "settings/RecordBytes.h"
#include "settings/SettingsText.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

namespace {

// text without any of the characters Removed. They usually stand only around it, and the
// result is then a part of text; otherwise it is built in scratch. Reading large settings
// files spends its time here, so nothing is copied that need not be.
template <char... Removed>
std::string_view WithoutAny(std::string_view text, std::string& scratch) {
    auto removed = [](char c) { return ((c == Removed) || ...); };
    while (!text.empty() && removed(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && removed(text.back()))
        text.remove_suffix(1);
    if (std::none_of(text.begin(), text.end(), removed))
        return text;
    scratch.clear();
    std::copy_if(text.begin(), text.end(), std::back_inserter(scratch),
                 [&](char c) { return !removed(c); });
    return scratch;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// One or more decimal digits only, and the value below limit.
std::optional<unsigned> LimitedNumber(std::string_view text, unsigned limit) {
    if (text.empty())
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (!IsDigit(c))
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value >= limit)
            return std::nullopt;
    }
    return value;
}

// A port: decimal digits after an optional sign, nothing else, and 0 to 65535. Text that
// is no number ("abc", "1h", nothing) is refused rather than read as 0 or as its leading
// digits.
std::optional<long long> PortNumber(std::string_view text) {
    const std::string_view digits =
        !text.empty() && (text[0] == '+' || text[0] == '-') ? text.substr(1) : text;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    const long long port = LeadingDecimal(text);
    if (port < 0 || port > 0xFFFF)
        return std::nullopt;
    return port;
}

// Four numbers of 0 to 255 separated by "." or ","; each byte is stored as soon as its
// number is read, so a bad part leaves the bytes before it changed.
bool StoreAddressText(std::uint8_t* bytes, std::string_view text) {
    std::size_t pos = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t start = pos;
        unsigned value = 0;
        while (pos < text.size() && IsDigit(text[pos]) && value <= 255)
            value = value * 10 + static_cast<unsigned>(text[pos++] - '0');
        if (pos == start || value > 255)
            return false;
        bytes[i] = static_cast<std::uint8_t>(value);
        if (i < 3) {
            if (pos >= text.size() || (text[pos] != '.' && text[pos] != ','))
                return false;
            ++pos;
        }
    }
    return true;
}

// Checks value by the kind of its field and stores it; false when the check fails.
bool StoreValue(const RecordField& field, const TextKey& key, std::uint8_t* bytes,
                std::string_view value) {
    switch (field.kind) {
    case FieldKind::Protocol: {
        if (auto protocol = ProtocolByName(value)) {
            bytes[0] = *protocol;
            return true;
        }
        break;
    }
    case FieldKind::FlagBit: {
        const auto bit = LimitedNumber(value, 2);
        if (bit)
            bytes[0] =
                *bit ? bytes[0] | field.mask : bytes[0] & static_cast<std::uint8_t>(~field.mask);
        return bit.has_value();
    }
    case FieldKind::TimeZone: {
        const auto zone = LimitedNumber(value, key.limit);
        if (zone)
            bytes[0] = static_cast<std::uint8_t>((bytes[0] & 0x80) | *zone);
        return zone.has_value();
    }
    case FieldKind::Word: {
        const auto port = PortNumber(value);
        if (port)
            StoreWord(bytes, *port);
        return port.has_value();
    }
    case FieldKind::Text:
        if (value.size() > field.size)
            return false;
        StoreFixedText(bytes, field.size, value);
        return true;
    case FieldKind::Address:
        return StoreAddressText(bytes, value);
    case FieldKind::MacByte:
    case FieldKind::YesNo:
    case FieldKind::Choice:
    case FieldKind::Byte:
        break;
    }
    const auto number = LimitedNumber(value, key.limit);
    if (number)
        bytes[0] = static_cast<std::uint8_t>(*number);
    return number.has_value();
}

} // namespace

bool ReadSettingsLine(std::span<std::uint8_t, kSettingsRecordSize> record, std::string_view line,
                      IPrompt& prompt, const MessageAbout& where) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
        return true;
    std::string keyScratch, valueScratch;
    const std::string_view key = WithoutAny<' '>(line.substr(0, equals), keyScratch);
    std::string_view value = WithoutAny<' ', '\t', '"'>(line.substr(equals + 1), valueScratch);
    value = value.substr(0, value.find("//"));

    // The protocol before this line decides which protocol keys it may use.
    const TextKeyField found = FindTextKey(key, Under({record[kProtocolOffset]}));
    if (!found.field)
        return prompt.UnknownKey(where, key);
    if (!StoreValue(*found.field, *found.key, record.data() + found.field->offset, value))
        return prompt.RefusedValue(where, key);
    return true;
}
