/*
 * Converts between 16-bit PCM and the coded bytes of each supported codec, with EncodeVoice and
 * DecodeVoice choosing the function by codec type. A-law and mu-law go sample by sample, G.721
 * packs two codes into a byte, and the remaining codecs share CodeFrames, which cuts the input
 * into fixed frames and pads the last. G.721 and GSM keep one decoder and one encoder state for
 * the whole process, so successive calls continue the same stream whoever makes them.
 * SetUpVoiceCodec should therefore run before a new stream begins.
 */
#include "audio/VoiceCodecs.h"

#include "audio/AvLogTrace.h"
#include "audio/CodecTypes.h"
#include "vx_voice/vx_voice.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace {

// The caller's side of the process-wide state: the G.721 state records and the GSM handles.
// Each codec's calls hold its lock, so that a set-up on one thread never pulls the state from
// under a coder running on another.
struct G721States {
    std::mutex mutex;
    g72x_state decoder;
    g72x_state encoder;
    // Starting from initialised records lets G.721 be used even if InitG721States was never
    // called.
    G721States() {
        g72x_init_state(&decoder);
        g72x_init_state(&encoder);
    }
};

// The state is built on the first call; the language guarantees that this happens once, even if
// several threads arrive together.
G721States& G721() {
    static G721States states;
    return states;
}

// Both handles are made and destroyed together, so either both are null or both were requested
// from gsm_create. They stay null until the set-up or the first coding call.
struct GsmHandles {
    std::mutex mutex;
    gsm decoder = nullptr;
    gsm encoder = nullptr;
};

GsmHandles& Gsm() {
    static GsmHandles handles;
    return handles;
}

// Unlocked: the callers hold the lock.
void CreateGsmHandles(GsmHandles& handles) {
    handles.decoder = gsm_create();
    handles.encoder = gsm_create();
}

void DestroyGsmHandles(GsmHandles& handles) {
    if (handles.decoder)
        gsm_destroy(handles.decoder);
    if (handles.encoder)
        gsm_destroy(handles.encoder);
    // Nulled so that the next coding call makes new handles instead of using the destroyed ones.
    handles.decoder = handles.encoder = nullptr;
}

// F = ceil(n / kIn) frames: every whole frame in place, a partial last one from a zero-padded
// copy. frameCall(in, out) codes one frame; returns F * kOut.
template <typename In, typename Out, int kIn, int kOut, typename FrameCall>
int CodeFrames(const In* in, Out* out, int n, FrameCall frameCall) {
    if (n <= 0)
        return 0;
    // Rounds up: 170 samples in frames of 160 give (170 + 159) / 160 = 2 frames. The second has 10
    // real samples and 150 zeros, and with 33 bytes per frame the result is 66.
    const int frames = (n + kIn - 1) / kIn;
    for (int f = 0; f < frames; ++f) {
        const In* frameIn = in + f * kIn;
        In padded[kIn];
        const int have = std::min(kIn, n - f * kIn);
        if (have < kIn) {
            std::fill(std::copy(frameIn, frameIn + have, padded), padded + kIn, In{});
            frameIn = padded;
        }
        // Whatever frameCall returns is dropped; the size reported to the caller rests on kOut
        // alone, so the template arguments must match what the codec really writes.
        frameCall(frameIn, out + f * kOut);
    }
    return frames * kOut;
}

template <int kSamples, int kBytes, typename FrameCall>
int EncodeFrames(const std::int16_t* pcm, std::uint8_t* out, int n, FrameCall frameCall) {
    return CodeFrames<std::int16_t, std::uint8_t, kSamples, kBytes>(pcm, out, n, frameCall);
}

template <int kBytes, int kSamples, typename FrameCall>
int DecodeFrames(const std::uint8_t* in, std::int16_t* pcm, int n, FrameCall frameCall) {
    // CodeFrames counts samples here, while the caller expects bytes: one 33-byte GSM frame gives
    // 160 samples, returned as 320.
    return 2 * CodeFrames<std::uint8_t, std::int16_t, kBytes, kSamples>(in, pcm, n, frameCall);
}

} // namespace

int EncodeAlaw(const std::int16_t* pcm, std::uint8_t* out, int n) {
    for (int i = 0; i < n; ++i)
        out[i] = linear2alaw(pcm[i]);
    // A negative count codes nothing and must not come back as a negative size.
    return std::max(n, 0);
}

int EncodeUlaw(const std::int16_t* pcm, std::uint8_t* out, int n) {
    for (int i = 0; i < n; ++i)
        out[i] = linear2ulaw(pcm[i]);
    return std::max(n, 0);
}

int DecodeAlaw(const std::uint8_t* in, std::int16_t* pcm, int n) {
    for (int i = 0; i < n; ++i)
        pcm[i] = static_cast<std::int16_t>(alaw2linear(in[i]));
    return 2 * std::max(n, 0);
}

