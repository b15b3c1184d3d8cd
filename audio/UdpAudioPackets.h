// The datagrams of the UDP audio test: the 4-byte control packets that tell the phone which
// codec to use and whether the PC plays what it sends, and the audio packets, which carry
// bare codec frames without a header of their own.
#pragma once

#include "platform/ProfileValues.h"

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr auto kUdpAudioPort = static_cast<std::uint16_t>(kUdpAudioPortKey.defaultValue);
inline constexpr std::size_t kUdpAudioReceiveSize = 1400;
// Received datagrams this long or longer are not audio.
inline constexpr std::size_t kAudioDatagramLimit = 255;
// The room of one packet the PC sends.
inline constexpr std::size_t kAudioPacketSize = 256;
// The most PCM one packet carries: 40 ms of G.721.
inline constexpr int kLargestPacketPcmBytes = 640;

// A save file or packet file that cannot be created.
inline constexpr const char* kCanNotOpenDstFile = "Can not open dst file";
// A save file that could not be completed (a full disk, for one).
inline constexpr const char* kCanNotWriteDstFile = "Can not write dst file";

using ControlPacket = std::array<std::uint8_t, 4>;

// A codec type the profile may hold that names no codec is taken as 0, pass-through.
int ValidCodecType(int codecType);
// The phone's own number of a codec type, not the type itself.
char PhoneCodecCode(int codecType);
// '#', '3' (realtime decode) or '4', '*', the phone's codec code.
ControlPacket StartPacket(int codecType, bool realtimeDecode);
// '#', '3' or '4' as in the start packet, '*', '7'.
ControlPacket EndPacket(bool realtimeDecode);
// Recorded PCM bytes per packet: 10 ms for types 0, 1, 2 and 5, 40 ms for G.721, 20 ms for
// GSM, 30 ms for G.723.1 and iLBC.
int PacketPcmBytes(int codecType);
// Packets one recorded buffer of n bytes becomes: n / PacketPcmBytes, rounded up.
int PacketsPerBuffer(int codecType, int n);
// The 16-bit samples with their two bytes swapped, between the machine's order and the
// phone's pass-through audio, which is high byte first. An odd last byte has no partner and
// stays as it is; from and to may be the same.
void SwapSampleBytes(const std::uint8_t* from, std::uint8_t* to, int bytes);
