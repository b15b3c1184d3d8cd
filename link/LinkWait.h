// The waits of the link primitives. They run on the caller's thread and block it; while a
// wait lasts the caller takes no user input, but a GUI sets a pump that lets its windows
// repaint (for instance processing events without user input), which runs on the caller's
// thread between slices of the wait. A console run leaves the pump empty.
#pragma once

#include "platform/threads/Event.h"

#include <chrono>
#include <functional>

class CLinkWait {
public:
    void SetPump(std::function<void()> pump) { m_pump = std::move(pump); }
    // True when event was (or became) set within timeoutMs (kInfinite: no limit).
    bool WaitFor(CEvent& event, int timeoutMs);
    // How often a wait lets the GUI repaint.
    static constexpr int kPumpSliceMs = 20;

    // Waits on event, without limit, until done holds (a signal alone is not enough).
    void WaitUntil(CEvent& event, const std::function<bool()>& done);
    // Lets the GUI repaint now, for work that runs on the caller's thread.
    void Pump() {
        if (m_pump)
            m_pump();
    }
    void Sleep(int ms);
    void SleepUntil(std::chrono::steady_clock::time_point until);

private:
    std::function<void()> m_pump;
};
