/*
 * Reads profile values through a range check, so callers get either a usable value or the default.
 * An absent key yields the default from the profile itself and normally passes the check without a
 * trace line.
 */
#include "platform/ProfileValues.h"

#include "platform/Trace.h"

namespace {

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

std::uint16_t GetCheckedProfilePort(const IProfile& profile, const char* section, const char* key,
                                    std::uint16_t fallback) {
    return static_cast<std::uint16_t>(
        GetCheckedProfileInt(profile, {section, key, fallback, 1, 65535}));
}

bool IsPhoneAddress(std::uint32_t address) {
    return (address >> 24) != 0 && address < 0xE0000000u;
}

std::uint32_t GetPhoneAddress(const IProfile& profile) {
    const auto address = static_cast<std::uint32_t>(
        profile.GetProfileInt("Peer", "IPAddress", static_cast<int>(kDefaultPhoneAddress)));
    if (IsPhoneAddress(address))
        return address;
    TraceReplaced("Peer", "IPAddress", address, kDefaultPhoneAddress);
    return kDefaultPhoneAddress;
}
