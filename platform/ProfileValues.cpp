#include "platform/ProfileValues.h"

#include "platform/Trace.h"

namespace {

constexpr const char* kComPortSection = "Rs232";
constexpr const char* kComPortKey = "Port";
constexpr const char* kPhoneAddressSection = "Peer";
constexpr const char* kPhoneAddressKey = "IPAddress";

void TraceReplaced(const char* section, const char* key, long long value, long long used) {
    TraceLine("Profile value %s/%s = %lld is out of range; %lld is used instead\n", section, key,
              value, used);
}

} // namespace

// With kFlashPageKey, 15 is kept and 16 becomes 1. The default is returned without a check of its
// own, so it must lie within the range.
int GetCheckedProfileInt(const IProfile& profile, const ProfileIntKey& key) {
    const int value = profile.GetProfileInt(key.section, key.key, key.defaultValue);
    if (value >= key.low && value <= key.high)
        return value;
    TraceReplaced(key.section, key.key, value, key.defaultValue);
    return key.defaultValue;
}

bool GetProfileFlag(const IProfile& profile, const ProfileFlagKey& key) {
    return profile.GetProfileInt(key.section, key.key, key.defaultValue ? 1 : 0) != 0;
}

void WriteProfileValue(IProfile& profile, const ProfileIntKey& key, int value) {
    profile.WriteProfileInt(key.section, key.key, value);
}

void WriteProfileValue(IProfile& profile, const ProfileFlagKey& key, bool on) {
    profile.WriteProfileInt(key.section, key.key, on ? 1 : 0);
}

std::uint16_t GetCheckedProfilePort(const IProfile& profile, const ProfileIntKey& key) {
    return static_cast<std::uint16_t>(GetCheckedProfileInt(profile, key));
}

std::uint16_t GetCheckedProfilePort(const IProfile& profile, const char* section, const char* key,
                                    std::uint16_t fallback) {
    return GetCheckedProfilePort(profile, {section, key, fallback, 1, 65535});
}

int GetComPort(const IProfile& profile) {
    return profile.GetProfileString(kComPortSection, kComPortKey, "COM1") == "COM1" ? 0 : 1;
}

void WriteComPort(IProfile& profile, int comPort) {
    profile.WriteProfileString(kComPortSection, kComPortKey, ComPortName(comPort));
}

std::string ComPortName(int comPort) {
    return comPort == 1 ? "COM2" : "COM1";
}

bool IsPhoneAddress(std::uint32_t address) {
    return (address >> 24) != 0 && address < 0xE0000000u;
}

std::uint32_t GetPhoneAddress(const IProfile& profile, std::uint32_t fallback) {
    const auto address = static_cast<std::uint32_t>(
        profile.GetProfileInt(kPhoneAddressSection, kPhoneAddressKey, static_cast<int>(fallback)));
    if (IsPhoneAddress(address) || address == fallback)
        return address;
    TraceReplaced(kPhoneAddressSection, kPhoneAddressKey, address, fallback);
    return fallback;
}

void WritePhoneAddress(IProfile& profile, std::uint32_t address) {
    profile.WriteProfileInt(kPhoneAddressSection, kPhoneAddressKey, static_cast<int>(address));
}
