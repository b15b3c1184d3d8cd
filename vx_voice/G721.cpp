// G.721 is G.726 at 32 kbit/s: the adaptive quantizer and the pole-zero predictor of ITU-T
// G.726 over 14-bit linear samples, one unpacked 4-bit code per sample, with the coder's state
// kept in the caller's g72x_state storage. The arithmetic is that of spandsp's G.726 coder,
// 16-bit intermediate values included, so that both give the same codes and samples (the
// tests compare them); it is written here for speed: the eight products of each prediction
// are formed four at a time in vector registers, and whole buffers are coded in one call.
#include "vx_voice/vx_voice.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

// The predictor's eight taps: six zeros over the last quantized differences and two poles over
// the last reconstructed samples, both kept in the coder's float format (sign 0x400, 4-bit
// exponent, 6-bit mantissa). Coefficients and values lie side by side, so that the eight
// products of a prediction are formed together.
constexpr int kZeros = 6;
constexpr int kPole = 6; // taps 6 and 7: a1 over sr1 (the last sample), a2 over sr2

struct Coder {
    std::int32_t yl;              // locked (steady state) step size multiplier
    std::int16_t yu;              // unlocked (non-steady state) step size multiplier
    std::int16_t dms;             // short term average of the code's magnitude
    std::int16_t dml;             // long term average
    std::int16_t ap;              // weighting of yu against yl
    std::int16_t coefficients[8]; // b1 to b6, a1, a2
    std::int16_t values[8];       // dq of the last six differences, sr of the last two samples
    std::int16_t pk[2];           // signs of the last two partially reconstructed samples
    int td;                       // tone detected
};

static_assert(sizeof(Coder) <= sizeof(g72x_state::opaque));
static_assert(alignof(Coder) <= alignof(g72x_state));

Coder* CoderOf(g72x_state* state) {
    return reinterpret_cast<Coder*>(state);
}

// Quantizer decision levels and the tables of the reconstructed difference, the scale
// factor multiplier and the speed control weight, by code.
constexpr std::int16_t kDecisionLevels[7] = {-124, 80, 178, 246, 300, 349, 400};
constexpr std::int16_t kDqln[16] = {-2048, 4,   135, 213, 273, 323, 373, 425,
                                    425,   373, 323, 273, 213, 135, 4,   -2048};
constexpr std::int16_t kWi[16] = {-12,  18,  41,  64,  112, 198, 355, 1122,
                                  1122, 355, 198, 112, 64,  41,  18,  -12};
constexpr std::int16_t kFi[16] = {0,     0,     0,     0x200, 0x200, 0x200, 0x600, 0xE00,
                                  0xE00, 0x600, 0x200, 0x200, 0x200, 0,     0,     0};

// Significant bits of a magnitude below 0x8000 (0 for 0): the exponent of the float format.
int Bits(int magnitude) {
    return magnitude == 0 ? 0 : 32 - __builtin_clz(static_cast<unsigned>(magnitude));
}

using Int4 = std::int32_t __attribute__((vector_size(16)));
using Float4 = float __attribute__((vector_size(16)));
using Short4 = std::int16_t __attribute__((vector_size(8)));

Int4 Load4(const std::int16_t* values) {
    Short4 loaded;
    std::memcpy(&loaded, values, sizeof loaded);
    return __builtin_convertvector(loaded, Int4);
}

template <typename To, typename From> To BitsOf(From from) {
    static_assert(sizeof(To) == sizeof(From));
    To to;
    std::memcpy(&to, &from, sizeof to);
    return to;
}

// Four products of a predictor coefficient (an, already shifted right by two) and a value in
// the float format, as the predictor forms them: the coefficient's magnitude becomes a 6-bit
// mantissa and an exponent, the two mantissas are multiplied, and the product is scaled by
// the sum of the exponents and cut to 15 bits. The exponent and mantissa are read from the
// magnitude converted to float, and the scaling, up or down, is a multiplication by a power of
// two, so that all four are formed at once without a branch; every step is exact.
Int4 FloatProducts(Int4 an, Int4 srn) {
    const Int4 anmag = an > 0 ? an : (-an) & 0x1FFF;
    const Int4 magnitudeBits = BitsOf<Int4>(__builtin_convertvector(anmag, Float4));
    const Int4 exponent = (magnitudeBits >> 23) - 126; // significant bits; below 1 for 0
    const Int4 anexp = exponent > 0 ? exponent : 0;
    const Int4 anmant = ((magnitudeBits >> 18) & 0x1F) | 0x20; // 32 for 0, as wanted
    const Int4 wanexp = anexp + ((srn >> 6) & 0xF) - 19;
    const Int4 wanmant = (anmant * (srn & 0x3F) + 0x30) >> 4;
    const Float4 scale = BitsOf<Float4>((wanexp + 127) << 23);
    const Int4 magnitude =
        __builtin_convertvector(__builtin_convertvector(wanmant, Float4) * scale, Int4) & 0x7FFF;
    const Int4 negative = (an ^ srn) >> 31;
    return (magnitude ^ negative) - negative;
}

