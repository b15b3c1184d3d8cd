// One TCP session at a time with the phone's loader: the link thread CRj45Thread, which
// owns the socket, the reply event it signals and the exit event it sets when it ends.
// Every call runs on the caller's thread; the waits go through the link's CLinkWait.
#pragma once

#include "link/transport/Event.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CLinkWait;
class CRj45Thread;

// A phone's loader: its address in host byte order and its port.
struct TcpPeer {
    std::uint32_t address = 0;
    std::uint16_t port = 0;
};

class CTcpLink {
public:
    explicit CTcpLink(CLinkWait& wait);
    // Ends a session still open.
    ~CTcpLink();
    CTcpLink(const CTcpLink&) = delete;
    CTcpLink& operator=(const CTcpLink&) = delete;

    bool IsOpen() const { return m_pRj45Thread != nullptr; }
    // Starts a session with peer, which the link then remembers; true when the connect
    // succeeded within timeoutMs. A failed session is closed again.
    bool Connect(const TcpPeer& peer, int timeoutMs);
    // The peer of the last Connect, if there was one.
    bool HasPeer() const { return m_hasPeer; }
    const TcpPeer& Peer() const { return m_peer; }
    // Ends the session and waits for the link thread.
    void Close();

    // Sends bytes (owned by the caller until the reply comes) and waits for their reply:
    // an acknowledgement, or in read mode a whole reply.
    bool Send(const std::uint8_t* bytes, std::size_t count, int timeoutMs);
    bool SendByte(std::uint8_t byte, int timeoutMs);
    // Read mode: replies are gathered into destination (count bytes) until EndRead.
    void BeginRead(std::uint8_t* destination, std::size_t count);
    void EndRead();

private:
    CLinkWait& m_wait;
    std::unique_ptr<CRj45Thread> m_pRj45Thread;
    CEvent m_replyEvent;
    CEvent m_exitEvent;
    TcpPeer m_peer;
    bool m_hasPeer = false;
};
