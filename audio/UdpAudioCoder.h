// The codecs of one UDP audio test: the codec type and back end chosen at its start, the
// set-up and teardown of the process-wide vx_voice state or of the two CAcmCodec streams
// (decoder and encoder), and the coding of one packet each way.
#pragma once

#include "audio/AcmCodec.h"

#include <cstdint>
#include <memory>
#include <vector>

class CUdpAudioCoder {
public:
    // Sets up the codec: the vx_voice state of the type (noAcm), or the two platform
    // streams, whose failure to open is not reported (their conversions then fail).
    CUdpAudioCoder(int codecType, bool noAcm, bool vad, bool highRate);
    // The platform streams are closed; vx_voice's GSM coders are destroyed.
    ~CUdpAudioCoder();
    CUdpAudioCoder(const CUdpAudioCoder&) = delete;
    CUdpAudioCoder& operator=(const CUdpAudioCoder&) = delete;

    int CodecType() const { return m_codecType; }

    // One packet of recorded PCM (machine byte order) into packet (kAudioPacketSize bytes):
    // the bytes to send, or -1 when nothing is sent (a failed conversion; for G.729,
    // G.723.1 and iLBC fewer than 2 bytes; G.729 through the platform).
    int EncodePacket(const std::uint8_t* pcm, int bytes, std::uint8_t* packet);
    // One received payload to PCM (machine byte order), replacing what pcm held; a failed
    // conversion gives nothing.
    void DecodePacket(const std::uint8_t* payload, int length, std::vector<std::uint8_t>& pcm);

private:
    const int m_codecType;
    const bool m_noAcm;
    std::unique_ptr<CAcmCodec> m_decoder;
    std::unique_ptr<CAcmCodec> m_encoder;
    std::vector<std::int16_t> m_decoded; // vx_voice's output, taken once
};
