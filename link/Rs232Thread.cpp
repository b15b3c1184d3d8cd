#include "link/Rs232Thread.h"

#include "platform/Trace.h"

#include <algorithm>
#include <cstring>
#include <iterator>

// The counters outlive the call, so a run may be split: five 0x55 in one chunk and three in the
// next complete it. A different byte restarts the count, and 16 equal bytes make two runs.
int CAckRuns::Feed(const std::uint8_t* bytes, std::size_t n) {
    int completed = 0;
    for (std::size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) {
            if (bytes[i] != kValues[k]) {
                m_runs[k] = 0;
            } else if (++m_runs[k] == static_cast<int>(kSerialBlock)) {
                ++completed;
                m_runs[k] = 0;
            }
        }
    return completed;
}

void CRs232Wnd::OnMessage(ThreadMessage& message) {
    switch (message.message) {
    case WM_RS232_READ_MODE:
        m_readMode = message.wParam != 0;
        if (m_readMode) {
            m_destination = message.object.As<std::uint8_t>();
            m_count = message.size;
            m_pending = 0;
            m_total = 0;
        }
        break;
    case WM_RS232_SHOW_OUTPUT:
        m_display = true;
        if (m_output)
            m_output->PostMessage({.message = WM_OUTPUT_SHOW});
        break;
    case WM_COMM_DATA:
        if (m_display)
            ShowText(message.data);
        else
            OnData(message.data);
        break;
    case WM_COMM_FAILED:
        // A transfer's next wait runs out and reports it; the output is told that the line
        // is gone.
        if (m_display && m_output)
            m_output->PostMessage({.message = WM_COMM_FAILED});
        break;
    default:
        break;
    }
}

// The pieces of text one after the other: the bytes without their NULs.
void CRs232Wnd::ShowText(const std::vector<std::uint8_t>& chunk) {
    ThreadMessage text;
    text.message = WM_OUTPUT_TEXT;
    std::remove_copy(chunk.begin(), chunk.end(), std::back_inserter(text.data), std::uint8_t{0});
    text.size = text.data.size();
    if (m_output && text.size > 0)
        m_output->PostMessage(std::move(text));
}

void CRs232Wnd::OnData(const std::vector<std::uint8_t>& chunk) {
    if (!m_readMode) {
        for (int runs = m_runs.Feed(chunk.data(), chunk.size()); runs > 0; --runs)
            m_replyEvent.Set();
        return;
    }
    // m_total never passes m_count, so the subtraction cannot wrap. With 12 of 16 bytes stored, a
    // chunk of 8 stores 4 and drops 4.
    const std::size_t kept = std::min(chunk.size(), m_count - m_total);
    if (kept)
        std::memcpy(m_destination + m_total, chunk.data(), kept);
    m_total += kept;
    if (kept < chunk.size())
        TraceLine("rs232 read: %d bytes beyond the %d requested dropped\n",
                  static_cast<int>(chunk.size() - kept), static_cast<int>(m_count));
    // At most one signal per chunk; what is left over counts toward the next.
    m_pending += chunk.size();
    // Dropped bytes count as well. A chunk of 20 signals once and leaves 12; one more byte makes
    // 13, which signals again and leaves 5.
    if (m_pending >= kSerialBlock) {
        m_pending -= kSerialBlock;
        m_replyEvent.Set();
    }
}

CRs232Thread::CRs232Thread(CEvent& readyEvent, CEvent& replyEvent, CEvent& exitEvent,
                           IMessageTarget* output)
    : CMessageThread(
          [&readyEvent, &replyEvent, output](IMessageTarget&) {
              auto window = std::make_unique<CRs232Wnd>(replyEvent, output);
              // Set only after the window is built, because CSerialLink::Open waits for this
              // before it opens the port.
              readyEvent.Set();
              return window;
          },
          exitEvent) {}

CRs232Thread::~CRs232Thread() {
    Stop();
}