int DecodeUlaw(const std::uint8_t* in, std::int16_t* pcm, int n) {
    for (int i = 0; i < n; ++i)
        pcm[i] = static_cast<std::int16_t>(ulaw2linear(in[i]));
    return 2 * std::max(n, 0);
}

// G.721 goes through vx_voice in runs of this many codes, one per byte there, two per byte here.
constexpr int kG721Run = 512;

int EncodeG721(const std::int16_t* pcm, std::uint8_t* out, int n) {
    G721States& states = G721();
    std::lock_guard lock(states.mutex);
    std::uint8_t codes[kG721Run];
    // The even part goes first. For n = 1001, whole is 1000, coded in runs of 512 and 488 into 500
    // bytes; the odd sample then fills byte 500 and the result is 501. Since whole and kG721Run
    // are both even, each run is too, and codes[i + 1] always belongs to it.
    const int whole = std::max(n, 0) / 2 * 2;
    for (int done = 0; done < whole; done += kG721Run) {
        const int run = std::min(kG721Run, whole - done);
        g721_encode_buffer(pcm + done, codes, run, &states.encoder);
        for (int i = 0; i < run; i += 2)
            out[(done + i) / 2] = static_cast<std::uint8_t>(codes[i] << 4 | codes[i + 1]);
    }
    if (n > 0 && n % 2) {
        // The last sample's partner is a silent one, coded too.
        const short last[2] = {pcm[n - 1], 0};
        // The silent partner also advances the encoder state, so an odd count in mid-stream
        // inserts an extra sample into the stream. Callers that split a stream should cut it at
        // even counts.
        g721_encode_buffer(last, codes, 2, &states.encoder);
        out[whole / 2] = static_cast<std::uint8_t>(codes[0] << 4 | codes[1]);
        return whole / 2 + 1;
    }
    return whole / 2;
}

int DecodeG721(const std::uint8_t* in, std::int16_t* pcm, int n) {
    G721States& states = G721();
    std::lock_guard lock(states.mutex);
    std::uint8_t codes[kG721Run];
    // Counts input bytes, each of which gives two codes, so half a run of bytes fills the code
    // buffer. For 300 bytes the runs are 256 and 44; the second writes from sample 512, and the
    // result is 1200 bytes.
    for (int done = 0; done < n; done += kG721Run / 2) {
        const int run = std::min(kG721Run / 2, n - done);
        for (int i = 0; i < run; ++i) {
            codes[2 * i] = in[done + i] >> 4;
            codes[2 * i + 1] = in[done + i] & 0x0F;
        }
        g721_decode_buffer(codes, pcm + 2 * done, 2 * run, &states.decoder);
    }
    return 4 * std::max(n, 0);
}

int EncodeGsm(const std::int16_t* pcm, std::uint8_t* out, int n) {
    GsmHandles& handles = Gsm();
    std::lock_guard lock(handles.mutex);
    // Makes both handles when none exist, for example after DestroyGsmCodecs, so coding then
    // starts from fresh state. An empty call creates nothing.
    if (n > 0 && !handles.encoder)
        CreateGsmHandles(handles);
    return EncodeFrames<160, 33>(pcm, out, n, [&](const std::int16_t* frame, std::uint8_t* bytes) {
        // The GSM library takes non-const pointers for its input, hence the cast.
        gsm_encode(handles.encoder, const_cast<gsm_signal*>(frame), bytes);
    });
}

int DecodeGsm(const std::uint8_t* in, std::int16_t* pcm, int n) {
    GsmHandles& handles = Gsm();
    std::lock_guard lock(handles.mutex);
    if (n > 0 && !handles.decoder)
        CreateGsmHandles(handles);
    return DecodeFrames<33, 160>(in, pcm, n, [&](const std::uint8_t* bytes, std::int16_t* frame) {
        gsm_decode(handles.decoder, const_cast<gsm_byte*>(bytes), frame);
    });
}

int EncodeG729(const std::int16_t* pcm, std::uint8_t* out, int n) {
    return EncodeFrames<80, 12>(pcm, out, n, g729cp_encode_frame);
}

int DecodeG729(const std::uint8_t* in, std::int16_t* pcm, int n) {
    // The decoder takes its output first, while CodeFrames passes the input first; the lambda
    // swaps them. The other frame decoders below do the same.
    return DecodeFrames<12, 80>(in, pcm, n, [](const std::uint8_t* bytes, std::int16_t* frame) {
        g729cp_decode_frame(frame, bytes);
    });
}

int EncodeG7231(const std::int16_t* pcm, std::uint8_t* out, int n) {
    RouteAvLogToTrace(); // also when the codec is used before its set-up
    return EncodeFrames<240, 24>(pcm, out, n, g723f_encode_frame);
}

int DecodeG7231(const std::uint8_t* in, std::int16_t* pcm, int n) {
    RouteAvLogToTrace();
    return DecodeFrames<24, 240>(in, pcm, n, [](const std::uint8_t* bytes, std::int16_t* frame) {
        g723f_decode_frame(frame, bytes);
    });
}

