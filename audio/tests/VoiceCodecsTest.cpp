// The vx_voice back end's counts, nibble packing and partial frames.
#include "audio/VoiceCodecs.h"
#include "audio/CodecTypes.h"
#include "platform/Trace.h"
#include "vx_voice/vx_voice.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace {

using Encoder = int (*)(const std::int16_t*, std::uint8_t*, int);
using Decoder = int (*)(const std::uint8_t*, std::int16_t*, int);

// The two tones peak at 11000 together, well inside 16 bits. The sound changes from sample to
// sample, so codecs get more than silence to work on.
std::vector<std::int16_t> Tone(int samples) {
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        pcm[i] = static_cast<std::int16_t>(8000 * std::sin(i * 0.3) + 3000 * std::sin(i * 1.1));
    return pcm;
}

// The codec state is shared by the whole process. Each test that needs it sets it up itself, so
// none depends on which tests ran before.
void SetUpAll() {
    for (int type = 0; type < 8; ++type)
        SetUpVoiceCodec(type, 0, 1);
}

// The length goes in as samples but the expected result is in bytes.
struct EncodeCase {
    const char* name;
    Encoder encode;
    int samples;
    int bytes;
};

// Both lengths are in bytes here: pcmBytes is twice the number of samples written.
struct DecodeCase {
    const char* name;
    Decoder decode;
    int bytes;
    int pcmBytes;
};

} // namespace

TEST(VoiceCodecs, EncodersWriteWholeFramesAndReturnTheirBytes) {
    SetUpAll();
    // A started frame counts as a whole one. GSM has 160 samples and 33 bytes a frame, so 161
    // samples give 2 x 33 = 66. G.729 with 100 samples needs two frames of 80, 24 bytes; iLBC with
    // 481 needs three of 240, 150 bytes. G.721 puts two samples in a byte, so 5 samples take 3.
    const EncodeCase cases[] = {
        {"A-law", EncodeAlaw, 7, 7},
        {"mu-law", EncodeUlaw, 7, 7},
        {"G.721 pair", EncodeG721, 4, 2},
        {"G.721 odd", EncodeG721, 5, 3},
        {"GSM", EncodeGsm, 320, 66},
        {"GSM partial", EncodeGsm, 161, 66},
        {"G.729", EncodeG729, 80, 12},
        {"G.729 two", EncodeG729, 160, 24},
        {"G.729 partial", EncodeG729, 100, 24},
        {"G.723.1", EncodeG7231, 240, 24},
        {"G.723.1 partial", EncodeG7231, 1, 24},
        {"iLBC", EncodeIlbc, 240, 50},
        {"iLBC partial", EncodeIlbc, 481, 150},
    };
    for (const EncodeCase& c : cases) {
        // Exactly sized input: a read past its end shows under the sanitizer build.
        const std::vector<std::int16_t> pcm = Tone(c.samples);
        // The bytes behind the expected end hold a known mark. The first of them is checked after
        // the call, so an encoder that writes a frame too many is caught without leaving the
        // buffer.
        std::vector<std::uint8_t> out(static_cast<std::size_t>(c.bytes) + 16, 0xEE);
        EXPECT_EQ(c.encode(pcm.data(), out.data(), c.samples), c.bytes) << c.name;
        EXPECT_EQ(out[c.bytes], 0xEE) << c.name << ": wrote past its frames";
    }
}

TEST(VoiceCodecs, DecodersWriteWholeFramesAndReturnPcmBytes) {
    SetUpAll();
    // Partial input is rounded up to frames here as well: 34 bytes of GSM are one frame of 33 and
    // a started second one, so 2 x 320 = 640 bytes come out. 13 bytes of G.729 likewise give 2 x
    // 160 = 320.
    const DecodeCase cases[] = {
        {"A-law", DecodeAlaw, 5, 10},         {"mu-law", DecodeUlaw, 5, 10},
        {"G.721", DecodeG721, 3, 12},         {"GSM two", DecodeGsm, 66, 640},
        {"GSM twelve", DecodeGsm, 396, 3840}, {"GSM partial", DecodeGsm, 34, 640},
        {"G.729", DecodeG729, 12, 160},       {"G.729 partial", DecodeG729, 13, 320},
        {"G.723.1", DecodeG7231, 24, 480},    {"G.723.1 partial", DecodeG7231, 30, 960},
        {"iLBC", DecodeIlbc, 50, 480},        {"iLBC partial", DecodeIlbc, 51, 960},
    };
    for (const DecodeCase& c : cases) {
        // The content is no real coded sound; only the counts and the end of the output are
        // checked. The vector has exactly the given size, so that reading past it can be noticed.
        const std::vector<std::uint8_t> in(static_cast<std::size_t>(c.bytes), 0x55);
        // The size turns from bytes to samples, with eight marked samples behind the expected end.
        std::vector<std::int16_t> pcm(static_cast<std::size_t>(c.pcmBytes) / 2 + 8, 0x7EEE);
        EXPECT_EQ(c.decode(in.data(), pcm.data(), c.bytes), c.pcmBytes) << c.name;
        EXPECT_EQ(pcm[c.pcmBytes / 2], 0x7EEE) << c.name << ": wrote past its frames";
    }
}

