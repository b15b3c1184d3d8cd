// The frame contract of the codecs vx_voice keeps itself: G.729's 12-byte frame layout and
// its missing frames, G.723.1's frame types, iLBC's frame size, G.721's codes.
#include "vx_voice/vx_voice.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {

// A voiced, speech-like signal: a 140 Hz tone with its harmonics under a syllable envelope.
std::vector<short> Voiced(int samples) {
    std::vector<short> pcm(samples);
    for (int i = 0; i < samples; ++i) {
        const double t = i / 8000.0;
        double v = 0;
        for (int h = 1; h <= 8; ++h)
            v += std::sin(2 * M_PI * 140 * h * t + h) / h;
        pcm[i] = static_cast<short>(6000 * v * (0.6 + 0.4 * std::sin(2 * M_PI * 3 * t)));
    }
    return pcm;
}

double Rms(const short* pcm, int n) {
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += double(pcm[i]) * pcm[i];
    return std::sqrt(sum / n);
}

} // namespace

TEST(VxVoiceG729, SpeechFramesCarryTenBytesAndTheirLength) {
    g729cp_init_encoder(0);
    const std::vector<short> pcm = Voiced(80 * 50);
    for (int f = 0; f < 50; ++f) {
        unsigned char frame[12];
        ASSERT_EQ(g729cp_encode_frame(&pcm[80 * f], frame), 12);
        EXPECT_EQ(frame[10], 10) << "frame " << f;
        EXPECT_EQ(frame[11], 0) << "frame " << f;
    }
}

TEST(VxVoiceG729, SilenceWithVadGivesSidAndEmptyFramesPaddedWithZeros) {
    g729cp_init_encoder(1);
    std::vector<short> pcm = Voiced(80 * 20);
    pcm.resize(80 * 120, 0); // then 100 frames of silence
    int sid = 0, empty = 0;
    for (int f = 0; f < 120; ++f) {
        unsigned char frame[12];
        g729cp_encode_frame(&pcm[80 * f], frame);
        const int length = frame[10];
        ASSERT_TRUE(length == 10 || length == 2 || length == 0) << length;
        EXPECT_EQ(frame[11], 0);
        for (int i = length; i < 10; ++i)
            EXPECT_EQ(frame[i], 0) << "frame " << f << " byte " << i;
        sid += length == 2;
        empty += length == 0;
    }
    EXPECT_GT(sid, 0);
    EXPECT_GT(empty, 0);
}

TEST(VxVoiceG729, MissingFramesDecodeQuietlyNotAsNoise) {
    g729cp_init_encoder(1);
    g729cp_init_decoder(1);
    const std::vector<short> pcm = Voiced(80 * 40);
    short out[80];
    for (int f = 0; f < 40; ++f) {
        unsigned char frame[12];
        g729cp_encode_frame(&pcm[80 * f], frame);
        g729cp_decode_frame(out, frame);
    }
    // Frames that never arrived (all zeros, as a zero-padded short datagram gives them) fade
    // out instead of decoding as speech parameters of zero.
    const unsigned char missing[12] = {};
    double lastRms = 0;
    for (int f = 0; f < 30; ++f) {
        ASSERT_EQ(g729cp_decode_frame(out, missing), 80);
        lastRms = Rms(out, 80);
    }
    EXPECT_LT(lastRms, 0.05 * Rms(pcm.data(), int(pcm.size())));
}

TEST(VxVoiceG7231, EncodesFullRateFramesEvenWhenAskedForLowRateAndVad) {
    for (int vad : {0, 1})
        for (int highRate : {0, 1}) {
            ASSERT_EQ(g723f_init_codec(vad, highRate), 1);
            const std::vector<short> pcm = Voiced(240 * 10);
            for (int f = 0; f < 10; ++f) {
                unsigned char frame[24];
                ASSERT_EQ(g723f_encode_frame(&pcm[240 * f], frame), 24);
                EXPECT_EQ(frame[0] & 3, 0) << vad << highRate;
            }
        }
}

TEST(VxVoiceG7231, DecoderTakesSidAndUntransmittedFramesInTheirSlots) {
    g723f_init_codec(0, 1);
    const std::vector<short> pcm = Voiced(240 * 12);
    std::vector<unsigned char> frames(24 * 12);
    for (int f = 0; f < 12; ++f)
        g723f_encode_frame(&pcm[240 * f], &frames[24 * f]);
    // Frame 5 is replaced by a SID frame, frames 6 and 7 by not-transmitted ones.
    std::fill(&frames[24 * 5], &frames[24 * 8], 0);
    frames[24 * 5] = 0x02;
    frames[24 * 5 + 1] = 0x40;
    frames[24 * 6] = frames[24 * 7] = 0x03;
    short out[240];
    for (int f = 0; f < 12; ++f)
        EXPECT_EQ(g723f_decode_frame(out, &frames[24 * f]), 240) << "frame " << f;
    // Speech after the pause decodes as speech again.
    EXPECT_GT(Rms(out, 240), 0.1 * Rms(&pcm[240 * 11], 240));
}

