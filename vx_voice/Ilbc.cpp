// iLBC over the WebRTC implementation (fixed-point, as Debian ships it in tg_owt).
#include "vx_voice/vx_voice.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "modules/audio_coding/codecs/ilbc/ilbc.h"

namespace {

std::mutex g_mutex; // one lock for both sides: they are set up together
IlbcEncoderInstance* g_encoder = nullptr;
IlbcDecoderInstance* g_decoder = nullptr;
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
    if (!g_decoder && WebRtcIlbcfix_DecoderCreate(&g_decoder) != 0)
        g_decoder = nullptr;
    g_ready = g_encoder && g_decoder && WebRtcIlbcfix_EncoderInit(g_encoder, g_mode) == 0 &&
              WebRtcIlbcfix_DecoderInit(g_decoder, g_mode) == 0;
    return g_ready;
}

bool Ready() {
    return g_ready || Reset(g_mode);
}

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
    std::memset(pcm, 0, FrameSamples() * sizeof(short));
    if (!Ready())
        return 0;
    std::int16_t speechType = 0;
    const int decoded = WebRtcIlbcfix_Decode(g_decoder, frame, FrameBytes(), pcm, &speechType);
    return decoded > 0 ? decoded : 0;
}
