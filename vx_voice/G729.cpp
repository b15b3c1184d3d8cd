// G.729 Annex A/B over bcg729, in the 12-byte frames described in vx_voice.h.
#include "vx_voice/vx_voice.h"

#include <cstdint>
#include <cstring>
#include <mutex>

extern "C" {
#include <bcg729/decoder.h>
#include <bcg729/encoder.h>
}

namespace {

constexpr int kSamples = 80;
constexpr int kFrameBytes = 12;
constexpr int kSpeechBytes = 10;
constexpr int kSidBytes = 2;
// The length sits right after the ten speech bytes; byte 11 stays zero.
constexpr int kLengthByte = 10;

// Each direction has its own lock and a single coder for the whole process, so encoding and
// decoding don't wait for each other, but two streams in one direction would share history.
std::mutex g_encoderMutex;
bcg729EncoderChannelContextStruct* g_encoder = nullptr;
std::mutex g_decoderMutex;
bcg729DecoderChannelContextStruct* g_decoder = nullptr;

// The caller holds g_encoderMutex. The old channel is closed first, so the new one starts without
// history.
void ResetEncoder(int vad) {
    if (g_encoder)
        closeBcg729EncoderChannel(g_encoder);
    g_encoder = initBcg729EncoderChannel(vad ? 1 : 0);
}

void ResetDecoder() {
    if (g_decoder)
        closeBcg729DecoderChannel(g_decoder);
    g_decoder = initBcg729DecoderChannel();
}

} // namespace

int g729cp_init_encoder(int vad) {
    std::lock_guard lock(g_encoderMutex);
    ResetEncoder(vad);
    return g_encoder != nullptr;
}

int g729cp_init_decoder(int /*vad: the decoder takes every frame kind*/) {
    std::lock_guard lock(g_decoderMutex);
    ResetDecoder();
    return g_decoder != nullptr;
}

int g729cp_encode_frame(const short* pcm, unsigned char* frame) {
    std::lock_guard lock(g_encoderMutex);
    std::memset(frame, 0, kFrameBytes);
    // Encoding before any init call opens a coder without VAD.
    if (!g_encoder)
        ResetEncoder(0);
    if (!g_encoder)
        return 0;
    std::uint8_t length = 0;
    bcg729Encoder(g_encoder, pcm, frame, &length);
    // Any length but 10 or 2 becomes an all-zero frame with length 0, which the decoder treats as
    // not transmitted. The return value is still 12, the slot size; 0 means there is no encoder.
    if (length != kSpeechBytes && length != kSidBytes) {
        std::memset(frame, 0, kFrameBytes);
        length = 0;
    }
    frame[kLengthByte] = length;
    return kFrameBytes;
}

int g729cp_decode_frame(short* pcm, const unsigned char* frame) {
    std::lock_guard lock(g_decoderMutex);
    if (!g_decoder)
        ResetDecoder();
    if (!g_decoder) {
        std::memset(pcm, 0, kSamples * sizeof(short));
        return 0;
    }
    // The length byte alone selects the frame kind, so frame must have at least 11 readable bytes.
    const std::uint8_t length = frame[kLengthByte];
    if (length == kSpeechBytes)
        bcg729Decoder(g_decoder, frame, kSpeechBytes, 0, 0, 0, pcm);
    else if (length == kSidBytes)
        bcg729Decoder(g_decoder, frame, kSidBytes, 0, 1, 0, pcm);
    else // not transmitted: erasure with the SID flag, so the comfort noise goes on
        bcg729Decoder(g_decoder, frame, 0, 1, 1, 0, pcm);
    return kSamples;
}
