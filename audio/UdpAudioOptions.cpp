/*
 * Reads the test's settings from the profile into one struct, with a default for each missing
 * value, and lets the user choose the save file. The choice is remembered under the same key that
 * the next reading uses.
 */
#include "audio/UdpAudioOptions.h"

#include "platform/Profile.h"
#include "platform/RememberedFile.h"

UdpAudioOptions ReadUdpAudioOptions(const IProfile& profile) {
    UdpAudioOptions options;
    options.peer = static_cast<std::uint32_t>(
        profile.GetProfileInt("Peer", "IPAddress", static_cast<int>(options.peer)));
    const int port = profile.GetProfileInt("UdpAudio", "Port", kUdpAudioPort);
    // Checked before narrowing: 70000 would otherwise turn into port 4464.
    options.port = static_cast<std::uint16_t>(port > 0 && port <= 0xFFFF ? port : kUdpAudioPort);
    options.local = ComputerAddresses(profile);
    // Taken unchecked here; CUdpAudioCoder passes it through ValidCodecType.
    options.codecType = profile.GetProfileInt("Audio", "CodecType", 0);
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
