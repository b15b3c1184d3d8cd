// The TCP link thread. Its window CRj45Wnd owns the CTcpSocket to the phone's loader,
// turns the user-interface thread's requests into socket writes and the phone's replies
// into signals of the reply event: the connect result, an acknowledgement (a piece whose
// first byte is 0xFF), or, in read mode, each complete 128-byte reply (CTcpReplyGatherer).
#pragma once

#include "link/LinkMessages.h"
#include "link/TcpReplyGatherer.h"
#include "link/transport/MessageThread.h"
#include "link/transport/TcpSocket.h"

#include <cstdint>

class CRj45Wnd : public IThreadWindow {
public:
    // Starts the call to address (host byte order) and port; a call that fails at once
    // leaves the window without a connection and sets no event.
    CRj45Wnd(IMessageTarget& queue, CEvent& replyEvent, std::uint32_t address, std::uint16_t port);
    // Hangs up, so the socket's IO thread ends, and waits for it.
    ~CRj45Wnd() override;
    void OnMessage(ThreadMessage& message) override;

private:
    void Send(const std::uint8_t* bytes, std::size_t count);
    void OnConnect(const ThreadMessage& message);
    void OnData(const ThreadMessage& message);

    CEvent& m_replyEvent;
    CTcpSocket m_socket;
    std::uint64_t m_writes = 0; // writes queued on the socket, counted as it counts them
    CTcpReplyGatherer m_readMode;
};

class CRj45Thread : public CMessageThread {
public:
    CRj45Thread(CEvent& replyEvent, CEvent& exitEvent, std::uint32_t address, std::uint16_t port);
};
