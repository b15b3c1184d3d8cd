#include "link/Rj45Thread.h"

#include "link/TcpTransfer.h"
#include "platform/Trace.h"

#include <arpa/inet.h>

CRj45Wnd::CRj45Wnd(IMessageTarget& queue, CEvent& replyEvent, std::atomic<int>& connectError,
                   std::uint32_t address, std::uint16_t port)
    : m_replyEvent(replyEvent), m_connectError(connectError) {
    m_socket.Call(htonl(address), &queue, port);
}

CRj45Wnd::~CRj45Wnd() {
    m_socket.Close(); // hangs up and waits for the IO thread
}

void CRj45Wnd::OnMessage(ThreadMessage& message) {
    switch (message.message) {
    case WM_RJ45_TRANSFER:
        OnTransfer(message);
        break;
    case WM_TCP_CONNECT:
        OnConnect(message);
        break;
    case WM_TCP_LENT:
        m_replyEvent.Set();
        break;
    case WM_TCP_DATA:
        if (message.wParam == m_socket.Handle())
            TraceLine("tcp read: %zu bytes received while no reply was expected dropped\n",
                      message.data.size());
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
    m_connectError = SelectError(message.lParam);
    m_socket.OnConnect(message.lParam);
    m_replyEvent.Set();
}

void CRj45Wnd::OnTransfer(const ThreadMessage& message) {
    auto* transfer = message.object.As<CTcpTransfer>();
    // A socket that is closed (refused, or hung up by the phone) cannot run it.
    if (m_socket.Exchange(transfer))
        return;
    transfer->Abandon();
    m_replyEvent.Set();
}

CRj45Thread::CRj45Thread(CEvent& replyEvent, CEvent& exitEvent, std::atomic<int>& connectError,
                         std::uint32_t address, std::uint16_t port)
    : CMessageThread(
          [&replyEvent, &connectError, address, port](IMessageTarget& queue) {
              return std::make_unique<CRj45Wnd>(queue, replyEvent, connectError, address, port);
          },
          exitEvent) {}

CRj45Thread::~CRj45Thread() {
    Stop();
}
