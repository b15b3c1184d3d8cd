// The keys of the "PhoneSettings" profile section as the settings dialogs read and write
// them: integers, texts (bytes in the phone's code page) and IPv4 addresses (one integer,
// first dotted number most significant).
#pragma once

#include "platform/Profile.h"

#include <cstdint>
#include <string>
#include <string_view>

class SettingsKeys {
public:
    explicit SettingsKeys(IProfile& profile) : m_profile(profile) {}

    int Number(std::string_view key, int fallback) const;
    std::string Text(std::string_view key, std::string_view fallback) const;
    std::uint32_t Address(std::string_view key, std::uint32_t fallback) const;

    void SetNumber(std::string_view key, int value);
    void SetText(std::string_view key, std::string_view value);
    void SetAddress(std::string_view key, std::uint32_t address);

private:
    IProfile& m_profile;
};

// The settings builder's default of an integer key (0 for a key it does not know).
std::int64_t BuilderDefault(std::string_view key);
