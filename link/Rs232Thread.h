// The RS232 link thread. Its window CRs232Wnd is the serial port's notification target and
// turns what the phone sends into signals of the reply event: in command mode each run of
// eight equal acknowledgement bytes (0x55, 0xFF or 0x00), in read mode each 8 bytes, which
// are gathered into the destination in turn (never past its count). Once
// WM_RS232_SHOW_OUTPUT has come it is the "Rs232 Output" window for good: it asks its
// output (a window on the GUI thread, or a console writer) to show itself, and passes what
// the port receives on as text (the NUL-terminated pieces one after the other, undecoded),
// signalling nothing, and WM_COMM_FAILED once the line is gone.
#pragma once

#include "link/LinkMessages.h"
#include "platform/threads/MessageThread.h"

#include <cstdint>

inline constexpr std::size_t kSerialBlock = 8;

// The three run counters of command mode, one for each acknowledgement byte.
class CAckRuns {
public:
    // Counts the runs of 8 that the bytes complete.
    int Feed(const std::uint8_t* bytes, std::size_t n);

private:
    static constexpr std::uint8_t kValues[3] = {0x55, 0xFF, 0x00};
    int m_runs[3] = {};
};

class CRs232Wnd : public IThreadWindow {
public:
    // output (may be null: nothing is shown) takes WM_OUTPUT_SHOW and WM_OUTPUT_TEXT in
    // display mode.
    explicit CRs232Wnd(CEvent& replyEvent, IMessageTarget* output = nullptr)
        : m_replyEvent(replyEvent), m_output(output) {}
    void OnMessage(ThreadMessage& message) override;

private:
    void OnData(const std::vector<std::uint8_t>& chunk);
    void ShowText(const std::vector<std::uint8_t>& chunk);

    CEvent& m_replyEvent;
    IMessageTarget* m_output;
    bool m_display = false;
    CAckRuns m_runs;
    bool m_readMode = false;
    std::uint8_t* m_destination = nullptr;
    std::size_t m_count = 0;
    std::size_t m_pending = 0; // bytes received since the last signal
    std::size_t m_total = 0;   // bytes stored
};

class CRs232Thread : public CMessageThread {
public:
    // readyEvent is set once the window exists; output (may be null) outlives the thread.
    CRs232Thread(CEvent& readyEvent, CEvent& replyEvent, CEvent& exitEvent,
                 IMessageTarget* output = nullptr);
    // Stops the thread if it still runs, before the port's threads can post to a half-
    // destroyed owner.
    ~CRs232Thread() override;
};
