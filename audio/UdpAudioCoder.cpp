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
    : m_nCodecType(ValidCodecType(codecType)), m_bNoAcm(noAcm) {
    if (m_bNoAcm) {
        m_decoded.resize(kLargestDecoded / 2);
        SetUpVoiceCodec(m_nCodecType, vad ? 1 : 0, highRate ? 1 : 0);
        return;
    }
    m_pDecoder = std::make_unique<CAcmCodec>();
    m_pDecoder->Open(m_nCodecType, false);
    m_pEncoder = std::make_unique<CAcmCodec>();
    m_pEncoder->Open(m_nCodecType, true);
}

CUdpAudioCoder::~CUdpAudioCoder() {
    if (m_pDecoder)
        m_pDecoder->Close();
    if (m_pEncoder)
        m_pEncoder->Close();
    if (m_bNoAcm && m_nCodecType == kCodecGsm)
        DestroyGsmCodecs();
}

int CUdpAudioCoder::EncodePacket(const std::uint8_t* pcm, int bytes, std::uint8_t* packet) {
    bytes = std::clamp(bytes, 0, PacketPcmBytes(m_nCodecType));
    if (m_nCodecType == kCodecPassThrough) {
        SwapSampleBytes(pcm, packet, bytes);
        return bytes;
    }
    int length = -1;
    if (m_bNoAcm) {
        // Aligned samples for the coders.
        std::int16_t samples[kLargestPacketPcmBytes / 2] = {};
        std::memcpy(samples, pcm, static_cast<std::size_t>(bytes));
        length = EncodeVoice(m_nCodecType, samples, packet, (bytes + 1) / 2);
    } else if (m_nCodecType != kCodecG729) {
        const int room = m_pEncoder->DestinationSize(bytes);
        if (room >= 0 && room <= static_cast<int>(kAudioPacketSize))
            length = m_pEncoder->Convert(pcm, packet, bytes);
    }
    if (m_nCodecType >= kCodecG729 && length < 2)
        return -1;
    return length;
}

void CUdpAudioCoder::DecodePacket(const std::uint8_t* payload, int length,
                                  std::vector<std::uint8_t>& pcm) {
    pcm.clear();
    if (length <= 0)
        return;
    if (m_nCodecType == kCodecPassThrough) {
        pcm.resize(static_cast<std::size_t>(length));
        SwapSampleBytes(payload, pcm.data(), length);
        return;
    }
    if (m_bNoAcm) {
        const int produced =
            DecodeVoice(m_nCodecType, payload, m_decoded.data(),
                        std::min(length, static_cast<int>(kAudioDatagramLimit) - 1));
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(m_decoded.data());
        pcm.assign(bytes, bytes + std::max(produced, 0));
        return;
    }
    const int room = m_pDecoder->DestinationSize(length);
    if (room <= 0)
        return;
    pcm.resize(static_cast<std::size_t>(room));
    const int produced = m_pDecoder->Convert(payload, pcm.data(), length);
    pcm.resize(static_cast<std::size_t>(std::max(produced, 0)));
}
