// G.723.1 over libavcodec: its encoder makes 6.3 kbit/s frames only (no 5.3 kbit/s, no VAD);
// its decoder takes every frame type. libavcodec is opened on the first G.723.1 call; without
// it the codec sets up nothing and its frames are silence.
#include "platform/AvCodecLibrary.h"
#include "vx_voice/vx_voice.h"

#include <cstring>
#include <mutex>

namespace {

constexpr int kSamples = 240;
constexpr int kFrameBytes = 24;
// Bytes of each frame type (low two bits of the first byte): 6.3 kbit/s, 5.3 kbit/s, SID,
// not transmitted.
constexpr int kTypeBytes[4] = {24, 20, 4, 1};

std::mutex g_mutex; // one lock for both sides: they are set up together
AVCodecContext* g_encoder = nullptr;
AVCodecContext* g_decoder = nullptr;
AVFrame* g_frame = nullptr;
AVPacket* g_packet = nullptr;

AVCodecContext* OpenCoder(const AvCodecLibrary* av, const AVCodec* codec, bool encoder) {
    if (!codec)
        return nullptr;
    AVCodecContext* context = av->avcodec_alloc_context3(codec);
    if (!context)
        return nullptr;
    context->sample_rate = 8000;
    av->av_channel_layout_default(&context->ch_layout, 1);
    context->sample_fmt = AV_SAMPLE_FMT_S16;
    if (encoder)
        context->bit_rate = 6300;
    if (av->avcodec_open2(context, codec, nullptr) < 0)
        av->avcodec_free_context(&context);
    return context;
}

// Fresh coders; false without libavcodec.
bool Reset() {
    const AvCodecLibrary* av = AvCodec();
    if (!av)
        return false;
    av->avcodec_free_context(&g_encoder);
    av->avcodec_free_context(&g_decoder);
    if (!g_frame)
        g_frame = av->av_frame_alloc();
    if (!g_packet)
        g_packet = av->av_packet_alloc();
    g_encoder = OpenCoder(av, av->avcodec_find_encoder(AV_CODEC_ID_G723_1), true);
    g_decoder = OpenCoder(av, av->avcodec_find_decoder(AV_CODEC_ID_G723_1), false);
    return g_encoder && g_decoder;
}

// The library once the coders are set up, else null.
const AvCodecLibrary* Ready() {
    if ((!g_encoder || !g_decoder) && !Reset())
        return nullptr;
    return g_encoder && g_decoder && g_frame && g_packet ? AvCodec() : nullptr;
}

} // namespace

int g723f_init_codec(int vad, int high_rate) {
    std::lock_guard lock(g_mutex);
    const AvCodecLibrary* av = AvCodec();
    if (av && (vad || !high_rate))
        av->av_log(nullptr, AV_LOG_WARNING,
                   "G.723.1: this encoder sends 6.3 kbit/s frames without silence suppression "
                   "(asked for %s%s)\n",
                   high_rate ? "6.3 kbit/s" : "5.3 kbit/s", vad ? " with VAD" : "");
    return Reset();
}

int g723f_encode_frame(const short* pcm, unsigned char* frame) {
    std::lock_guard lock(g_mutex);
    std::memset(frame, 0, kFrameBytes);
    const AvCodecLibrary* av = Ready();
    if (!av)
        return 0;
    av->av_frame_unref(g_frame);
    g_frame->nb_samples = kSamples;
    g_frame->format = AV_SAMPLE_FMT_S16;
    g_frame->sample_rate = 8000;
    if (av->av_channel_layout_copy(&g_frame->ch_layout, &g_encoder->ch_layout) < 0 ||
        av->av_frame_get_buffer(g_frame, 0) < 0)
        return 0;
    std::memcpy(g_frame->data[0], pcm, kSamples * sizeof(short));
    int written = 0;
    if (av->avcodec_send_frame(g_encoder, g_frame) == 0 &&
        av->avcodec_receive_packet(g_encoder, g_packet) == 0) {
        std::memcpy(frame, g_packet->data,
                    g_packet->size < kFrameBytes ? g_packet->size : kFrameBytes);
        av->av_packet_unref(g_packet);
        written = kFrameBytes;
    }
    return written;
}

int g723f_decode_frame(short* pcm, const unsigned char* frame) {
    std::lock_guard lock(g_mutex);
    std::memset(pcm, 0, kSamples * sizeof(short));
    // The decoder is given the frame alone, without the rest of its 24-byte slot.
    const int bytes = kTypeBytes[frame[0] & 3];
    const AvCodecLibrary* av = Ready();
    if (!av || av->av_new_packet(g_packet, bytes) < 0)
        return 0;
    std::memcpy(g_packet->data, frame, bytes);
    int decoded = 0;
    if (av->avcodec_send_packet(g_decoder, g_packet) == 0 &&
        av->avcodec_receive_frame(g_decoder, g_frame) == 0) {
        decoded = g_frame->nb_samples < kSamples ? g_frame->nb_samples : kSamples;
        std::memcpy(pcm, g_frame->data[0], decoded * sizeof(short));
        av->av_frame_unref(g_frame);
    }
    av->av_packet_unref(g_packet);
    return decoded;
}