struct Prediction {
    int zero; // sezi
    int pole;
};

Prediction Predict(const Coder& s) {
    const Int4 low = FloatProducts(Load4(s.coefficients) >> 2, Load4(s.values));
    const Int4 high = FloatProducts(Load4(s.coefficients + 4) >> 2, Load4(s.values + 4));
    return {low[0] + low[1] + low[2] + low[3] + high[0] + high[1], high[2] + high[3]};
}

int StepSize(const Coder& s) {
    if (s.ap >= 256)
        return s.yu;
    int y = s.yl >> 6;
    const int dif = s.yu - y;
    const int al = s.ap >> 2;
    if (dif > 0)
        y += (dif * al) >> 6;
    else if (dif < 0)
        y += (dif * al + 0x3F) >> 6;
    return y;
}

int Quantize(int d, int y) {
    const int dqm = std::abs(d);
    const int exp = Bits(dqm >> 1);
    const int mant = ((dqm << 7) >> exp) & 0x7F;
    const int dln = (exp << 7) + mant - (y >> 2);
    const int i = static_cast<int>(
        std::upper_bound(std::begin(kDecisionLevels), std::end(kDecisionLevels), dln) -
        std::begin(kDecisionLevels));
    if (d < 0)
        return 15 - i;
    return i == 0 ? 15 : i;
}

int Reconstruct(bool negative, int dqln, int y) {
    const int dql = dqln + (y >> 2);
    if (dql < 0)
        return negative ? -0x8000 : 0;
    const int dex = (dql >> 7) & 15;
    const int dqt = 128 + (dql & 127);
    const int dq = (dqt << 7) >> (14 - dex);
    return negative ? dq - 0x8000 : dq;
}

// A magnitude in the float format, 0x400 marking a negative value.
std::int16_t ToFloat(int magnitude, bool negative) {
    const int exp = Bits(magnitude);
    return static_cast<std::int16_t>((exp << 6) + ((magnitude << 6) >> exp) -
                                     (negative ? 0x400 : 0));
}

void Update(Coder& s, int y, int wi, int fi, int dq, int sr, int dqsez) {
    const int pk0 = dqsez < 0 ? 1 : 0;
    const int mag = dq & 0x7FFF;

    // A transition from a tone: the partial band signal jumps above the threshold.
    const int ylint = s.yl >> 15;
    const int ylfrac = (s.yl >> 10) & 0x1F;
    const int thr1 = (32 + ylfrac) << ylint;
    const int thr2 = ylint > 9 ? 31 << 10 : thr1;
    const int dqthr = (thr2 + (thr2 >> 1)) >> 1;
    const bool tr = s.td != 0 && mag > dqthr;

    s.yu = static_cast<std::int16_t>(std::clamp(y + ((wi - y) >> 5), 544, 5120));
    s.yl += s.yu + ((-s.yl) >> 6);

    std::int16_t* const b = s.coefficients;
    std::int16_t& a1 = s.coefficients[kPole];
    std::int16_t& a2 = s.coefficients[kPole + 1];
    int a2p = 0;
    if (tr) {
        std::fill(std::begin(s.coefficients), std::end(s.coefficients), 0);
    } else {
        const int pks1 = pk0 ^ s.pk[0];
        a2p = a2 - (a2 >> 7);
        if (dqsez != 0) {
            const int fa1 = pks1 ? a1 : -a1;
            if (fa1 < -8191)
                a2p -= 0x100;
            else if (fa1 > 8191)
                a2p += 0xFF;
            else
                a2p += fa1 >> 5;
            if (pk0 ^ s.pk[1]) {
                if (a2p <= -12160)
                    a2p = -12288;
                else if (a2p >= 12416)
                    a2p = 12288;
                else
                    a2p -= 0x80;
            } else if (a2p <= -12416) {
                a2p = -12288;
            } else if (a2p >= 12160) {
                a2p = 12288;
            } else {
                a2p += 0x80;
            }
        }
        a2 = static_cast<std::int16_t>(a2p);
        a1 = static_cast<std::int16_t>(a1 - (a1 >> 8));
        if (dqsez != 0)
            a1 = static_cast<std::int16_t>(a1 + (pks1 ? -192 : 192));
        const int a1ul = 15360 - a2p;
        a1 = static_cast<std::int16_t>(std::clamp<int>(a1, -a1ul, a1ul));

        // Each zero coefficient leaks and moves by 128 towards agreeing in sign.
        const int step = mag ? 128 : 0;
        for (int i = 0; i < kZeros; ++i) {
            const int disagree = (dq ^ s.values[i]) >> 31;
            b[i] = static_cast<std::int16_t>(b[i] - (b[i] >> 8) + ((step ^ disagree) - disagree));
        }
    }

    std::int16_t* const dqs = s.values;
    std::copy_backward(dqs, dqs + kZeros - 1, dqs + kZeros);
    dqs[0] = mag == 0 ? static_cast<std::int16_t>(dq >= 0 ? 0x20 : 0xFC20) : ToFloat(mag, dq < 0);
    std::int16_t& sr1 = s.values[kPole];
    s.values[kPole + 1] = sr1;
    if (sr == 0)
        sr1 = 0x20;
    else if (sr > 0)
        sr1 = ToFloat(sr, false);
    else if (sr > -32768)
        sr1 = ToFloat(-sr, true);
    else
        sr1 = static_cast<std::int16_t>(0xFC20);
    s.pk[1] = s.pk[0];
    s.pk[0] = static_cast<std::int16_t>(pk0);
    s.td = !tr && a2p < -11776;

    s.dms = static_cast<std::int16_t>(s.dms + ((fi - s.dms) >> 5));
    s.dml = static_cast<std::int16_t>(s.dml + (((fi << 2) - s.dml) >> 7));
    if (tr)
        s.ap = 256;
    else if (y < 1536 || s.td || std::abs((s.dms << 2) - s.dml) >= (s.dml >> 3))
        s.ap = static_cast<std::int16_t>(s.ap + ((0x200 - s.ap) >> 4));
    else
        s.ap = static_cast<std::int16_t>(s.ap + ((-s.ap) >> 4));
}

