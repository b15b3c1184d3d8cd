#include "platform/PlainIniText.h"

#include <algorithm>
#include <set>

namespace {

bool IsPlainValueChar(char c) {
    // Printable ASCII but what the library quotes or escapes: '"' and '\\' (escapes), ','
    // (lists), ';' (comments), '=' (quoted when written).
    return c >= 0x20 && c < 0x7F && c != '"' && c != '\\' && c != ',' && c != ';' && c != '=';
}

bool IsPlainValue(std::string_view value) {
    if (value.empty())
        return true;
    return value.front() != ' ' && value.back() != ' ' && value.front() != '@' &&
           std::all_of(value.begin(), value.end(), IsPlainValueChar);
}

// The library takes "[General]" in any case for the top-level keys.
bool IsGeneral(std::string_view name) {
    return name.size() == 7 && std::equal(name.begin(), name.end(), "general", [](char a, char b) {
               return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
           });
}

} // namespace

bool IsPlainIniName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == '.';
    });
}

std::optional<PlainIniValues> ReadPlainIniText(std::string_view text) {
    PlainIniValues values;
    std::set<std::string, std::less<>> sections;
    std::optional<std::string> section;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty())
            continue;
        if (line.front() == '[') {
            // "%" starts an escaped name, and "[General]" holds the top-level keys.
            if (line.back() != ']')
                return std::nullopt;
            const std::string_view name = line.substr(1, line.size() - 2);
            if (!IsPlainIniName(name) || IsGeneral(name) || !sections.emplace(name).second)
                return std::nullopt;
            section = std::string(name);
            continue;
        }
        const std::size_t equals = line.find('=');
        if (!section || equals == std::string_view::npos)
            return std::nullopt;
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (!IsPlainIniName(key) || !IsPlainValue(value) ||
            !values.emplace(std::make_pair(*section, std::string(key)), std::string(value)).second)
            return std::nullopt;
    }
    return values;
}
