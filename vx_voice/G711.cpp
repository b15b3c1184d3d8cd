// G.711 A-law and mu-law: spandsp's inline converters.
#include "vx_voice/vx_voice.h"

#include <spandsp.h>

unsigned char linear2alaw(int pcm) {
    return linear_to_alaw(pcm);
}
unsigned char linear2ulaw(int pcm) {
    return linear_to_ulaw(pcm);
}
int alaw2linear(unsigned char code) {
    return alaw_to_linear(code);
}
int ulaw2linear(unsigned char code) {
    return ulaw_to_linear(code);
}
