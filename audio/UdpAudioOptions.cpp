/*
 * Gathers the settings of a test from the profile into one value, so that later profile changes do
 * not reach a run already started. The codec type is passed on as stored; CUdpAudioCoder maps an
 * invalid one to pass-through.
 */
#include "audio/UdpAudioOptions.h"

#include "platform/Profile.h"
#include "platform/ProfileValues.h"
#include "platform/RememberedFile.h"
#include "platform/ToolSettings.h"

UdpAudioOptions ReadUdpAudioOptions(const IProfile& profile) {
    const ToolSettings settings = ReadToolSettings(profile);
    UdpAudioOptions options;
    options.peer = settings.phoneAddress;
    options.port = GetCheckedProfilePort(profile, kUdpAudioPortKey);
    options.local = ComputerAddresses(profile);
    options.codecType = settings.codecType;
    // The struct's own default is the fallback, so the name is written once for this function.
    options.saveName = profile.GetProfileString("UdpAudio", "DstName", options.saveName);
    options.realtimeDecode = settings.realtimeDecode;
    options.saveIncoming = settings.saveIncoming;
    options.realtimeEncode = settings.realtimeEncode;
    options.noAcm = settings.noAcm;
    options.vad = settings.useVad;
    options.highRate = settings.useHighRate;
    options.micFile = profile.GetProfileString("UdpAudio", "MicFile");
    options.speakerFile = profile.GetProfileString("UdpAudio", "SpeakerFile");
    return options;
}

std::optional<std::string> ChooseUdpAudioSaveFile(IProfile& profile, IPrompt& prompt) {
    // Section and key must stay those ReadUdpAudioOptions reads, or the chosen file would not be
    // used by the next test.
    static constexpr RememberedFile kSaveFile = {false,          "UdpAudio",       "DstName",
                                                 "udpaudio.dat", kDataFilesFilter, "*.dat"};
    return ChooseRememberedFile(kSaveFile, profile, prompt);
}
