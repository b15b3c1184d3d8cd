// The profile values that a command or a control uses, each with its key, default and range
// once, and read and written through the functions below. A value is checked against its range
// when it is read. The profile is a file anyone can edit; a value outside its range is replaced
// by its default, with a trace line, exactly as an absent one would be, so the profile is no way
// around the checks of the window's controls and of the command line.
#pragma once

#include "platform/Profile.h"

#include <climits>
#include <cstdint>
#include <string>

struct ProfileIntKey {
    const char* section;
    const char* key;
    int defaultValue;
    int low, high; // the range, both ends included
};

// An on/off value: any number but 0 is on, as the window's check boxes take it.
struct ProfileFlagKey {
    const char* section;
    const char* key;
    bool defaultValue;
};

// The main window's values, as its controls keep them and the commands read them.
inline constexpr ProfileIntKey kFlashPageKey = {"PFlash", "Page", 1, 0, 15};
inline constexpr ProfileIntKey kFlashTypeKey = {"PFlash", "Type", 4, 0, 5};
inline constexpr ProfileIntKey kConnectionKey = {"Comm", "Type", 1, 0, 1}; // 0 RS232, 1 TCP/IP
inline constexpr ProfileIntKey kSaveLengthKey = {"Sdram", "SaveLength", 0, 0, 640000};
inline constexpr ProfileIntKey kCodecTypeKey = {"Audio", "CodecType", 0, 0, 7};
// Any offset: one below 0 counts as 0, one past a packet's length keeps nothing of it.
inline constexpr ProfileIntKey kPacketOffsetKey = {"SavePacket", "Offset", 0, INT_MIN, INT_MAX};
// The "Verify after write" check box, off unless the user turns it on.
inline constexpr ProfileIntKey kVerifyAfterWriteKey = {"Verify", "AfterWrite", 0, 0, 1};
inline constexpr ProfileFlagKey kRealtimeDecodeKey = {"UdpAudio", "Realtime", true};
inline constexpr ProfileFlagKey kSaveIncomingKey = {"UdpAudio", "SaveFile", false};
inline constexpr ProfileFlagKey kRealtimeEncodeKey = {"UdpAudio", "RealtimeOut", true};
inline constexpr ProfileFlagKey kNoAcmKey = {"UdpAudio", "NoAcm", true};
inline constexpr ProfileFlagKey kUseVadKey = {"UdpAudio", "UseVAD", true};
inline constexpr ProfileFlagKey kUseHighRateKey = {"UdpAudio", "UseHighRate", true};
inline constexpr ProfileFlagKey kDebugIpOnlyKey = {"UdpDebug", "IPOnly", false};

// The ports the phone's services are reached on; another port stands in for a simulator.
inline constexpr ProfileIntKey kLoaderPortKey = {"Peer", "LoaderPort", 8739, 1, 65535};
inline constexpr ProfileIntKey kUdpAudioPortKey = {"UdpAudio", "Port", 8226, 1, 65535};
inline constexpr ProfileIntKey kUdpDebugPortKey = {"UdpDebug", "Port", 8225, 1, 65535};
inline constexpr ProfileIntKey kRecvPacketPortKey = {"SavePacket", "Port", 60006, 1, 65535};

// The value of key, or its default when it is absent or outside its range (traced).
int GetCheckedProfileInt(const IProfile& profile, const ProfileIntKey& key);
bool GetProfileFlag(const IProfile& profile, const ProfileFlagKey& key);
void WriteProfileValue(IProfile& profile, const ProfileIntKey& key, int value);
void WriteProfileValue(IProfile& profile, const ProfileFlagKey& key, bool on);
// A port key (1 to 65535), checked as above.
std::uint16_t GetCheckedProfilePort(const IProfile& profile, const ProfileIntKey& key);
// A port number (1 to 65535) under section and key; fallback when absent or outside.
std::uint16_t GetCheckedProfilePort(const IProfile& profile, const char* section, const char* key,
                                    std::uint16_t fallback);

// "Rs232"/"Port": "COM1" chooses COM port 0, any other text port 1; written as "COM1" or
// "COM2".
int GetComPort(const IProfile& profile);
void WriteComPort(IProfile& profile, int comPort);
// "COM2" for port 1, "COM1" for any other (a radio group with no choice).
std::string ComPortName(int comPort);

inline constexpr std::uint32_t kDefaultPhoneAddress = 0xC0A80101; // 192.168.1.1

// A phone has a unicast address: not in 0.0.0.0/8 (0.0.0.0 reaches this computer), nor
// multicast, reserved or broadcast (224.0.0.0 and above). Host byte order.
bool IsPhoneAddress(std::uint32_t address);
// "Peer"/"IPAddress" (host byte order), checked as above; fallback when absent or no phone's.
std::uint32_t GetPhoneAddress(const IProfile& profile,
                              std::uint32_t fallback = kDefaultPhoneAddress);
void WritePhoneAddress(IProfile& profile, std::uint32_t address);
