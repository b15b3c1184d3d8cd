#include "link/Rs232Thread.h"

#include "platform/Trace.h"

#include <algorithm>
#include <cstring>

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
            m_destination = reinterpret_cast<std::uint8_t*>(message.lParam);
            m_count = message.size;
            m_pending = 0;
            m_total = 0;
        }
        break;
    case WM_COMM_DATA:
        OnData(message.data);
        break;
    default: // WM_COMM_FAILED among them: the next wait runs out and reports it
        break;
    }
}

void CRs232Wnd::OnData(const std::vector<std::uint8_t>& chunk) {
    if (!m_readMode) {
        for (int runs = m_runs.Feed(chunk.data(), chunk.size()); runs > 0; --runs)
            m_replyEvent.Set();
        return;
    }
    const std::size_t kept = std::min(chunk.size(), m_count - m_total);
    if (kept)
        std::memcpy(m_destination + m_total, chunk.data(), kept);
    m_total += kept;
    if (kept < chunk.size())
        TraceLine("rs232 read: %d bytes beyond the %d requested dropped\n",
                  static_cast<int>(chunk.size() - kept), static_cast<int>(m_count));
    // At most one signal per chunk; what is left over counts toward the next.
    m_pending += chunk.size();
    if (m_pending >= kSerialBlock) {
        m_pending -= kSerialBlock;
        m_replyEvent.Set();
    }
}

CRs232Thread::CRs232Thread(CEvent& readyEvent, CEvent& replyEvent, CEvent& exitEvent)
    : CMessageThread(
          [&readyEvent, &replyEvent](IMessageTarget&) {
              auto window = std::make_unique<CRs232Wnd>(replyEvent);
              readyEvent.Set();
              return window;
          },
          exitEvent) {}
