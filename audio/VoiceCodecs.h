// The vx_voice back end of the codec layer: one encode and one decode function per codec,
// all of the same shape, and the set-up of the process-wide codec state.
//
// Encoders take n PCM samples and return the encoded bytes written; decoders take n encoded
// bytes and return the PCM bytes written (twice the samples). A count of 0 (or less) writes
// nothing and returns 0. The frame codecs count a partial last frame as a frame: it is coded
// from a zero-padded copy, never read past the end of the input, so the output must hold
// whole frames.
#pragma once

#include <cstdint>

int EncodeAlaw(const std::int16_t* pcm, std::uint8_t* out, int n);
int EncodeUlaw(const std::int16_t* pcm, std::uint8_t* out, int n);
int DecodeAlaw(const std::uint8_t* in, std::int16_t* pcm, int n);
int DecodeUlaw(const std::uint8_t* in, std::int16_t* pcm, int n);
// Two samples per byte, the first one's code in the high nibble; an odd last sample is
// paired with a silent one, so (n + 1) / 2 bytes are written.
int EncodeG721(const std::int16_t* pcm, std::uint8_t* out, int n);
int DecodeG721(const std::uint8_t* in, std::int16_t* pcm, int n);
int EncodeGsm(const std::int16_t* pcm, std::uint8_t* out, int n);
int DecodeGsm(const std::uint8_t* in, std::int16_t* pcm, int n);
int EncodeG729(const std::int16_t* pcm, std::uint8_t* out, int n);
int DecodeG729(const std::uint8_t* in, std::int16_t* pcm, int n);
int EncodeG7231(const std::int16_t* pcm, std::uint8_t* out, int n);
int DecodeG7231(const std::uint8_t* in, std::int16_t* pcm, int n);
int EncodeIlbc(const std::int16_t* pcm, std::uint8_t* out, int n);
int DecodeIlbc(const std::uint8_t* in, std::int16_t* pcm, int n);

// Set-up and teardown, called when an audio test or a file conversion starts (and, for GSM,
// ends) with this back end.
void InitG721States();
void CreateGsmCodecs();
void DestroyGsmCodecs();
void InitG729(int vad);
void InitG7231(int vad, int highRate);
void InitIlbc();

// The set-up of one codec type (nothing for types 0 to 2).
void SetUpVoiceCodec(int codecType, int vad, int highRate);
// Encodes or decodes count samples or bytes with the functions above; type 0 copies the
// count's bytes (samples * 2 when encoding). Returns the bytes written.
int EncodeVoice(int codecType, const std::int16_t* pcm, std::uint8_t* out, int samples);
int DecodeVoice(int codecType, const std::uint8_t* in, std::int16_t* pcm, int bytes);
