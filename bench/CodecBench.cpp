// Encode and decode speed of every codec of the codec layer, as a multiple of real time
// (the "x_realtime" counter: seconds of 8 kHz audio coded per second of CPU).
#include "audio/AcmCodec.h"
#include "audio/CodecTypes.h"
#include "audio/VoiceCodecs.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// Keep this a multiple of 480, so that neither frame size leaves a partial frame at the end.
constexpr int kSamples = 8000 * 3; // 3 s: 100 frames of 240 samples, 150 of 160

// The signal is built on the first call and kept, so later calls return the same buffer.
const std::vector<std::int16_t>& Voiced() {
    static const std::vector<std::int16_t> pcm = [] {
        std::vector<std::int16_t> v(kSamples);
        for (int i = 0; i < kSamples; ++i) {
            // A 140 Hz tone with seven overtones, each weaker by its number. The sum stays below 1
            // + 1/2 + ... + 1/8, about 2.72, and the gain between 0.2 and 1, so the peak is under
            // 6000 * 2.72 = 16320 and fits 16 bits.
            double s = 0;
            for (int h = 1; h <= 8; ++h)
                s += std::sin(2 * M_PI * 140 * h * i / 8000.0 + h) / h;
            v[i] = static_cast<std::int16_t>(6000 * s * (0.6 + 0.4 * std::sin(i / 400.0)));
        }
        return v;
    }();
    return pcm;
}

// Call this after the timed loop, when the iteration count is final. One iteration stands for
// 24000 / 8000 = 3 s of audio, and kIsRate divides by the time taken: 10 iterations in 0.5 s give
// 60.
void CountRealTime(benchmark::State& state) {
    state.counters["x_realtime"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * kSamples / 8000.0, benchmark::Counter::kIsRate);
}

void VoiceEncode(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    // Set up once, outside the timing; the passes then follow one another without another set-up.
    SetUpVoiceCodec(type, 0, 1);
    std::vector<std::uint8_t> out(2 * kSamples);
    for (auto _ : state)
        benchmark::DoNotOptimize(EncodeVoice(type, Voiced().data(), out.data(), kSamples));
    state.SetLabel(kCodecs[static_cast<std::size_t>(type)].listText);
    CountRealTime(state);
}

void VoiceDecode(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    SetUpVoiceCodec(type, 0, 1);
    std::vector<std::uint8_t> encoded(2 * kSamples);
    // The input is encoded once before the timing starts, and its byte count is what every timed
    // decode gets.
    const int bytes = EncodeVoice(type, Voiced().data(), encoded.data(), kSamples);
    std::vector<std::int16_t> pcm(kSamples);
    for (auto _ : state)
        benchmark::DoNotOptimize(DecodeVoice(type, encoded.data(), pcm.data(), bytes));
    state.SetLabel(kCodecs[static_cast<std::size_t>(type)].listText);
    CountRealTime(state);
}

// The compression service: one stream per direction, as an audio test keeps it.
void AcmEncode(benchmark::State& state) {
    CAcmCodec codec;
    // The flag picks the direction: true to encode, false to decode, as AcmDecode shows by opening
    // one of each.
    if (!codec.Open(static_cast<int>(state.range(0)), true)) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<std::uint8_t> out(2 * kSamples);
    // Lengths are in bytes here, hence 2 * kSamples, while EncodeVoice takes a count of samples.
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.Convert(Voiced().data(), out.data(), 2 * kSamples));
    CountRealTime(state);
}

void AcmDecode(benchmark::State& state) {
    const int type = static_cast<int>(state.range(0));
    CAcmCodec encoder, codec;
    if (!encoder.Open(type, true) || !codec.Open(type, false)) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<std::uint8_t> encoded(2 * kSamples);
    const int bytes = encoder.Convert(Voiced().data(), encoded.data(), 2 * kSamples);
    std::vector<std::int16_t> pcm(kSamples);
    for (auto _ : state)
        benchmark::DoNotOptimize(codec.Convert(encoded.data(), pcm.data(), bytes));
    CountRealTime(state);
}

} // namespace

// Both ends of the range are run. The number is also the index into kCodecs, so the range must
// stay within that table.
BENCHMARK(VoiceEncode)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(VoiceDecode)->DenseRange(1, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(AcmEncode)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(AcmDecode)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
