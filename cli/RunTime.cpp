/*
 * Parses a run length and waits it out in short slices, ending early on SIGINT, SIGTERM or the
 * caller's word. BlockStopSignals must come before WaitForStop, as sigtimedwait needs its signals
 * blocked; StopSignals gives both the same set.
 */
#include "cli/RunTime.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <csignal>
#include <ctime>

namespace {

sigset_t StopSignals() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    return signals;
}

} // namespace

bool ParseRunSeconds(const std::string& text, double& seconds) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, seconds);
    // Trailing text such as the s of 5s is refused by stop == end, and NaN fails the comparisons.
    // A false result can still have changed seconds, as 90000 does.
    return error == std::errc() && stop == end && seconds >= 0 && seconds <= kLongestRunSeconds;
}

void BlockStopSignals() {
    const sigset_t signals = StopSignals();
    // The mask is per thread and inherited by threads started later.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

int WaitForStop(double seconds, const std::function<bool()>& goOn) {
    using Clock = std::chrono::steady_clock;
    const sigset_t signals = StopSignals();
    const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(
                                             std::chrono::duration<double>(std::max(seconds, 0.0)));
    for (;;) {
        auto slice = std::chrono::milliseconds(100);
        if (seconds >= 0) {
            const auto left = deadline - Clock::now();
            if (left <= Clock::duration::zero())
                return 0;
            // Rounded up, since 0.4 ms cut to 0 would make the loop spin until the deadline. A
            // wait of 0.25 s takes slices of about 100, 100 and 50 ms.
            slice = std::min(slice, std::chrono::ceil<std::chrono::milliseconds>(left));
        }
        const timespec wait{0, static_cast<long>(slice.count()) * 1000000L};
        // A timeout returns -1 and falls through to goOn, then to a new look at the deadline.
        if (const int signal = sigtimedwait(&signals, nullptr, &wait); signal > 0)
            return signal;
        if (goOn && !goOn())
            return 0;
    }
}
