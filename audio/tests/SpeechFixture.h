// Speech-like test input made at test time: espeak-ng's English voice, resampled by sox to
// 8000 Hz 16-bit mono raw PCM (without dither, so that every run codes the same samples).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using Pcm = std::vector<std::int16_t>;

// Runs a shell command line; true when it exits with 0 (its stderr goes to error).
bool Shell(const std::string& commandLine, std::string* error = nullptr);
// The speech samples, made once per test program into folder; empty (with a reason in
// error) when espeak-ng or sox failed.
const Pcm& Speech(const std::string& folder, std::string& error);

std::string PcmBytes(const Pcm& pcm);
Pcm PcmSamples(const std::string& bytes);

// 10 log10(signal / error) of decoded against reference at the lag (decoded later by up to
// maxLag samples, or earlier) that gives the best figure.
double BestAlignedSnr(const Pcm& reference, const Pcm& decoded, int maxLag);
