#include "platform/ToolSettings.h"

ToolSettings ReadToolSettings(const IProfile& profile) {
    ToolSettings settings;
    settings.connection = GetCheckedProfileInt(profile, kConnectionKey);
    settings.comPort = GetComPort(profile);
    settings.phoneAddress = GetPhoneAddress(profile);
    settings.flashPage = GetCheckedProfileInt(profile, kFlashPageKey);
    settings.flashType = GetCheckedProfileInt(profile, kFlashTypeKey);
    settings.saveLength = GetCheckedProfileInt(profile, kSaveLengthKey);
    settings.codecType = GetCheckedProfileInt(profile, kCodecTypeKey);
    settings.realtimeDecode = GetProfileFlag(profile, kRealtimeDecodeKey);
    settings.saveIncoming = GetProfileFlag(profile, kSaveIncomingKey);
    settings.realtimeEncode = GetProfileFlag(profile, kRealtimeEncodeKey);
    settings.noAcm = GetProfileFlag(profile, kNoAcmKey);
    settings.useVad = GetProfileFlag(profile, kUseVadKey);
    settings.useHighRate = GetProfileFlag(profile, kUseHighRateKey);
    settings.debugIpOnly = GetProfileFlag(profile, kDebugIpOnlyKey);
    settings.verifyAfterWrite = GetCheckedProfileInt(profile, kVerifyAfterWriteKey) != 0;
    settings.packetOffset = GetCheckedProfileInt(profile, kPacketOffsetKey);
    return settings;
}

void WriteToolSettings(IProfile& profile, const ToolSettings& settings) {
    WriteProfileValue(profile, kConnectionKey, settings.connection);
    WriteComPort(profile, settings.comPort);
    WriteProfileValue(profile, kRealtimeDecodeKey, settings.realtimeDecode);
    WriteProfileValue(profile, kSaveIncomingKey, settings.saveIncoming);
    WriteProfileValue(profile, kRealtimeEncodeKey, settings.realtimeEncode);
    WriteProfileValue(profile, kNoAcmKey, settings.noAcm);
    WriteProfileValue(profile, kUseVadKey, settings.useVad);
    WriteProfileValue(profile, kUseHighRateKey, settings.useHighRate);
    WritePhoneAddress(profile, settings.phoneAddress);
    WriteProfileValue(profile, kCodecTypeKey, settings.codecType);
    WriteProfileValue(profile, kFlashPageKey, settings.flashPage);
    WriteProfileValue(profile, kFlashTypeKey, settings.flashType);
    WriteProfileValue(profile, kSaveLengthKey, settings.saveLength);
    WriteProfileValue(profile, kDebugIpOnlyKey, settings.debugIpOnly);
    WriteProfileValue(profile, kVerifyAfterWriteKey, settings.verifyAfterWrite ? 1 : 0);
}

void WritePacketRecording(IProfile& profile, std::uint32_t phoneAddress, int packetOffset) {
    WritePhoneAddress(profile, phoneAddress);
    WriteProfileValue(profile, kPacketOffsetKey, packetOffset);
}