int EncodeSample(Coder& s, int amp) {
    const int sl = amp >> 2; // the 14-bit sample
    const Prediction prediction = Predict(s);
    const std::int16_t sezi = static_cast<std::int16_t>(prediction.zero);
    const std::int16_t sez = static_cast<std::int16_t>(sezi >> 1);
    const std::int16_t sei = static_cast<std::int16_t>(sezi + prediction.pole);
    const std::int16_t se = static_cast<std::int16_t>(sei >> 1);
    const std::int16_t d = static_cast<std::int16_t>(sl - se);
    const std::int16_t y = static_cast<std::int16_t>(StepSize(s));
    const int code = Quantize(d, y);
    const std::int16_t dq = static_cast<std::int16_t>(Reconstruct(code & 8, kDqln[code], y));
    const std::int16_t sr = static_cast<std::int16_t>(dq < 0 ? se - (dq & 0x3FFF) : se + dq);
    const std::int16_t dqsez = static_cast<std::int16_t>(sr + sez - se);
    Update(s, y, kWi[code] << 5, kFi[code], dq, sr, dqsez);
    return code;
}

std::int16_t DecodeSample(Coder& s, int code) {
    code &= 0x0F;
    const Prediction prediction = Predict(s);
    const std::int16_t sezi = static_cast<std::int16_t>(prediction.zero);
    const std::int16_t sez = static_cast<std::int16_t>(sezi >> 1);
    const std::int16_t sei = static_cast<std::int16_t>(sezi + prediction.pole);
    const std::int16_t se = static_cast<std::int16_t>(sei >> 1);
    const std::int16_t y = static_cast<std::int16_t>(StepSize(s));
    const std::int16_t dq = static_cast<std::int16_t>(Reconstruct(code & 8, kDqln[code], y));
    const std::int16_t sr = static_cast<std::int16_t>(dq < 0 ? se - (dq & 0x3FFF) : se + dq);
    const std::int16_t dqsez = static_cast<std::int16_t>(sr - se + sez);
    Update(s, y, kWi[code] << 5, kFi[code], dq, sr, dqsez);
    return static_cast<std::int16_t>(sr << 2);
}

} // namespace

void g72x_init_state(g72x_state* state) {
    Coder& s = *CoderOf(state);
    s = {};
    s.yl = 34816;
    s.yu = 544;
    std::fill(std::begin(s.values), std::end(s.values), 32);
}

int g721_encoder(int sample, int in_coding, g72x_state* state) {
    if (in_coding != VX_AUDIO_ENCODING_LINEAR)
        return -1;
    return EncodeSample(*CoderOf(state), static_cast<std::int16_t>(sample));
}

int g721_decoder(int code, int out_coding, g72x_state* state) {
    if (out_coding != VX_AUDIO_ENCODING_LINEAR)
        return -1;
    return DecodeSample(*CoderOf(state), code);
}

void g721_encode_buffer(const short* pcm, unsigned char* codes, int n, g72x_state* state) {
    Coder& s = *CoderOf(state);
    for (int i = 0; i < n; ++i)
        codes[i] = static_cast<unsigned char>(EncodeSample(s, pcm[i]));
}

void g721_decode_buffer(const unsigned char* codes, short* pcm, int n, g72x_state* state) {
    Coder& s = *CoderOf(state);
    for (int i = 0; i < n; ++i)
        pcm[i] = DecodeSample(s, codes[i]);
}
