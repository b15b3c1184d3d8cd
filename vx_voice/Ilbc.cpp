// iLBC over the WebRTC implementation (fixed-point, as Debian ships it in tg_owt).
#include "vx_voice/vx_voice.h"

#include "vx_voice/ParallelDecoding.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "modules/audio_coding/codecs/ilbc/defines.h"
#include "modules/audio_coding/codecs/ilbc/ilbc.h"

namespace {

// A decoder's state as a value: copied and compared byte by byte, padding included (zero
// from the start), so that two states compare equal exactly when they decode alike.
struct IlbcState {
    IlbcDecoder decoder;
    IlbcState() { std::memset(&decoder, 0, sizeof decoder); }
    IlbcState(const IlbcState& other) { std::memcpy(&decoder, &other.decoder, sizeof decoder); }
    IlbcState& operator=(const IlbcState& other) {
        std::memcpy(&decoder, &other.decoder, sizeof decoder);
        return *this;
    }
    IlbcDecoderInstance* Instance() { return reinterpret_cast<IlbcDecoderInstance*>(&decoder); }
};

std::mutex g_mutex; // one lock for both sides: they are set up together
IlbcEncoderInstance* g_encoder = nullptr;
IlbcState g_decoder;
int g_mode = 30;
bool g_ready = false;

int FrameSamples() {
    return g_mode == 20 ? 160 : 240;
}
int FrameBytes() {
    return g_mode == 20 ? 38 : 50;
}

bool Reset(int mode) {
    g_mode = mode == 20 ? 20 : 30;
    if (!g_encoder && WebRtcIlbcfix_EncoderCreate(&g_encoder) != 0)
        g_encoder = nullptr;
    g_ready = g_encoder && WebRtcIlbcfix_EncoderInit(g_encoder, g_mode) == 0 &&
              WebRtcIlbcfix_DecoderInit(g_decoder.Instance(), g_mode) == 0;
    return g_ready;
}

bool Ready() {
    return g_ready || Reset(g_mode);
}

// One frame: silence when the decoder rejects it.
int DecodeFrame(IlbcState& state, short* pcm, const unsigned char* frame) {
    std::memset(pcm, 0, FrameSamples() * sizeof(short));
    std::int16_t speechType = 0;
    const int decoded =
        WebRtcIlbcfix_Decode(state.Instance(), frame, FrameBytes(), pcm, &speechType);
    return decoded > 0 ? decoded : 0;
}

struct IlbcDecoding {
    using State = IlbcState;
    int frameBytes = FrameBytes();
    int frameSamples = FrameSamples();
    void Reset(State& state) const {
        state = State();
        WebRtcIlbcfix_DecoderInit(state.Instance(), g_mode);
    }
    int Decode(State& state, const unsigned char* frame, short* pcm) const {
        return DecodeFrame(state, pcm, frame);
    }
    bool Same(const State& a, const State& b) const {
        return std::memcmp(&a.decoder, &b.decoder, sizeof a.decoder) == 0;
    }
};

} // namespace

// The iLBC code reports a broken internal check through this hook of WebRTC's; the rest of
// WebRTC's support code is not linked.
extern "C" [[noreturn]] void rtc_FatalMessage(const char* file, int line, const char* message) {
    std::fprintf(stderr, "iLBC: %s:%d: %s\n", file, line, message);
    std::abort();
}

int ilbc_init_codec(int mode) {
    std::lock_guard lock(g_mutex);
    return Reset(mode);
}

int ilbc_encode_frame(const short* pcm, unsigned char* frame) {
    std::lock_guard lock(g_mutex);
    std::memset(frame, 0, FrameBytes());
    if (!Ready())
        return 0;
    const int written = WebRtcIlbcfix_Encode(g_encoder, pcm, FrameSamples(), frame);
    return written > 0 ? written : 0;
}

int ilbc_decode_frame(short* pcm, const unsigned char* frame) {
    std::lock_guard lock(g_mutex);
    if (!Ready()) {
        std::memset(pcm, 0, FrameSamples() * sizeof(short));
        return 0;
    }
    return DecodeFrame(g_decoder, pcm, frame);
}

int ilbc_decode_frames(short* pcm, const unsigned char* frames, int count) {
    std::lock_guard lock(g_mutex);
    if (count <= 0)
        return 0;
    if (!Ready()) {
        std::memset(pcm, 0, static_cast<std::size_t>(count) * FrameSamples() * sizeof(short));
        return 0;
    }
    vx_voice::ParallelPlan plan;
    plan.threads = vx_voice::DecodingThreads();
    return static_cast<int>(
        vx_voice::DecodeInParallel(IlbcDecoding(), g_decoder, frames, pcm, count, plan));
}
