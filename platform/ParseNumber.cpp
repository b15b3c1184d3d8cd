/*
 * Reads a number leniently, as scanf would: the text is lowercased, the base is chosen by looking
 * for "0x", and one scan collects digits until something else turns up. Trailing text is ignored,
 * so "12ab" gives 12.
 */
#include "platform/ParseNumber.h"

#include <cctype>
#include <string>

namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Expects lowercase letters, which ParseNumber ensures; a digit too large for the base gives -1,
// as any other character does.
int DigitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    return value < base ? value : -1;
}

// One scanf-style integer conversion at pos: blanks skipped, optional sign, then digits;
// "0x" may prefix hexadecimal digits. Wraps modulo 2^32 instead of overflowing.
bool ScanInteger(const std::string& text, std::size_t pos, int base, std::int32_t& result) {
    while (pos < text.size() && IsBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    // The prefix is skipped only if a hexadecimal digit follows; otherwise its "0" is read as the
    // number.
    if (base == 16 && text.compare(pos, 2, "0x") == 0 && pos + 2 < text.size() &&
        DigitValue(text[pos + 2], 16) >= 0)
        pos += 2;
    std::uint32_t value = 0;
    std::size_t digits = 0;
    for (; pos < text.size() && DigitValue(text[pos], base) >= 0; ++pos, ++digits)
        value = value * static_cast<std::uint32_t>(base) +
                static_cast<std::uint32_t>(DigitValue(text[pos], base));
    if (digits == 0)
        return false;
    // Negating in unsigned arithmetic avoids signed overflow: "-1" becomes 0xFFFFFFFF and so -1,
    // as does "4294967295".
    result = static_cast<std::int32_t>(negative ? 0u - value : value);
    return true;
}

} // namespace

std::int32_t ParseNumber(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::int32_t result = kNoNumber;
    if (lower.find("0x") != std::string::npos) {
        // With "0x" further along, as in "10 0x5", nothing is scanned and kNoNumber is returned.
        if (lower.compare(0, 2, "0x") == 0)
            ScanInteger(lower, 2, 16, result);
    } else {
        ScanInteger(lower, 0, 10, result);
    }
    return result;
}
