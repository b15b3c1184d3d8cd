// The profile values that a command or a control uses, each checked against its range when
// it is read. The profile is a file anyone can edit; a value outside its range is replaced
// by its default, with a trace line, exactly as an absent one would be, so the profile is
// no way around the checks of the window's controls and of the command line.
#pragma once

#include "platform/Profile.h"

#include <cstdint>

struct ProfileIntKey {
    const char* section;
    const char* key;
    int defaultValue;
    int low, high; // the range, both ends included
};

// The main window's values, as its controls keep them and the commands read them.
inline constexpr ProfileIntKey kFlashPageKey = {"PFlash", "Page", 1, 0, 15};
inline constexpr ProfileIntKey kFlashTypeKey = {"PFlash", "Type", 4, 0, 5};
inline constexpr ProfileIntKey kConnectionKey = {"Comm", "Type", 1, 0, 1}; // 0 RS232, 1 TCP/IP
inline constexpr ProfileIntKey kSaveLengthKey = {"Sdram", "SaveLength", 0, 0, 640000};
inline constexpr ProfileIntKey kCodecTypeKey = {"Audio", "CodecType", 0, 0, 7};
// Where a phone simulator stands in for the loader on 8739.
inline constexpr ProfileIntKey kLoaderPortKey = {"Peer", "LoaderPort", 8739, 1, 65535};

// The value of key, or its default when it is absent or outside its range (traced).
int GetCheckedProfileInt(const IProfile& profile, const ProfileIntKey& key);
// A port number (1 to 65535) under section and key; fallback when absent or outside.
std::uint16_t GetCheckedProfilePort(const IProfile& profile, const char* section, const char* key,
                                    std::uint16_t fallback);

inline constexpr std::uint32_t kDefaultPhoneAddress = 0xC0A80101; // 192.168.1.1

// A phone has a unicast address: not in 0.0.0.0/8 (0.0.0.0 reaches this computer), nor
// multicast, reserved or broadcast (224.0.0.0 and above). Host byte order.
bool IsPhoneAddress(std::uint32_t address);
// "Peer"/"IPAddress" (host byte order), checked as above.
std::uint32_t GetPhoneAddress(const IProfile& profile);
