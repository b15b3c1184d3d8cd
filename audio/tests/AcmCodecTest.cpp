// CAcmCodec: which opens succeed and fail, whole blocks, and a working round trip.
#include "audio/AcmCodec.h"
#include "platform/Trace.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Sums six harmonics of 130 Hz, each divided by its number. The amplitudes add up to at most 1 +
// 1/2 + ... + 1/6 = 2.45, so 7000 * 2.45 = 17150 stays inside 16 bits.
std::vector<std::int16_t> Voiced(int samples) {
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i) {
        double v = 0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(2 * M_PI * 130 * h * i / 8000.0) / h;
        pcm[i] = static_cast<std::int16_t>(7000 * v);
    }
    return pcm;
}

} // namespace

// An odd length shows that type 0 works by the byte, not by the 16-bit sample.
TEST(AcmCodec, PassThroughCopies) {
    CAcmCodec codec;
    ASSERT_TRUE(codec.Open(0, true));
    const std::uint8_t in[5] = {1, 2, 3, 4, 5};
    std::uint8_t out[5] = {};
    EXPECT_EQ(codec.Convert(in, out, 5), 5);
    EXPECT_EQ(std::vector<std::uint8_t>(out, out + 5), std::vector<std::uint8_t>(in, in + 5));
    codec.Close();
}

TEST(AcmCodec, OpensThatFailAreTraced) {
    struct Case {
        int type;
        const char* trace;
    };
    const Case cases[] = {
        {7, "format not supported!\n"},                         // iLBC has no format
        {5, "The requested operation cannot be performed. \n"}, // tag 0xFFFF: no driver
        {8, "format not supported!\n"},
    };
    for (const Case& c : cases)
        for (bool encode : {true, false}) {
            TraceCapture trace;
            CAcmCodec codec;
            EXPECT_FALSE(codec.Open(c.type, encode)) << c.type;
            // Checked before Convert is called, because converting without an open stream traces a
            // line of its own.
            EXPECT_EQ(trace.Text(), c.trace) << c.type;
            // A failed open leaves nothing to convert with.
            std::uint8_t buffer[1000] = {};
            EXPECT_EQ(codec.Convert(buffer, buffer, 500), -1);
        }
}

// The result is -1 and not 0, since 0 is a valid answer for input shorter than one block.
TEST(AcmCodec, ConvertWithoutOpenFails) {
    TraceCapture trace;
    CAcmCodec codec;
    std::uint8_t buffer[16] = {};
    EXPECT_EQ(codec.Convert(buffer, buffer, 16), -1);
    EXPECT_EQ(trace.Text(), "acmStreamSize() failed\n");
}

TEST(AcmCodec, OpensThatSucceedConvertWholeBlocksOnly) {
    struct Case {
        int type;
        bool encode;
        int sourceBytes;
        int destinationBytes;
    };
    // Input past the last whole block is dropped. For type 3 a block is 1000 bytes of PCM or 256
    // coded bytes: 2999 bytes hold two blocks and give 512, while 511 coded bytes hold one and
    // give 1000. For type 4, 64 bytes are one short of a block and give 0.
    const Case cases[] = {
        {1, true, 101, 50},   {1, false, 50, 100},  {2, true, 100, 50},    {2, false, 7, 14},
        {3, true, 1000, 256}, {3, true, 2999, 512}, {3, false, 256, 1000}, {3, false, 511, 1000},
        {4, true, 640, 65},   {4, true, 1279, 65},  {4, false, 130, 1280}, {4, false, 64, 0},
        {6, true, 960, 48},   {6, true, 479, 0},    {6, false, 50, 960},
    };
    // A valid compressed stream for the decode cases: the encoder's own output.
    for (const Case& c : cases) {
        std::vector<std::uint8_t> source(static_cast<std::size_t>(c.sourceBytes));
        if (c.encode) {
            // The extra sample covers an odd byte count: 101 / 2 + 1 = 51 samples, or 102 bytes.
            const std::vector<std::int16_t> pcm = Voiced(c.sourceBytes / 2 + 1);
            std::copy_n(reinterpret_cast<const std::uint8_t*>(pcm.data()), c.sourceBytes,
                        source.begin());
        } else {
            CAcmCodec encoder;
            ASSERT_TRUE(encoder.Open(c.type, true));
            // Long enough for the longest decode case: type 3 gets 8 blocks of 256 bytes, 2048 in
            // all, where 511 are needed.
            const std::vector<std::int16_t> pcm = Voiced(4000);
            std::vector<std::uint8_t> encoded(8000);
            const int n = encoder.Convert(pcm.data(), encoded.data(), 8000);
            ASSERT_GE(n, c.sourceBytes);
            std::copy_n(encoded.begin(), c.sourceBytes, source.begin());
        }
        CAcmCodec codec;
        ASSERT_TRUE(codec.Open(c.type, c.encode)) << c.type;
        EXPECT_EQ(codec.DestinationSize(c.sourceBytes), c.destinationBytes) << c.type;
        // The four spare bytes hold a marker, so a write just past the promised size shows up.
        std::vector<std::uint8_t> destination(static_cast<std::size_t>(c.destinationBytes) + 4,
                                              0xEE);
        EXPECT_EQ(codec.Convert(source.data(), destination.data(), c.sourceBytes),
                  c.destinationBytes)
            << c.type << (c.encode ? " encode " : " decode ") << c.sourceBytes;
        EXPECT_EQ(destination[c.destinationBytes], 0xEE);
        codec.Close();
    }
}

TEST(AcmCodec, RoundTripKeepsTheSignal) {
    // Minimum SNR (dB) of a harmonic tone through each format; G.723.1 is a vocoder.
    const double minimum[7] = {0, 30, 30, 15, 5, 0, 3};
    const std::vector<std::int16_t> pcm = Voiced(8000);
    // Types 5 and 7 are left out because their Open fails.
    for (int type : {1, 2, 3, 4, 6}) {
        CAcmCodec encoder, decoder;
        ASSERT_TRUE(encoder.Open(type, true));
        ASSERT_TRUE(decoder.Open(type, false));
        std::vector<std::uint8_t> encoded(16000);
        const int n = encoder.Convert(pcm.data(), encoded.data(), 16000);
        ASSERT_GT(n, 0);
        std::vector<std::int16_t> back(static_cast<std::size_t>(decoder.DestinationSize(n)) / 2);
        const int m = decoder.Convert(encoded.data(), back.data(), n);
        // m counts bytes, so this asks for more than 4000 of the 8000 samples.
        ASSERT_GT(m, 8000) << type;
        // Best alignment within 10 ms (the coders' delays).
        double best = -100;
        for (int lag = 0; lag <= 80; ++lag) {
            double signal = 0, noise = 0;
            // The first 800 samples (100 ms) are skipped so that the coders' start-up does not
            // weigh on the result; the bound keeps i + lag inside the decoded samples.
            for (int i = 800; i + lag < m / 2; ++i) {
                signal += double(pcm[i]) * pcm[i];
                const double d = double(pcm[i]) - back[i + lag];
                noise += d * d;
            }
            best = std::max(best, 10 * std::log10(signal / noise));
        }
        EXPECT_GT(best, minimum[type]) << "type " << type;
    }
}