int EncodeIlbc(const std::int16_t* pcm, std::uint8_t* out, int n) {
    return EncodeFrames<240, 50>(pcm, out, n, ilbc_encode_frame);
}

int DecodeIlbc(const std::uint8_t* in, std::int16_t* pcm, int n) {
    // The whole frames in one call, which spreads a long run over threads; a partial last
    // frame as the other codecs do it.
    const int whole = std::max(n, 0) / 50;
    // For 120 bytes, whole is 2: this call writes 960 bytes of PCM. The remaining 20 bytes are
    // padded to a frame and add 480, so 1440 is returned. With no remainder, DecodeFrames gets 0
    // and adds nothing.
    ilbc_decode_frames(pcm, in, whole);
    return 480 * whole + DecodeFrames<50, 240>(in + 50 * whole, pcm + 240 * whole, n - 50 * whole,
                                               [](const std::uint8_t* bytes, std::int16_t* frame) {
                                                   ilbc_decode_frame(frame, bytes);
                                               });
}

// Resets both directions for every user in the process. The lock makes it wait for a coding call
// in progress, but a stream that goes on afterwards has lost its history.
void InitG721States() {
    G721States& states = G721();
    std::lock_guard lock(states.mutex);
    g72x_init_state(&states.decoder);
    g72x_init_state(&states.encoder);
}

void CreateGsmCodecs() {
    GsmHandles& handles = Gsm();
    std::lock_guard lock(handles.mutex);
    DestroyGsmHandles(handles); // a second set-up replaces the handles instead of leaking them
    CreateGsmHandles(handles);
}

void DestroyGsmCodecs() {
    GsmHandles& handles = Gsm();
    std::lock_guard lock(handles.mutex);
    DestroyGsmHandles(handles);
}

void InitG729(int vad) {
    g729cp_init_encoder(vad);
    g729cp_init_decoder(vad);
}

void InitG7231(int vad, int highRate) {
    RouteAvLogToTrace();
    g723f_init_codec(vad, highRate);
}

void InitIlbc() {
    // The mode must agree with the frames of 240 samples and 50 bytes used above: 240 samples at
    // 8000 Hz last 30 ms.
    ilbc_init_codec(30);
}

// Codec types without a case need no set-up or are unknown, and are passed over silently. The GSM
// handles made here stay until DestroyGsmCodecs or the next set-up.
void SetUpVoiceCodec(int codecType, int vad, int highRate) {
    switch (codecType) {
    case kCodecG721:
        InitG721States();
        break;
    case kCodecGsm:
        CreateGsmCodecs();
        break;
    case kCodecG729:
        InitG729(vad);
        break;
    case kCodecG7231:
        InitG7231(vad, highRate);
        break;
    case kCodecIlbc:
        InitIlbc();
        break;
    default:
        break;
    }
}

int EncodeVoice(int codecType, const std::int16_t* pcm, std::uint8_t* out, int samples) {
    switch (codecType) {
    case kCodecPassThrough:
        // Checked before the cast below, which would turn a negative count into a huge size.
        if (samples <= 0)
            return 0;
        std::memcpy(out, pcm, 2 * static_cast<std::size_t>(samples));
        return 2 * samples;
    case kCodecAlaw:
        return EncodeAlaw(pcm, out, samples);
    case kCodecUlaw:
        return EncodeUlaw(pcm, out, samples);
    case kCodecG721:
        return EncodeG721(pcm, out, samples);
    case kCodecGsm:
        return EncodeGsm(pcm, out, samples);
    case kCodecG729:
        return EncodeG729(pcm, out, samples);
    case kCodecG7231:
        return EncodeG7231(pcm, out, samples);
    case kCodecIlbc:
        return EncodeIlbc(pcm, out, samples);
    default:
        // An unknown type leaves the output untouched and looks the same to the caller as empty
        // input.
        return 0;
    }
}

// The count is in coded bytes here, not in samples as in EncodeVoice, and the result is again in
// bytes. The PCM buffer must have room for the padded last frame of a frame codec.
int DecodeVoice(int codecType, const std::uint8_t* in, std::int16_t* pcm, int bytes) {
    switch (codecType) {
    case kCodecPassThrough:
        if (bytes <= 0)
            return 0;
        std::memcpy(pcm, in, static_cast<std::size_t>(bytes));
        return bytes;
    case kCodecAlaw:
        return DecodeAlaw(in, pcm, bytes);
    case kCodecUlaw:
        return DecodeUlaw(in, pcm, bytes);
    case kCodecG721:
        return DecodeG721(in, pcm, bytes);
    case kCodecGsm:
        return DecodeGsm(in, pcm, bytes);
    case kCodecG729:
        return DecodeG729(in, pcm, bytes);
    case kCodecG7231:
        return DecodeG7231(in, pcm, bytes);
    case kCodecIlbc:
        return DecodeIlbc(in, pcm, bytes);
    default:
        return 0;
    }
}
