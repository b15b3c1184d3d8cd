// The TCP link thread. Its window CRj45Wnd owns the CTcpSocket to the phone's loader and
// signals the reply event for the connect result and when the socket has been lent to a
// transfer (CTcpTransfer), which the requester then runs on its own thread. Bytes the phone
// sends outside a transfer answer nothing and are dropped with a trace.
#pragma once

#include "link/LinkMessages.h"
#include "link/transport/TcpSocket.h"
#include "platform/threads/MessageThread.h"

#include <atomic>
#include <cstdint>

class CRj45Wnd : public IThreadWindow {
public:
    // Starts the call to address (host byte order) and port; a call that fails at once
    // leaves the window without a connection and sets no event. The connect result's error
    // (0 when connected, ECONNREFUSED, ...) goes to connectError before the reply event.
    CRj45Wnd(IMessageTarget& queue, CEvent& replyEvent, std::atomic<int>& connectError,
             std::uint32_t address, std::uint16_t port);
    // Hangs up, so the socket's IO thread ends, and waits for it.
    ~CRj45Wnd() override;
    void OnMessage(ThreadMessage& message) override;

private:
    void OnConnect(const ThreadMessage& message);
    void OnTransfer(const ThreadMessage& message);

    CEvent& m_replyEvent;
    std::atomic<int>& m_connectError;
    CTcpSocket m_socket;
};

class CRj45Thread : public CMessageThread {
public:
    CRj45Thread(CEvent& replyEvent, CEvent& exitEvent, std::atomic<int>& connectError,
                std::uint32_t address, std::uint16_t port);
    // Stops the thread if it still runs, before the socket's thread can post to a half-
    // destroyed owner.
    ~CRj45Thread() override;
};
