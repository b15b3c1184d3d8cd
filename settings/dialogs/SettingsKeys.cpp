#include "settings/dialogs/SettingsKeys.h"

#include "settings/BuilderDefaults.h"
#include "settings/SettingsRecord.h"

int SettingsKeys::Number(std::string_view key, int fallback) const {
    return m_profile.GetProfileInt(kPhoneSettingsSection, key, fallback);
}

std::string SettingsKeys::Text(std::string_view key, std::string_view fallback) const {
    return m_profile.GetProfileString(kPhoneSettingsSection, key, fallback);
}

std::uint32_t SettingsKeys::Address(std::string_view key, std::uint32_t fallback) const {
    return static_cast<std::uint32_t>(Number(key, static_cast<int>(fallback)));
}

void SettingsKeys::SetNumber(std::string_view key, int value) {
    m_profile.WriteProfileInt(kPhoneSettingsSection, key, value);
}

void SettingsKeys::SetText(std::string_view key, std::string_view value) {
    m_profile.WriteProfileString(kPhoneSettingsSection, key, value);
}

void SettingsKeys::SetAddress(std::string_view key, std::uint32_t address) {
    SetNumber(key, static_cast<int>(address));
}

std::int64_t BuilderDefault(std::string_view key) {
    // A linear search in which the first row with the key wins.
    for (const RecordField& field : RecordFields())
        if (field.profileKey == key)
            return field.number;
    return 0;
}
