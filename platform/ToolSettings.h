// ToolSettings: the main window's settings as one value, as its controls hold them and the
// profile keeps them. The window exchanges its controls with one and saves it before every
// command; the commands, the audio tools and the link (LinkSettingsOf) take their values from
// it. Whoever reads the profile on its own (the worker threads, the command line) reads the
// same keys through ProfileValues.h.
#pragma once

#include "platform/ProfileValues.h"

#include <cstdint>
#include <string>

struct ToolSettings {
    int connection = kConnectionKey.defaultValue;      // 0 RS232, 1 TCP/IP
    int comPort = 0;                                   // 0 COM1, 1 COM2
    std::uint32_t phoneAddress = kDefaultPhoneAddress; // host byte order
    int flashPage = kFlashPageKey.defaultValue;        // 0 to 15
    int flashType = kFlashTypeKey.defaultValue;        // 0 to 5
    int saveLength = kSaveLengthKey.defaultValue;      // 0 to 640000
    int codecType = kCodecTypeKey.defaultValue;        // the codec list's index
    bool realtimeDecode = kRealtimeDecodeKey.defaultValue;
    bool saveIncoming = kSaveIncomingKey.defaultValue;
    bool realtimeEncode = kRealtimeEncodeKey.defaultValue;
    bool noAcm = kNoAcmKey.defaultValue;
    bool useVad = kUseVadKey.defaultValue;
    bool useHighRate = kUseHighRateKey.defaultValue;
    bool debugIpOnly = kDebugIpOnlyKey.defaultValue;
    bool verifyAfterWrite = kVerifyAfterWriteKey.defaultValue != 0;
    int packetOffset = kPacketOffsetKey.defaultValue;

    bool Serial() const { return connection == 0; }
    std::string ComPortName() const { return ::ComPortName(comPort); }
    bool operator==(const ToolSettings&) const = default;
};

// Every value of the profile, checked (a value outside its range reads as its default).
ToolSettings ReadToolSettings(const IProfile& profile);
// What the window saves before every command: every value but the packet offset, which only
// the start of a recording keeps (WritePacketRecording).
void WriteToolSettings(IProfile& profile, const ToolSettings& settings);
// The phone address and packet offset a recording starts with.
void WritePacketRecording(IProfile& profile, std::uint32_t phoneAddress, int packetOffset);
