/*
 * Waits on events in short slices and runs the pump between them; without a pump, WaitFor is one
 * plain wait. A sleep with a pump is a WaitFor on an event that is never set.
 */
#include "link/LinkWait.h"

#include <algorithm>
#include <chrono>
#include <thread>

bool CLinkWait::WaitFor(CEvent& event, int timeoutMs) {
    if (!m_pump)
        return event.Wait(timeoutMs);
    using Clock = std::chrono::steady_clock;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int slice = kPumpSliceMs;
        if (timeoutMs != kInfinite) {
            // Rounded up, so that a last fraction of a millisecond is waited for, not spun
            // through. A limit of 50 ms gives slices of about 20, 20 and 10; a pump that overran
            // the deadline leaves 0, which still looks at the event once more.
            const auto left =
                std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            slice = static_cast<int>(std::clamp<long long>(left, 0, kPumpSliceMs));
        }
        if (event.Wait(slice))
            return true;
        if (timeoutMs != kInfinite && Clock::now() >= deadline)
            return false;
        m_pump();
    }
}

void CLinkWait::WaitUntil(CEvent& event, const std::function<bool()>& done) {
    // done is tested again after each slice, signal or not.
    while (!done()) {
        event.Wait(kPumpSliceMs);
        Pump();
    }
}

void CLinkWait::SleepUntil(std::chrono::steady_clock::time_point until) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    if (left.count() > 0)
        Sleep(static_cast<int>(left.count()));
}

void CLinkWait::Sleep(int ms) {
    if (!m_pump) {
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        return;
    }
    CEvent never;
    WaitFor(never, ms);
}
