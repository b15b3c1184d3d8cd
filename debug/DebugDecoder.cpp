#include "debug/DebugDecoder.h"

#include "debug/DebugTables.h"
#include "platform/ParseNumber.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <span>

namespace {

constexpr std::size_t kCodeLength = 6; // "0x" and four hexadecimal digits
constexpr std::int32_t kLastEventCode = 0x11FF;

using ReasonTexts = std::span<const char* const>;

// The rejection events whose value names a reason.
std::optional<ReasonTexts> ReasonsOf(std::int32_t code) {
    switch (code) {
    case 0x1082:
        return kRegistrationRejectReasons;
    case 0x1085:
        return kAdmissionRejectReasons;
    case 0x10A5:
        return kReleaseCompleteReasons;
    case 0x10BA:
        return kOpenLogicalChannelRejectCauses;
    default:
        return std::nullopt;
    }
}

// The codes past the end of the name table have no name; they keep their own text so
// that nothing the phone reported is lost.
std::string_view EventName(std::int32_t code, std::string_view token) {
    const auto index = static_cast<std::size_t>(code - kFirstEventCode);
    if (index >= kEventNameCount)
        return token;
    const char* field = kEventNames[index];
    return {field, strnlen(field, kEventNameField)};
}

bool IsBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A decimal number as atoi reads it: leading blanks, an optional sign, digits; 0 when
// there are none. Large values are held at a bound far beyond every reason table.
long ReadDecimal(std::string_view text) {
    std::size_t pos = 0;
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    constexpr long kBound = 1'000'000;
    long value = 0;
    for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos)
        if (value < kBound)
            value = value * 10 + (text[pos] - '0');
    return negative ? -value : value;
}

} // namespace

void AppendDecodedDebugText(std::string_view text, std::string& result) {
    std::string_view rest = text;
    for (;;) {
        const std::size_t at = rest.size() < kCodeLength ? rest.npos : rest.find("0x");
        if (at == rest.npos) {
            result += rest;
            return;
        }
        result += rest.substr(0, at);
        rest.remove_prefix(at);
        const std::string_view token = rest.substr(0, kCodeLength);
        const std::int32_t code = ParseNumber(token);
        if (code < kFirstEventCode || code > kLastEventCode) {
            result += rest;
            return;
        }
        result += EventName(code, token);
        rest.remove_prefix(token.size());
        // A single character after a code is the end of a piece, not a separator.
        if (rest.size() <= 1)
            return;
        if (const std::optional<ReasonTexts> reasons = ReasonsOf(code)) {
            // The character after the code separates it from the reason number; both stay
            // in the text and are copied on the next round.
            const long reason = ReadDecimal(rest.substr(1));
            result += "--";
            if (reason >= 0 && static_cast<std::size_t>(reason) < reasons->size())
                result += (*reasons)[static_cast<std::size_t>(reason)];
        }
    }
}

std::string DecodeDebugText(std::string_view text) {
    std::string result;
    AppendDecodedDebugText(text, result);
    return result;
}
