// vx_voice's G.721 coder against spandsp's G.726 coder at 32 kbit/s, the coder it replaced:
// the same codes for every sample and the same samples for every code, one at a time and in
// whole buffers.
#include "vx_voice/vx_voice.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <spandsp.h>
#include <vector>

namespace {

// The name only labels a failure, through SCOPED_TRACE; the samples are what both coders are fed.
struct Signal {
    const char* name;
    std::vector<short> pcm;
};

// Speech-like tones, full-scale square waves (the predictor's 16-bit sums overflow there),
// noise, near silence and silence.
std::vector<Signal> Signals() {
    // 40000 samples are 5 seconds at 8000 Hz, long enough for an error in the adaptation to build
    // up and show.
    constexpr int kSamples = 40000;
    // The fixed seed gives the same noise on each run, so a failing sample index can be
    // reproduced.
    std::mt19937 random(721);
    // The loop below fills entries 0 to 3 by index, so their order matters; silence is complete
    // here, as a vector made with a size holds zeros.
    std::vector<Signal> signals = {{"voiced", {}},
                                   {"square", {}},
                                   {"noise", {}},
                                   {"whisper", {}},
                                   {"silence", std::vector<short>(kSamples)}};
    for (int i = 0; i < kSamples; ++i) {
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(2 * M_PI * 140 * h * i / 8000.0 + h) / h;
        // The cast cannot overflow: the harmonics sum to at most 1 + 1/2 + ... + 1/8, about 2.718,
        // the envelope peaks at 1.0, and 12000 * 2.718 is about 32614.
        signals[0].pcm.push_back(static_cast<short>(12000 * v * (0.6 + 0.4 * std::sin(i / 400.0))));
        // The sign changes every 50 samples, which makes an 80 Hz square wave that starts at
        // -32768.
        signals[1].pcm.push_back((i / 50) % 2 ? 32767 : -32768);
        signals[2].pcm.push_back(static_cast<short>(random()));
        // The remainder is cast before 100 is taken off, so the subtraction is signed and gives
        // -100 to 99.
        signals[3].pcm.push_back(static_cast<short>(random() % 200) - 100);
    }
    return signals;
}

// Owns one spandsp coder state. The state adapts with each sample, so a test makes a new object
// for each stream; copying is barred because two copies would free the same state.
class Reference {
public:
    // Given a null state, g726_init allocates one; without packing, each code takes a whole byte,
    // as in g721_encode_buffer.
    Reference() : m_state(g726_init(nullptr, 32000, G726_ENCODING_LINEAR, G726_PACKING_NONE)) {}
    ~Reference() { g726_free(m_state); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    int Encode(short sample) {
        std::uint8_t code = 0;
        const std::int16_t amp = sample;
        g726_encode(m_state, &code, &amp, 1);
        return code;
    }
    int Decode(int code) {
        const std::uint8_t in = static_cast<std::uint8_t>(code);
        std::int16_t amp = 0;
        g726_decode(m_state, &amp, &in, 1);
        return amp;
    }

private:
    g726_state_t* m_state;
};

} // namespace

TEST(VxVoiceG721, CodesAsSpandspsCoderDoes) {
    for (const Signal& signal : Signals()) {
        SCOPED_TRACE(signal.name);
        Reference reference;
        g72x_state encoder;
        g72x_init_state(&encoder);
        std::vector<unsigned char> codes;
        for (std::size_t i = 0; i < signal.pcm.size(); ++i) {
            codes.push_back(static_cast<unsigned char>(
                g721_encoder(signal.pcm[i], VX_AUDIO_ENCODING_LINEAR, &encoder)));
            // A fatal assertion, because after one differing code the two adaptive states part and
            // the later mismatches would say nothing.
            ASSERT_EQ(codes.back(), reference.Encode(signal.pcm[i])) << "sample " << i;
        }
        // The buffer call has to start from the same fresh state as the single calls, or its codes
        // could not be compared with theirs.
        g72x_init_state(&encoder);
        std::vector<unsigned char> buffered(signal.pcm.size());
        g721_encode_buffer(signal.pcm.data(), buffered.data(), static_cast<int>(buffered.size()),
                           &encoder);
        EXPECT_EQ(buffered, codes);
    }
}

// The decoder is given the codes of the signals and streams of random codes, which drive its
// adaptation where no encoder would.
TEST(VxVoiceG721, DecodesAsSpandspsCoderDoes) {
    std::vector<std::vector<unsigned char>> streams;
    for (const Signal& signal : Signals()) {
        // The codes come from spandsp's encoder, so a fault in vx_voice's own encoder cannot hide
        // or cause a failure here.
        Reference encoder;
        std::vector<unsigned char> codes;
        for (short sample : signal.pcm)
            codes.push_back(static_cast<unsigned char>(encoder.Encode(sample)));
        streams.push_back(codes);
    }
    std::mt19937 random(726);
    for (int stream = 0; stream < 4; ++stream) {
        std::vector<unsigned char> codes(40000);
        // Streams 0 and 1 draw from all 16 codes; stream 2 draws from 0 to 5 and stream 3 from 0
        // to 6, so in those two the code's top bit is never set.
        for (unsigned char& code : codes)
            code = static_cast<unsigned char>(random() % (stream < 2 ? 16 : 4 + stream));
        streams.push_back(codes);
    }
    for (std::size_t n = 0; n < streams.size(); ++n) {
        // Numbers 0 to 4 are the signals in the order of Signals(), 5 to 8 the random streams.
        SCOPED_TRACE("stream " + std::to_string(n));
        const std::vector<unsigned char>& codes = streams[n];
        Reference reference;
        g72x_state decoder;
        g72x_init_state(&decoder);
        std::vector<short> samples;
        for (std::size_t i = 0; i < codes.size(); ++i) {
            samples.push_back(
                static_cast<short>(g721_decoder(codes[i], VX_AUDIO_ENCODING_LINEAR, &decoder)));
            ASSERT_EQ(samples.back(), reference.Decode(codes[i])) << "code " << i;
        }
        g72x_init_state(&decoder);
        std::vector<short> buffered(codes.size());
        g721_decode_buffer(codes.data(), buffered.data(), static_cast<int>(codes.size()), &decoder);
        EXPECT_EQ(buffered, samples);
    }
}