TEST(VxVoiceIlbc, ThirtyMillisecondFramesOfFiftyBytes) {
    ASSERT_EQ(ilbc_init_codec(30), 1);
    const std::vector<short> pcm = Voiced(240 * 4);
    for (int f = 0; f < 4; ++f) {
        unsigned char frame[50];
        short out[240];
        EXPECT_EQ(ilbc_encode_frame(&pcm[240 * f], frame), 50);
        EXPECT_EQ(ilbc_decode_frame(out, frame), 240);
    }
}

// A long run decoded at once (on several threads) gives the samples, the result and the
// state that frame after frame gives: speech, then silence, then frames of noise bytes (those
// that end in a set bit the decoder takes for lost frames, which it conceals), then speech
// again.
TEST(VxVoiceIlbc, ManyFramesAtOnceDecodeAsOneAfterTheOther) {
    constexpr int kSpeech = 700, kSilence = 300, kNoise = 300,
                  kFrames = 2 * kSpeech + kSilence + kNoise;
    ASSERT_EQ(ilbc_init_codec(30), 1);
    const std::vector<short> speech = Voiced(240 * kSpeech);
    std::vector<unsigned char> frames(50 * kFrames);
    const short silence[240] = {};
    for (int f = 0; f < kFrames; ++f) {
        unsigned char* frame = &frames[50 * f];
        if (f < kSpeech || f >= kSpeech + kSilence + kNoise)
            ilbc_encode_frame(&speech[240 * (f % kSpeech)], frame);
        else if (f < kSpeech + kSilence)
            ilbc_encode_frame(silence, frame);
        else
            for (int i = 0; i < 50; ++i)
                frame[i] =
                    static_cast<unsigned char>((f * 131 + i * 29) ^ (i * i) ^ (i == 49 && f % 2));
    }
    // Three more frames after the run show the state it leaves.
    constexpr int kAfter = 3;
    const auto oneByOne = [&] {
        ilbc_init_codec(30);
        std::vector<short> pcm(240 * (kFrames + kAfter));
        int result = 0;
        for (int f = 0; f < kFrames; ++f)
            result += ilbc_decode_frame(&pcm[240 * f], &frames[50 * f]);
        for (int f = 0; f < kAfter; ++f)
            ilbc_decode_frame(&pcm[240 * (kFrames + f)], &frames[50 * f]);
        return std::make_pair(pcm, result);
    };
    const auto atOnce = [&] {
        ilbc_init_codec(30);
        std::vector<short> pcm(240 * (kFrames + kAfter), -1);
        const int result = ilbc_decode_frames(pcm.data(), frames.data(), kFrames);
        for (int f = 0; f < kAfter; ++f)
            ilbc_decode_frame(&pcm[240 * (kFrames + f)], &frames[50 * f]);
        return std::make_pair(pcm, result);
    };
    const auto expected = oneByOne();
    EXPECT_GT(Rms(&expected.first[240 * kFrames], 240 * kAfter), 100.0);
    const auto got = atOnce();
    EXPECT_EQ(got.second, expected.second);
    EXPECT_TRUE(got.first == expected.first) << "the samples differ";
}

TEST(VxVoiceG721, FourBitCodesOfLinearSamplesOnly) {
    g72x_state encoder, decoder;
    g72x_init_state(&encoder);
    g72x_init_state(&decoder);
    const std::vector<short> pcm = Voiced(4000);
    double signal = 0, noise = 0;
    for (int i = 0; i < 4000; ++i) {
        const int code = g721_encoder(pcm[i], VX_AUDIO_ENCODING_LINEAR, &encoder);
        ASSERT_GE(code, 0);
        ASSERT_LE(code, 15);
        const int back = g721_decoder(code, VX_AUDIO_ENCODING_LINEAR, &decoder);
        if (i >= 400) { // after the adaptation
            signal += double(pcm[i]) * pcm[i];
            noise += double(pcm[i] - back) * (pcm[i] - back);
        }
    }
    EXPECT_GT(10 * std::log10(signal / noise), 15);
    EXPECT_EQ(g721_encoder(0, 1, &encoder), -1);
    EXPECT_EQ(g721_decoder(0, 2, &decoder), -1);
}

TEST(VxVoiceG711, MatchesTheStandardCodesAtTheEnds) {
    // A-law codes are even-bit inverted; mu-law codes are all-bit inverted.
    EXPECT_EQ(linear2alaw(0), 0xD5);
    EXPECT_EQ(linear2ulaw(0), 0xFF);
    EXPECT_EQ(linear2ulaw(32767), 0x80);
    EXPECT_EQ(linear2alaw(-32768), 0x2A);
    EXPECT_EQ(alaw2linear(0xD5), 8);
    EXPECT_EQ(ulaw2linear(0xFF), 0);
}
