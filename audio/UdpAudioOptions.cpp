#include "audio/UdpAudioOptions.h"

#include "platform/Profile.h"
#include "platform/ProfileValues.h"
#include "platform/RememberedFile.h"

UdpAudioOptions ReadUdpAudioOptions(const IProfile& profile) {
    UdpAudioOptions options;
    options.peer = GetPhoneAddress(profile);
    options.port = GetCheckedProfilePort(profile, "UdpAudio", "Port", kUdpAudioPort);
    options.local = ComputerAddresses(profile);
    options.codecType = GetCheckedProfileInt(profile, kCodecTypeKey);
    options.saveName = profile.GetProfileString("UdpAudio", "DstName", options.saveName);
    options.realtimeDecode = profile.GetProfileInt("UdpAudio", "Realtime", 1) != 0;
    options.saveIncoming = profile.GetProfileInt("UdpAudio", "SaveFile", 0) != 0;
    options.realtimeEncode = profile.GetProfileInt("UdpAudio", "RealtimeOut", 1) != 0;
    options.noAcm = profile.GetProfileInt("UdpAudio", "NoAcm", 1) != 0;
    options.vad = profile.GetProfileInt("UdpAudio", "UseVAD", 1) != 0;
    options.highRate = profile.GetProfileInt("UdpAudio", "UseHighRate", 1) != 0;
    options.micFile = profile.GetProfileString("UdpAudio", "MicFile");
    options.speakerFile = profile.GetProfileString("UdpAudio", "SpeakerFile");
    return options;
}

std::optional<std::string> ChooseUdpAudioSaveFile(IProfile& profile, IPrompt& prompt) {
    static constexpr RememberedFile kSaveFile = {false,          "UdpAudio",       "DstName",
                                                 "udpaudio.dat", kDataFilesFilter, "*.dat"};
    return ChooseRememberedFile(kSaveFile, profile, prompt);
}
