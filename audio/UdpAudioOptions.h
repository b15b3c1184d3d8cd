// The options of one UDP audio test, read from the profile when the test starts, so that
// each run uses the values saved by the command that started it.
#pragma once

#include "audio/UdpAudioPackets.h"
#include "link/transport/Address.h"

#include <cstdint>
#include <optional>
#include <string>

class IProfile;
class IPrompt;

struct UdpAudioOptions {
    std::uint32_t peer = 0xC0A80101; // the phone, host byte order: 192.168.1.1
    std::uint16_t port = kUdpAudioPort;
    LocalAddresses local;
    int codecType = 0;
    std::string saveName = "udpaudio.dat";
    bool realtimeDecode = true; // decode and play what arrives
    bool saveIncoming = false;  // keep the received payloads in the save file
    bool realtimeEncode = true; // record, encode and send
    bool noAcm = true;          // vx_voice rather than the audio compression service
    bool vad = true;
    bool highRate = true;
    // Files that stand for the microphone and the speaker; empty: the sound card.
    std::string micFile;
    std::string speakerFile;
};

// "Peer"/"IPAddress", "Audio"/"CodecType", "UdpAudio"/"DstName", "Realtime", "SaveFile",
// "RealtimeOut", "NoAcm", "UseVAD", "UseHighRate", with their defaults; "UdpAudio"/"Port"
// moves the test off 8226 (for simulators and tests), "UdpAudio"/"MicFile" and
// "SpeakerFile" name the device files, and the computer's addresses follow
// "Peer"/"LocalAddress".
UdpAudioOptions ReadUdpAudioOptions(const IProfile& profile);

// The save file's choice, starting from "UdpAudio"/"DstName" ("udpaudio.dat"), remembered
// there; nothing when cancelled.
std::optional<std::string> ChooseUdpAudioSaveFile(IProfile& profile, IPrompt& prompt);
