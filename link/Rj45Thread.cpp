#include "link/Rj45Thread.h"

#include "platform/Trace.h"

#include <arpa/inet.h>
#include <string>

namespace {

// One line for a reply of more than its acknowledgement byte, however long the reply.
void TraceReply(const std::vector<std::uint8_t>& piece) {
    TraceLine("tcp length: %d\n", static_cast<int>(piece.size()));
    if (piece.size() < 2)
        return;
    std::string values = "val[1.." + std::to_string(piece.size() - 1) + "]:";
    // The trace line holds 256 bytes; the rest of a long piece would be cut anyway.
    for (std::size_t i = 1; i < piece.size() && values.size() < 256; ++i)
        values += " " + std::to_string(piece[i]);
    TraceLine("%s\n", values.c_str());
}

} // namespace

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
        Send(reinterpret_cast<const std::uint8_t*>(message.lParam), message.wParam);
        break;
    case WM_RJ45_SEND_BYTE: {
        const auto byte = static_cast<std::uint8_t>(message.wParam & 0xFF);
        Send(&byte, 1);
        break;
    }
    case WM_RJ45_READ_MODE:
        if (message.wParam != 0)
            m_readMode.Begin(reinterpret_cast<std::uint8_t*>(message.lParam), message.size);
        else
            m_readMode.End();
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

// In read mode every write is a read request.
void CRj45Wnd::Send(const std::uint8_t* bytes, std::size_t count) {
    if (!m_socket.Write(bytes, count))
        return;
    ++m_writes;
    if (m_readMode.Active())
        m_readMode.Requested(m_writes);
}

void CRj45Wnd::OnData(const ThreadMessage& message) {
    if (message.wParam != m_socket.Handle())
        return;
    const std::vector<std::uint8_t>& piece = message.data;
    if (m_readMode.Active()) {
        if (m_readMode.Feed(piece, static_cast<std::uint64_t>(message.lParam)))
            m_replyEvent.Set();
        return;
    }
    if (!piece.empty() && piece[0] == 0xFF)
        m_replyEvent.Set();
    if (piece.size() != 1)
        TraceReply(piece);
}

CRj45Thread::CRj45Thread(CEvent& replyEvent, CEvent& exitEvent, std::uint32_t address,
                         std::uint16_t port)
    : CMessageThread(
          [&replyEvent, address, port](IMessageTarget& queue) {
              return std::make_unique<CRj45Wnd>(queue, replyEvent, address, port);
          },
          exitEvent) {}
