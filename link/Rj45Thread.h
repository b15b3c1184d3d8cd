// The TCP link thread. Its window CRj45Wnd owns the CTcpSocket to the phone's loader,
// turns the user-interface thread's requests into socket writes and the phone's replies
// into signals of the reply event: the connect result, an acknowledgement (a piece whose
// first byte is 0xFF), or, in read mode, each complete 128-byte reply.
#pragma once

#include "link/LinkMessages.h"
#include "link/transport/MessageThread.h"
#include "link/transport/TcpSocket.h"

#include <cstdint>

inline constexpr std::size_t kTcpReplySize = 128;

class CRj45Wnd : public IThreadWindow {
public:
    // Starts the call to address (host byte order) and port; a call that fails at once
    // leaves the window without a connection and sets no event.
    CRj45Wnd(IMessageTarget& queue, CEvent& replyEvent, std::uint32_t address, std::uint16_t port);
    // Hangs up, so the socket's IO thread ends, and waits for it.
    ~CRj45Wnd() override;
    void OnMessage(ThreadMessage& message) override;

private:
    void OnConnect(const ThreadMessage& message);
    void OnData(const ThreadMessage& message);
    void OnReadData(const std::vector<std::uint8_t>& piece);

    CEvent& m_replyEvent;
    CTcpSocket m_socket;
    // Read mode: the replies are gathered into the destination in turn, never past count.
    bool m_readMode = false;
    std::uint8_t* m_destination = nullptr;
    std::size_t m_count = 0;
    std::size_t m_total = 0;    // bytes stored
    std::size_t m_received = 0; // bytes received, stored or not
};

class CRj45Thread : public CMessageThread {
public:
    CRj45Thread(CEvent& replyEvent, CEvent& exitEvent, std::uint32_t address, std::uint16_t port);
};
