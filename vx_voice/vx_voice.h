/*
 * vx_voice: the voice codecs of the phone's audio path, one frame at a time.
 *
 * The library is built over open codec implementations and one of its own: G.711 over
 * spandsp's converters, G.721 its own coder (with the arithmetic of spandsp's), GSM 6.10 is
 * libgsm itself (its gsm_* functions, declared by <gsm.h>, are the ones used), G.729 Annex A
 * with Annex B over bcg729, G.723.1 over libavcodec, iLBC over WebRTC's iLBC.
 *
 * All PCM is 8000 Hz, 16-bit, mono, in the machine's byte order. In every frame call the
 * PCM side comes first, for encoding and decoding alike.
 *
 * The G.729, G.723.1 and iLBC states are kept by the library, one encoder and one decoder
 * for each codec, shared by the whole process. Each call on them is atomic, but two users of
 * the same codec at the same time share (and so disturb) each other's state. A codec used
 * before its init function starts from a fresh state with VAD off (G.723.1 at 6.3 kbit/s,
 * iLBC in 30 ms frames).
 *
 * Frames
 *   G.711:    1 sample  <-> 1 byte
 *   G.721:    1 sample  <-> one 4-bit code (the caller packs two codes into a byte)
 *   GSM 6.10: 160 samples <-> 33 bytes
 *   G.729:    80 samples  <-> 12 bytes, laid out as follows:
 *               bytes 0..9  the payload: the 10 bytes of a speech frame; or the 2 bytes of a
 *                           SID (silence description) frame followed by 8 zero bytes; or 10
 *                           zero bytes when nothing was transmitted (VAD found silence and
 *                           the comfort noise needs no update)
 *               byte 10     the payload length: 10, 2 or 0
 *               byte 11     zero
 *             A frame whose length byte is neither 10 nor 2 decodes as "not transmitted":
 *             the decoder continues its comfort noise (or conceals a lost speech frame).
 *             A standard G.729 stream for other tools is the payload of each speech frame,
 *             with 10 zero bytes for every other frame.
 *   G.723.1:  240 samples <-> 24 bytes. The encoder sends 6.3 kbit/s frames (24 bytes) only,
 *             without silence suppression; the decoder takes 6.3 and 5.3 kbit/s frames, SID
 *             and not-transmitted frames (the frame type is in the low two bits of byte 0),
 *             each at the start of its 24-byte slot.
 *   iLBC:     240 samples <-> 50 bytes (30 ms mode).
 */
#ifndef VX_VOICE_H
#define VX_VOICE_H

#include <gsm.h>

#if defined(VX_VOICE_BUILD)
#define VX_VOICE_API __attribute__((visibility("default")))
#else
#define VX_VOICE_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Codings of g721_encoder's input and g721_decoder's output: only linear 16-bit PCM. */
#define VX_AUDIO_ENCODING_LINEAR 3

/* G.711. */
VX_VOICE_API unsigned char linear2alaw(int pcm);
VX_VOICE_API unsigned char linear2ulaw(int pcm);
VX_VOICE_API int alaw2linear(unsigned char code);
VX_VOICE_API int ulaw2linear(unsigned char code);

/* G.721 (G.726 at 32 kbit/s): the caller provides the storage of the state records; their
 * content is the library's. */
struct g72x_state {
    union {
        unsigned char bytes[256];
        long long align;
    } opaque;
};
VX_VOICE_API void g72x_init_state(struct g72x_state* state);
/* One sample to its 4-bit code; -1 for a coding other than VX_AUDIO_ENCODING_LINEAR. */
VX_VOICE_API int g721_encoder(int sample, int in_coding, struct g72x_state* state);
/* One 4-bit code (the low nibble of code) to its sample; -1 for another coding. */
VX_VOICE_API int g721_decoder(int code, int out_coding, struct g72x_state* state);
/* The same coders over n linear samples at once, one code per byte (in its low nibble):
 * the codes and samples are those of n calls of g721_encoder and g721_decoder. */
VX_VOICE_API void g721_encode_buffer(const short* pcm, unsigned char* codes, int n,
                                     struct g72x_state* state);
VX_VOICE_API void g721_decode_buffer(const unsigned char* codes, short* pcm, int n,
                                     struct g72x_state* state);

/* G.729 Annex A, with Annex B (VAD, DTX, comfort noise) when vad is non-zero. The decoder
 * takes every frame kind, so its vad flag changes nothing. Frames return the bytes written
 * (12) and the samples written (80). */
VX_VOICE_API int g729cp_init_encoder(int vad);
VX_VOICE_API int g729cp_init_decoder(int vad);
VX_VOICE_API int g729cp_encode_frame(const short* pcm, unsigned char* frame);
VX_VOICE_API int g729cp_decode_frame(short* pcm, const unsigned char* frame);

/* G.723.1. high_rate 0 (5.3 kbit/s) or vad 1 cannot be encoded by the library underneath:
 * the init then says so once on libavcodec's log and the encoder sends 6.3 kbit/s frames
 * without silence suppression. Returns 1 when both coders were set up. */
VX_VOICE_API int g723f_init_codec(int vad, int high_rate);
VX_VOICE_API int g723f_encode_frame(const short* pcm, unsigned char* frame);
VX_VOICE_API int g723f_decode_frame(short* pcm, const unsigned char* frame);

/* iLBC, mode 30 (240 samples, 50 bytes) or 20 (160 samples, 38 bytes). */
VX_VOICE_API int ilbc_init_codec(int mode);
VX_VOICE_API int ilbc_encode_frame(const short* pcm, unsigned char* frame);
VX_VOICE_API int ilbc_decode_frame(short* pcm, const unsigned char* frame);
/* count frames, one after the other, to count frames' samples: the samples, the decoder's
 * state after them and the result (the sum of theirs) are those of count calls of
 * ilbc_decode_frame. Long runs are decoded on several threads. */
VX_VOICE_API int ilbc_decode_frames(short* pcm, const unsigned char* frames, int count);

#ifdef __cplusplus
}
#endif

#endif /* VX_VOICE_H */