TEST(VoiceCodecs, ZeroCountsWriteNothing) {
    SetUpAll();
    const Encoder encoders[] = {EncodeAlaw, EncodeUlaw,  EncodeG721, EncodeGsm,
                                EncodeG729, EncodeG7231, EncodeIlbc};
    const Decoder decoders[] = {DecodeAlaw, DecodeUlaw,  DecodeG721, DecodeGsm,
                                DecodeG729, DecodeG7231, DecodeIlbc};
    std::int16_t pcm[4] = {1, 2, 3, 4};
    std::uint8_t bytes[4] = {1, 2, 3, 4};
    for (Encoder encode : encoders)
        EXPECT_EQ(encode(pcm, bytes, 0), 0);
    for (Decoder decode : decoders)
        EXPECT_EQ(decode(bytes, pcm, 0), 0);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(pcm[0], 1);
}

TEST(VoiceCodecs, G721PacksTheFirstSampleIntoTheHighNibble) {
    const std::vector<std::int16_t> pcm = {12000, -9000, 4000, 300, -20000};
    // The expected codes come from the library's encoder, one sample at a time with a state of the
    // test's own. Each code depends on the samples before it, so the order must be the same as in
    // EncodeG721.
    std::vector<int> codes;
    g72x_state state;
    g72x_init_state(&state);
    for (std::int16_t sample : pcm)
        codes.push_back(g721_encoder(sample, VX_AUDIO_ENCODING_LINEAR, &state));
    // Five samples leave the last byte half filled, and a zero sample is coded as its second
    // nibble.
    codes.push_back(g721_encoder(0, VX_AUDIO_ENCODING_LINEAR, &state)); // the silent partner

    // Puts the shared state back to the start, matching the fresh state used above. Otherwise the
    // codes would continue from what earlier tests coded.
    InitG721States();
    std::uint8_t out[3];
    ASSERT_EQ(EncodeG721(pcm.data(), out, 5), 3);
    // The shift binds tighter than the or: codes 7 and 12 give 0x7C.
    EXPECT_EQ(out[0], codes[0] << 4 | codes[1]);
    EXPECT_EQ(out[1], codes[2] << 4 | codes[3]);
    EXPECT_EQ(out[2], codes[4] << 4 | codes[5]);

    // The decoder takes the high nibble first.
    g72x_init_state(&state);
    const int first = g721_decoder(out[0] >> 4, VX_AUDIO_ENCODING_LINEAR, &state);
    const int second = g721_decoder(out[0] & 15, VX_AUDIO_ENCODING_LINEAR, &state);
    // The decoder adapts to what it has decoded, so it too must start afresh to agree with the
    // single steps above.
    InitG721States();
    std::int16_t back[2];
    // One byte holds two samples, which are 4 bytes of PCM.
    ASSERT_EQ(DecodeG721(out, back, 1), 4);
    EXPECT_EQ(back[0], first);
    EXPECT_EQ(back[1], second);
}

