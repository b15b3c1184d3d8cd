/*
 * Makes speech samples for codec tests by running a shell pipeline, and measures how closely
 * decoded audio matches its reference. Speech has Shell write a raw file into the given folder,
 * reads that file back and turns it into samples with PcmSamples. The result or the failure text
 * stays in function statics, so later calls repeat the first outcome whatever folder they name.
 */
#include "audio/tests/SpeechFixture.h"

#include "platform/TextFile.h"
#include "testsupport/RunProgram.h"

#include <algorithm>
#include <cmath>
#include <cstring>

bool Shell(const std::string& commandLine, std::string* error) {
    ProgramResult run = RunProgram("/bin/sh", {"-c", commandLine});
    if (error)
        *error = run.err;
    return run.status == 0;
}

const Pcm& Speech(const std::string& folder, std::string& error) {
    static Pcm speech;
    static std::string failure;
    if (speech.empty() && failure.empty()) {
        const std::string path = folder + "/speech.pcm";
        const std::string line =
            "espeak-ng -v en -s 150 --stdout 'The quick brown fox jumps over the lazy dog. "
            "Please call me back at five thirty, the line was very noisy today.' | "
            "sox -D -t wav - -t raw -r 8000 -b 16 -c 1 -e signed-integer '" +
            path + "'";
        // The shell reports the exit status of the last command in a pipe, so a failing espeak-ng
        // can still look like success. The size check catches that: 16000 bytes are 8000 samples,
        // one second of sound.
        std::string bytes;
        if (!Shell(line, &failure))
            failure = "espeak-ng | sox failed: " + failure;
        else if (!ReadWholeFile(path, bytes) || bytes.size() < 16000)
            failure = "espeak-ng | sox made no speech";
        else
            speech = PcmSamples(bytes);
    }
    error = failure;
    return speech;
}

std::string PcmBytes(const Pcm& pcm) {
    return std::string(reinterpret_cast<const char*>(pcm.data()), pcm.size() * 2);
}

Pcm PcmSamples(const std::string& bytes) {
    // An odd last byte is dropped: 5 bytes give 2 samples, and 4 bytes are copied.
    Pcm pcm(bytes.size() / 2);
    std::memcpy(pcm.data(), bytes.data(), pcm.size() * 2);
    return pcm;
}

double BestAlignedSnr(const Pcm& reference, const Pcm& decoded, int maxLag) {
    // Stays the result when no lag yields a figure, as with empty input.
    double best = -1000;
    const long n = static_cast<long>(reference.size());
    const long m = static_cast<long>(decoded.size());
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        double signal = 0, noise = 0;
        // Keeps both indexes inside their recordings. With lag -3 the loop starts at i = 3, where
        // decoded is read at 0; with lag 5 and 100 decoded samples it ends after i = 94.
        for (long i = std::max(0L, -static_cast<long>(lag)); i < n && i + lag < m; ++i) {
            const double x = reference[i];
            const double d = x - decoded[i + lag];
            signal += x * x;
            noise += d * d;
        }
        if (signal > 0 && noise > 0)
            best = std::max(best, 10 * std::log10(signal / noise));
    }
    return best;
}
