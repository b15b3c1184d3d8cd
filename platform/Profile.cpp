/*
 * Keeps preferences in memory as text under a section and key pair. Integers are written as
 * decimal text and parsed again on reading, so both kinds of value share one map and a string such
 * as "12" can be read as an integer.
 */
#include "platform/Profile.h"

#include <charconv>

// The whole text must be used up: "12 ", "+12" and numbers too large for int are refused. Use
// value only after true, since "12ab" stores 12 and still returns false.
bool ParseProfileInt(std::string_view text, int& value) {
    if (text.empty())
        return false;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The result points into the map, so a later write to the same key changes the text behind it.
const std::string* MemoryProfile::Find(std::string_view section, std::string_view key) const {
    auto it = m_values.find(Key(section, key));
    return it == m_values.end() ? nullptr : &it->second;
}

int MemoryProfile::GetProfileInt(std::string_view section, std::string_view key,
                                 int defaultValue) const {
    int value = 0;
    const std::string* text = Find(section, key);
    return text && ParseProfileInt(*text, value) ? value : defaultValue;
}

std::string MemoryProfile::GetProfileString(std::string_view section, std::string_view key,
                                            std::string_view defaultValue) const {
    const std::string* text = Find(section, key);
    return text ? *text : std::string(defaultValue);
}

void MemoryProfile::WriteProfileInt(std::string_view section, std::string_view key, int value) {
    m_values[Key(section, key)] = std::to_string(value);
}

void MemoryProfile::WriteProfileString(std::string_view section, std::string_view key,
                                       std::string_view value) {
    m_values[Key(section, key)] = std::string(value);
}

bool MemoryProfile::Contains(std::string_view section, std::string_view key) const {
    return Find(section, key) != nullptr;
}