TEST(VoiceCodecs, PartialFramesAreCodedAsZeroPadded) {
    const std::vector<std::int16_t> pcm = Tone(200);
    std::vector<std::int16_t> padded = pcm;
    // 200 samples are one GSM frame of 160 and 40 samples of a second, so 320 is the next whole
    // length.
    padded.resize(320, 0);
    std::uint8_t partial[66], whole[66];
    // New codecs before each of the two runs: the coder carries its past from frame to frame, and
    // the second run would otherwise differ even for equal input.
    CreateGsmCodecs();
    ASSERT_EQ(EncodeGsm(pcm.data(), partial, 200), 66);
    CreateGsmCodecs();
    ASSERT_EQ(EncodeGsm(padded.data(), whole, 320), 66);
    EXPECT_EQ(std::vector<std::uint8_t>(partial, partial + 66),
              std::vector<std::uint8_t>(whole, whole + 66));

    std::uint8_t frames[24] = {};
    InitG729(0);
    EncodeG729(pcm.data(), frames, 160);
    std::int16_t fromPartial[160], fromWhole[160];
    InitG729(0);
    ASSERT_EQ(DecodeG729(frames, fromPartial, 17), 320); // 12 + 5 bytes
    // The first 17 bytes are the same and the 7 missing from the second frame are zero, which is
    // how the decoder must have treated the short input.
    std::uint8_t zeroPadded[24] = {};
    std::copy(frames, frames + 17, zeroPadded);
    InitG729(0);
    ASSERT_EQ(DecodeG729(zeroPadded, fromWhole, 24), 320);
    EXPECT_EQ(std::vector<std::int16_t>(fromPartial, fromPartial + 160),
              std::vector<std::int16_t>(fromWhole, fromWhole + 160));
}

TEST(VoiceCodecs, DispatchByCodecType) {
    SetUpAll();
    const std::vector<std::int16_t> pcm = Tone(480);
    std::vector<std::uint8_t> out(960);
    // For 480 samples: 960 bytes unchanged, 480 for each G.711 law, 240 at half a byte a sample,
    // then 3 x 33, 6 x 12, 2 x 24 and 2 x 50 for the codecs with frames.
    const int expectedBytes[8] = {960, 480, 480, 240, 99, 72, 48, 100};
    for (int type = 0; type < 8; ++type)
        EXPECT_EQ(EncodeVoice(type, pcm.data(), out.data(), 480), expectedBytes[type]) << type;
    std::vector<std::int16_t> back(480);
    // The buffer still holds what the last codec of the loop wrote. That does not matter, since
    // these two calls are checked for their counts alone; 48 bytes are two frames of 480 bytes
    // each.
    EXPECT_EQ(DecodeVoice(kCodecPassThrough, out.data(), back.data(), 6), 6);
    EXPECT_EQ(DecodeVoice(kCodecG7231, out.data(), back.data(), 48), 960);
}

TEST(VoiceCodecs, G7231LowRateOrVadIsTracedOnce) {
    TraceCapture trace;
    InitG7231(0, 1);
    EXPECT_EQ(trace.Text().find("6.3 kbit/s"), std::string::npos) << trace.Text();
    // Both arguments differ from the quiet call above, and still one line must come out, not two.
    InitG7231(1, 0);
    const std::string text = trace.Text();
    const auto first = text.find("sends 6.3 kbit/s frames without silence suppression");
    ASSERT_NE(first, std::string::npos) << text;
    EXPECT_EQ(text.find("sends 6.3", first + 1), std::string::npos) << text;
}

TEST(VoiceCodecs, SetUpOnOneThreadWhileAnotherCodes) {
    // An audio test codes on its own thread while a file conversion sets up and tears down the
    // same process-wide state: the counts stay right and nothing is used after its release
    // (the sanitizer builds check the latter).
    SetUpAll();
    std::thread setUp([] {
        for (int round = 0; round < 200; ++round) {
            for (int type = 3; type < 8; ++type)
                SetUpVoiceCodec(type, round % 2, 1);
            // The codecs are released while the other thread may be about to use them. Coding has
            // to keep returning the right counts even then.
            DestroyGsmCodecs();
        }
    });
    const std::vector<std::int16_t> pcm = Tone(480);
    std::vector<std::uint8_t> bytes(960);
    std::vector<std::int16_t> back(480);
    for (int round = 0; round < 100; ++round)
        for (int type = 3; type < 8; ++type) {
            // Only counts are compared in this loop: the other thread can reset a codec between
            // two calls, so the sound itself is not predictable.
            const int n = EncodeVoice(type, pcm.data(), bytes.data(), 480);
            ASSERT_EQ(DecodeVoice(type, bytes.data(), back.data(), n), 960) << type;
        }
    setUp.join();
}
