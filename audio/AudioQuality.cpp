/*
 * Finds the shift between two recordings and measures how far they differ at it. CorrelationLag
 * multiplies spectra instead of summing products for each lag, which keeps long recordings
 * affordable; AlignedSnrDb then takes that lag and compares sample by sample. The two share no
 * state, and both use the convention that received[i + lag] belongs to sent[i].
 */
#include "audio/AudioQuality.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

namespace {

using Complex = std::complex<double>;

// 240000 samples, which limits the transform to 524288 points.
constexpr std::size_t kCorrelationWindow = 30 * 8000;

// In-place radix-2 transform; inverse without the 1/n scale (only the peak's place counts).
void Fft(std::vector<Complex>& data, bool inverse) {
    const std::size_t n = data.size();
    // Puts the data in bit-reversed order, with j counting in reversed bits: for n = 8, i = 1
    // pairs with j = 4 and i = 3 with j = 6. The test i < j swaps each pair once. n must be a
    // power of two.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[i], data[j]);
    }
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const double angle =
            2 * std::numbers::pi / static_cast<double>(length) * (inverse ? 1 : -1);
        const Complex step(std::cos(angle), std::sin(angle));
        for (std::size_t start = 0; start < n; start += length) {
            Complex w(1);
            for (std::size_t k = 0; k < length / 2; ++k) {
                const Complex even = data[start + k];
                const Complex odd = data[start + k + length / 2] * w;
                data[start + k] = even + odd;
                data[start + k + length / 2] = even - odd;
                w *= step;
            }
        }
    }
}

// n must be at least the number of samples; the rest stays zero.
std::vector<Complex> Padded(std::span<const std::int16_t> samples, std::size_t n) {
    std::vector<Complex> data(n);
    std::copy(samples.begin(), samples.end(), data.begin());
    return data;
}

} // namespace

int CorrelationLag(std::span<const std::int16_t> sent, std::span<const std::int16_t> received,
                   int maxLag) {
    sent = sent.first(std::min(sent.size(), kCorrelationWindow));
    received = received.first(std::min(received.size(), kCorrelationWindow));
    if (sent.empty() || received.empty() || maxLag < 0)
        return 0;
    std::size_t n = 1;
    // Room for both lengths keeps the circular correlation from wrapping one end onto the other.
    while (n < sent.size() + received.size())
        n <<= 1;
    std::vector<Complex> a = Padded(sent, n);
    std::vector<Complex> b = Padded(received, n);
    Fft(a, false);
    Fft(b, false);
    for (std::size_t i = 0; i < n; ++i)
        b[i] *= std::conj(a[i]);
    Fft(b, true);
    // b[lag] (b[n + lag] for a negative lag) is the sum of sent[i] * received[i + lag].
    int best = 0;
    // Starting at 0 means silence gives lag 0 and a negative correlation never wins.
    double peak = 0;
    // Staying below n / 2 keeps negative and positive lags in separate halves: with n = 8, lag -3
    // reads b[5].
    const long limit = std::min<long>(maxLag, static_cast<long>(n / 2) - 1);
    for (long lag = -limit; lag <= limit; ++lag) {
        const double value =
            b[static_cast<std::size_t>(lag < 0 ? lag + static_cast<long>(n) : lag)].real();
        if (value > peak) {
            peak = value;
            best = static_cast<int>(lag);
        }
    }
    return best;
}

double AlignedSnrDb(std::span<const std::int16_t> sent, std::span<const std::int16_t> received,
                    int lag) {
    const long n = static_cast<long>(sent.size());
    const long m = static_cast<long>(received.size());
    double signal = 0, noise = 0;
    long shared = 0;
    // A negative lag skips the start of sent: at -5 the first pair is sent[5] and received[0].
    for (long i = std::max(0L, -static_cast<long>(lag)); i < n && i + lag < m; ++i, ++shared) {
        const double x = sent[static_cast<std::size_t>(i)];
        const double d = x - received[static_cast<std::size_t>(i + lag)];
        signal += x * x;
        noise += d * d;
    }
    // Tested before the noise, so two silent stretches give NaN and not infinity.
    if (shared == 0 || signal == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (noise == 0)
        return std::numeric_limits<double>::infinity();
    return 10 * std::log10(signal / noise);
}
