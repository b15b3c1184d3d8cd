// G.721 is G.726 at 32 kbit/s: spandsp's coder, one unpacked 4-bit code per sample, with its
// state kept in the caller's g72x_state storage.
#include "vx_voice/vx_voice.h"

#include <cstdint>
#include <spandsp.h>
#include <spandsp/private/bitstream.h>
#include <spandsp/private/g726.h>

namespace {

static_assert(sizeof(g726_state_t) <= sizeof(g72x_state::opaque));
static_assert(alignof(g726_state_t) <= alignof(g72x_state));

g726_state_t* Coder(g72x_state* state) {
    return reinterpret_cast<g726_state_t*>(state);
}

} // namespace

void g72x_init_state(g72x_state* state) {
    g726_init(Coder(state), 32000, G726_ENCODING_LINEAR, G726_PACKING_NONE);
}

int g721_encoder(int sample, int in_coding, g72x_state* state) {
    if (in_coding != VX_AUDIO_ENCODING_LINEAR)
        return -1;
    const std::int16_t amp = static_cast<std::int16_t>(sample);
    std::uint8_t code = 0;
    g726_encode(Coder(state), &code, &amp, 1);
    return code & 0x0F;
}

int g721_decoder(int code, int out_coding, g72x_state* state) {
    if (out_coding != VX_AUDIO_ENCODING_LINEAR)
        return -1;
    const std::uint8_t in = static_cast<std::uint8_t>(code & 0x0F);
    std::int16_t amp = 0;
    g726_decode(Coder(state), &amp, &in, 1);
    return amp;
}
