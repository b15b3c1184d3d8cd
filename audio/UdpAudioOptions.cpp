#include "audio/UdpAudioOptions.h"

#include "platform/Profile.h"
#include "platform/ProfileValues.h"
#include "platform/RememberedFile.h"

UdpAudioOptions ReadUdpAudioOptions(const IProfile& profile) {
    UdpAudioOptions options;
    options.peer = GetPhoneAddress(profile);
    options.port = GetCheckedProfilePort(profile, kUdpAudioPortKey);
    options.local = ComputerAddresses(profile);
    options.codecType = GetCheckedProfileInt(profile, kCodecTypeKey);
    options.saveName = profile.GetProfileString("UdpAudio", "DstName", options.saveName);
    options.realtimeDecode = GetProfileFlag(profile, kRealtimeDecodeKey);
    options.saveIncoming = GetProfileFlag(profile, kSaveIncomingKey);
    options.realtimeEncode = GetProfileFlag(profile, kRealtimeEncodeKey);
    options.noAcm = GetProfileFlag(profile, kNoAcmKey);
    options.vad = GetProfileFlag(profile, kUseVadKey);
    options.highRate = GetProfileFlag(profile, kUseHighRateKey);
    options.micFile = profile.GetProfileString("UdpAudio", "MicFile");
    options.speakerFile = profile.GetProfileString("UdpAudio", "SpeakerFile");
    return options;
}

std::optional<std::string> ChooseUdpAudioSaveFile(IProfile& profile, IPrompt& prompt) {
    static constexpr RememberedFile kSaveFile = {false,          "UdpAudio",       "DstName",
                                                 "udpaudio.dat", kDataFilesFilter, "*.dat"};
    return ChooseRememberedFile(kSaveFile, profile, prompt);
}
