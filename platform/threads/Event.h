// An event with the semantics of the platform the tool was first written for: an
// auto-reset event keeps a Set until one wait takes it, and one Set releases one wait
// (two Sets before a wait are one); a manual-reset event stays set until Reset. Backed by
// an eventfd, so IO threads can wait on it together with their sockets or ports in poll().
#pragma once

inline constexpr int kInfinite = -1;

class CEvent {
public:
    explicit CEvent(bool manualReset = false, bool signalled = false);
    ~CEvent();
    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    void Set();
    void Reset();
    // True when the event was (or became) set within timeoutMs (kInfinite: no limit).
    bool Wait(int timeoutMs);
    // For poll(): readable while the event is set.
    int Fd() const { return m_fd; }
    // Takes the signal after poll() reported Fd readable; false when another waiter of an
    // auto-reset event took it first. A manual-reset event stays set.
    bool Consume();

private:
    int m_fd = -1;
    bool m_manualReset;
};
