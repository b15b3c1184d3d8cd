/*
 * Builds the control packets and answers how much PCM goes into a packet. Table lookups pass
 * through ValidCodecType first, so an unknown type reads entry 0 instead of leaving the array.
 */
#include "audio/UdpAudioPackets.h"

#include "audio/CodecTypes.h"

namespace {

// By codec type.
constexpr char kPhoneCodes[8] = {'0', '2', '1', '6', '5', '3', '4', '7'};
// No entry may exceed kLargestPacketPcmBytes, the size of EncodePacket's sample buffer.
constexpr int kPcmBytes[8] = {160, 160, 160, 640, 320, 160, 480, 480};

char DecodeMark(bool realtimeDecode) {
    return realtimeDecode ? '3' : '4';
}

} // namespace

int ValidCodecType(int codecType) {
    return codecType >= kCodecPassThrough && codecType <= kCodecIlbc ? codecType
                                                                     : kCodecPassThrough;
}

char PhoneCodecCode(int codecType) {
    return kPhoneCodes[ValidCodecType(codecType)];
}

ControlPacket StartPacket(int codecType, bool realtimeDecode) {
    return {'#', static_cast<std::uint8_t>(DecodeMark(realtimeDecode)), '*',
            static_cast<std::uint8_t>(PhoneCodecCode(codecType))};
}

ControlPacket EndPacket(bool realtimeDecode) {
    return {'#', static_cast<std::uint8_t>(DecodeMark(realtimeDecode)), '*', '7'};
}

int PacketPcmBytes(int codecType) {
    return kPcmBytes[ValidCodecType(codecType)];
}

int PacketsPerBuffer(int codecType, int n) {
    const int chunk = PacketPcmBytes(codecType);
    // For GSM, 1000 bytes give (1000 + 319) / 320 = 4 packets, the last one partly filled.
    return n > 0 ? (n + chunk - 1) / chunk : 0;
}

void SwapSampleBytes(const std::uint8_t* from, std::uint8_t* to, int bytes) {
    int i = 0;
    for (; i + 1 < bytes; i += 2) {
        // Kept aside because to may be from, and the next line would overwrite it.
        const std::uint8_t high = from[i + 1];
        to[i + 1] = from[i];
        to[i] = high;
    }
    if (i < bytes)
        to[i] = from[i];
}
