#include "link/Rj45Thread.h"

#include "platform/Trace.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>

CRj45Wnd::CRj45Wnd(IMessageTarget& queue, CEvent& replyEvent, std::uint32_t address,
                   std::uint16_t port)
    : m_replyEvent(replyEvent) {
    m_socket.Call(htonl(address), &queue, port);
}

CRj45Wnd::~CRj45Wnd() {
    m_socket.Close(); // hangs up and waits for the IO thread
}

void CRj45Wnd::OnMessage(ThreadMessage& message) {
    switch (message.message) {
    case WM_RJ45_SEND:
        m_socket.Write(reinterpret_cast<const std::uint8_t*>(message.lParam), message.wParam);
        break;
    case WM_RJ45_SEND_BYTE: {
        const auto byte = static_cast<std::uint8_t>(message.wParam & 0xFF);
        m_socket.Write(&byte, 1);
        break;
    }
    case WM_RJ45_READ_MODE:
        m_readMode = message.wParam != 0;
        if (m_readMode) {
            m_destination = reinterpret_cast<std::uint8_t*>(message.lParam);
            m_count = message.size;
            m_total = 0;
            m_received = 0;
        }
        break;
    case WM_TCP_CONNECT:
        OnConnect(message);
        break;
    case WM_TCP_DATA:
        OnData(message);
        break;
    case WM_TCP_CLOSED:
        if (message.wParam == m_socket.Handle())
            m_socket.Close();
        break;
    default:
        break;
    }
}

void CRj45Wnd::OnConnect(const ThreadMessage& message) {
    if (message.wParam != m_socket.Handle())
        return;
    // OnConnect closes a socket that did not connect. Refused or not, the requester learns
    // that the attempt has a result.
    m_socket.OnConnect(message.lParam);
    m_replyEvent.Set();
}

void CRj45Wnd::OnData(const ThreadMessage& message) {
    if (message.wParam != m_socket.Handle())
        return;
    const std::vector<std::uint8_t>& piece = message.data;
    if (m_readMode) {
        OnReadData(piece);
        return;
    }
    if (!piece.empty() && piece[0] == 0xFF)
        m_replyEvent.Set();
    if (piece.size() != 1) {
        TraceLine("tcp length: %d\n", static_cast<int>(piece.size()));
        for (std::size_t i = 1; i < piece.size(); ++i)
            TraceLine("val[%d]: %d\n", static_cast<int>(i), piece[i]);
    }
}

// TCP is a byte stream: a reply may arrive in several pieces, or with the next one. Each
// piece that completes a 128-byte reply signals; bytes beyond the destination's count are
// dropped.
void CRj45Wnd::OnReadData(const std::vector<std::uint8_t>& piece) {
    const std::size_t kept = std::min(piece.size(), m_count - m_total);
    if (kept)
        std::memcpy(m_destination + m_total, piece.data(), kept);
    m_total += kept;
    if (kept < piece.size())
        TraceLine("tcp read: %d bytes beyond the %d requested dropped\n",
                  static_cast<int>(piece.size() - kept), static_cast<int>(m_count));
    const std::size_t repliesBefore = m_received / kTcpReplySize;
    m_received += piece.size();
    if (m_received / kTcpReplySize > repliesBefore)
        m_replyEvent.Set();
}

CRj45Thread::CRj45Thread(CEvent& replyEvent, CEvent& exitEvent, std::uint32_t address,
                         std::uint16_t port)
    : CMessageThread(
          [&replyEvent, address, port](IMessageTarget& queue) {
              return std::make_unique<CRj45Wnd>(queue, replyEvent, address, port);
          },
          exitEvent) {}
