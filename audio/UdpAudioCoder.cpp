/*
 * Turns recorded PCM into packets and received payloads back into PCM, for one codec type fixed at
 * construction. Pass-through only swaps bytes; the other types go either through vx_voice or
 * through one platform stream per direction, and the two stream pointers stay null with vx_voice.
 * Both directions bound their input to the fixed buffers before a codec sees it.
 */
#include "audio/UdpAudioCoder.h"

#include "audio/CodecTypes.h"
#include "audio/UdpAudioPackets.h"
#include "audio/VoiceCodecs.h"

#include <algorithm>
#include <cstring>

namespace {

// The largest PCM a datagram shorter than kAudioDatagramLimit decodes to with vx_voice:
// G.723.1, 11 frames of 240 samples.
constexpr int kLargestDecoded = 11 * 480;

} // namespace

CUdpAudioCoder::CUdpAudioCoder(int codecType, bool noAcm, bool vad, bool highRate)
    : m_codecType(ValidCodecType(codecType)), m_noAcm(noAcm) {
    if (m_noAcm) {
        // Sized once for the longest payload DecodePacket hands on: 11 * 480 / 2 = 2640 samples.
        m_decoded.resize(kLargestDecoded / 2);
        SetUpVoiceCodec(m_codecType, vad ? 1 : 0, highRate ? 1 : 0);
        return;
    }
    m_decoder = std::make_unique<CAcmCodec>();
    m_decoder->Open(m_codecType, false);
    m_encoder = std::make_unique<CAcmCodec>();
    m_encoder->Open(m_codecType, true);
}

CUdpAudioCoder::~CUdpAudioCoder() {
    if (m_decoder)
        m_decoder->Close();
    if (m_encoder)
        m_encoder->Close();
    if (m_noAcm && m_codecType == kCodecGsm)
        DestroyGsmCodecs();
}

int CUdpAudioCoder::EncodePacket(const std::uint8_t* pcm, int bytes, std::uint8_t* packet) {
    bytes = std::clamp(bytes, 0, PacketPcmBytes(m_codecType));
    if (m_codecType == kCodecPassThrough) {
        SwapSampleBytes(pcm, packet, bytes);
        return bytes;
    }
    // Stays -1 for G.729 through the platform, which no branch below handles.
    int length = -1;
    if (m_noAcm) {
        // Aligned samples for the coders.
        std::int16_t samples[kLargestPacketPcmBytes / 2] = {};
        std::memcpy(samples, pcm, static_cast<std::size_t>(bytes));
        // An odd last byte rounds up to a whole sample, whose other half is the zero from the
        // initialisation: 5 bytes become 3 samples.
        length = EncodeVoice(m_codecType, samples, packet, (bytes + 1) / 2);
    } else if (m_codecType != kCodecG729) {
        const int room = m_encoder->DestinationSize(bytes);
        if (room >= 0 && room <= static_cast<int>(kAudioPacketSize))
            length = m_encoder->Convert(pcm, packet, bytes);
    }
    if (m_codecType >= kCodecG729 && length < 2)
        return -1;
    return length;
}

void CUdpAudioCoder::DecodePacket(const std::uint8_t* payload, int length,
                                  std::vector<std::uint8_t>& pcm) {
    pcm.clear();
    if (length <= 0)
        return;
    if (m_codecType == kCodecPassThrough) {
        pcm.resize(static_cast<std::size_t>(length));
        SwapSampleBytes(payload, pcm.data(), length);
        return;
    }
    if (m_noAcm) {
        // The cap of 254 bytes keeps the output within m_decoded, whose size assumes it.
        const int produced =
            DecodeVoice(m_codecType, payload, m_decoded.data(),
                        std::min(length, static_cast<int>(kAudioDatagramLimit) - 1));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_decoded.data());
        pcm.assign(bytes, bytes + std::max(produced, 0));
        return;
    }
    const int room = m_decoder->DestinationSize(length);
    if (room <= 0)
        return;
    pcm.resize(static_cast<std::size_t>(room));
    const int produced = m_decoder->Convert(payload, pcm.data(), length);
    // Shrinks from the room offered to what was produced; a negative result leaves pcm empty.
    pcm.resize(static_cast<std::size_t>(std::max(produced, 0)));
}
