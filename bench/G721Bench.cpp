// G.721 decoding by the codec layer against libavcodec's G.726 decoder at 32 kbit/s, on the
// same bytes: a minute of speech-like audio, encoded once by the codec layer. Prints one line
// per repeat: the seconds of the codec layer and of libavcodec for the whole minute.
// Usage: g721_bench [REPEATS]
#include "audio/CodecTypes.h"
#include "audio/VoiceCodecs.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr int kSamples = 8000 * 60;
// The bytes go to libavcodec in packets of this size, as a file reader hands them over.
constexpr int kPacketBytes = 4096;

// Harmonics of 140 Hz under a slow swell. The peak stays under 6000 * 2.72 = 16320, so the cast to
// 16 bits cannot overflow.
std::vector<std::int16_t> Speech() {
    std::vector<std::int16_t> pcm(kSamples);
    for (int i = 0; i < kSamples; ++i) {
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(2 * M_PI * 140 * h * i / 8000.0 + h) / h;
        pcm[i] = static_cast<std::int16_t>(6000 * v * (0.6 + 0.4 * std::sin(i / 400.0)));
    }
    return pcm;
}

// Measures elapsed time, not CPU time, on a clock that changes to the system time do not move.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Owns a libavcodec context and one packet and frame that are reused for the whole stream. The
// constructor reports no error itself: a failed step leaves a null pointer, so ask Ready before
// calling Decode.
class AvDecoder {
public:
    AvDecoder() {
        const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_ADPCM_G726);
        m_context = codec ? avcodec_alloc_context3(codec) : nullptr;
        if (!m_context)
            return;
        // A raw G.726 stream carries no header, so the decoder must be told the format before it
        // is opened. 4 bits a sample at 8000 Hz make the 32 kbit/s.
        m_context->sample_rate = 8000;
        av_channel_layout_default(&m_context->ch_layout, 1);
        m_context->bits_per_coded_sample = 4;
        // Freeing also sets the pointer to null, which is how Ready learns that opening failed.
        if (avcodec_open2(m_context, codec, nullptr) < 0)
            avcodec_free_context(&m_context);
        m_packet = av_packet_alloc();
        m_frame = av_frame_alloc();
    }
    // These functions do nothing for a null pointer, so an object whose construction stopped early
    // can be destroyed as well.
    ~AvDecoder() {
        avcodec_free_context(&m_context);
        av_packet_free(&m_packet);
        av_frame_free(&m_frame);
    }
    bool Ready() const { return m_context && m_packet && m_frame; }

    // Decodes every byte into pcm, as a program would keep the samples; the sample count.
    std::size_t Decode(const std::vector<std::uint8_t>& bytes, std::vector<std::int16_t>& pcm) {
        std::size_t samples = 0;
        // 240000 bytes make 58 full packets and a last one of 2432 bytes.
        for (std::size_t at = 0; at < bytes.size(); at += kPacketBytes) {
            const int size =
                static_cast<int>(std::min<std::size_t>(kPacketBytes, bytes.size() - at));
            // The packet gets its own buffer because libavcodec wants padding after the data,
            // which the vector does not have.
            if (av_new_packet(m_packet, size) < 0)
                return 0;
            std::memcpy(m_packet->data, bytes.data() + at, static_cast<std::size_t>(size));
            const int sent = avcodec_send_packet(m_context, m_packet);
            // Released before the result is looked at, so the packet is free again on both paths.
            av_packet_unref(m_packet);
            if (sent < 0)
                return 0;
            // Takes out every frame that is ready before the next packet goes in, as the decoder
            // may refuse input while output is waiting.
            while (avcodec_receive_frame(m_context, m_frame) == 0) {
                // Limits the copy to the room left in pcm, so a longer output than expected is cut
                // instead of written past the end.
                const std::size_t n = std::min<std::size_t>(
                    static_cast<std::size_t>(m_frame->nb_samples), pcm.size() - samples);
                std::memcpy(pcm.data() + samples, m_frame->data[0], 2 * n);
                samples += n;
                av_frame_unref(m_frame);
            }
        }
        return samples;
    }

private:
    AVCodecContext* m_context = nullptr;
    AVPacket* m_packet = nullptr;
    AVFrame* m_frame = nullptr;
};

} // namespace

int main(int argc, char** argv) {
    // Without an argument there are 5 repeats; zero, a negative number or text that is no number
    // gives 1.
    const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::vector<std::int16_t> speech = Speech();
    // Two 4-bit codes share a byte, so the minute takes 240000 bytes.
    std::vector<std::uint8_t> encoded(kSamples / 2);
    SetUpVoiceCodec(kCodecG721, 0, 1);
    const int bytes = EncodeVoice(kCodecG721, speech.data(), encoded.data(), kSamples);
    std::vector<std::int16_t> ours(kSamples), theirs(kSamples);
    for (int repeat = 0; repeat < repeats; ++repeat) {
        // Both decoders are prepared anew for each repeat, here and with a new AvDecoder below,
        // and outside the timed spans.
        SetUpVoiceCodec(kCodecG721, 0, 1);
        auto start = std::chrono::steady_clock::now();
        const int decoded = DecodeVoice(kCodecG721, encoded.data(), ours.data(), bytes);
        const double oursSeconds = Since(start);

        AvDecoder reference;
        if (!reference.Ready()) {
            std::fprintf(stderr, "g721_bench: libavcodec has no G.726 decoder\n");
            return 1;
        }
        start = std::chrono::steady_clock::now();
        const std::size_t referenceSamples = reference.Decode(encoded, theirs);
        const double theirSeconds = Since(start);
        // DecodeVoice counts bytes and Decode counts samples, so a full minute is 960000 against
        // 480000. If either fell short, the two times would not measure the same work.
        if (decoded != 2 * kSamples || referenceSamples != kSamples) {
            std::fprintf(stderr, "g721_bench: %d bytes and %zu samples decoded\n", decoded,
                         referenceSamples);
            return 1;
        }
        std::printf("%.6f %.6f\n", oursSeconds, theirSeconds);
    }
    return 0;
}
