// How alike two recordings are: the lag at which they line up (cross-correlation) and the
// signal-to-noise ratio of one against the other at that lag. The audio test's report and
// the tests of the codecs use them on 8000 Hz 16-bit PCM.
#pragma once

#include <cstdint>
#include <span>

// The lag in samples within -maxLag to maxLag at which received correlates best with sent:
// received[i + lag] matches sent[i]. Only the first 30 s of each take part. 0 when either is
// empty or silent.
int CorrelationLag(std::span<const std::int16_t> sent, std::span<const std::int16_t> received,
                   int maxLag);

// 10 log10 of the sent signal's energy over the energy of the difference, over the samples
// both have at the lag; +infinity when they are equal there, NaN when they share no sample
// or the sent samples there are silent.
double AlignedSnrDb(std::span<const std::int16_t> sent, std::span<const std::int16_t> received,
                    int lag);
