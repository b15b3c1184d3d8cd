// One TCP session at a time with the phone's loader: the link thread CRj45Thread, which
// owns the socket, the reply event it signals and the exit event it sets when it ends.
// Every call runs on the caller's thread; the waits go through the link's CLinkWait. A
// transfer runs on the caller's thread once the link thread has had the socket lent to it.
#pragma once

#include "platform/threads/Event.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

class CLinkWait;
class CRj45Thread;
class CTcpTransfer;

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

    bool IsOpen() const { return m_rj45Thread != nullptr; }
    // Starts a session with peer, which the link then remembers; true when the connect had
    // a result within timeoutMs, refused or not (a refused session fails at its first
    // transfer; ConnectRefused tells why). False when nothing answered: the session is
    // closed again.
    bool Connect(const TcpPeer& peer, int timeoutMs);
    // True when the last Connect's peer refused the connection (nothing listens there).
    bool ConnectRefused() const;
    // The peer of the last Connect, if there was one.
    bool HasPeer() const { return m_hasPeer; }
    const TcpPeer& Peer() const { return m_peer; }
    // Ends the session and waits for the link thread.
    void Close();

    // Runs transfer (its bytes owned by the caller) and waits until it has ended, calling
    // answered with the steps answered so far as they go and once at the end. True when
    // every step was answered. A transfer that fails because the connection went away still
    // ends only when its unanswered step's time-out does.
    bool Run(CTcpTransfer& transfer, const std::function<void(int answered)>& answered);

private:
    CLinkWait& m_wait;
    std::unique_ptr<CRj45Thread> m_rj45Thread;
    CEvent m_replyEvent;
    CEvent m_exitEvent;
    std::atomic<int> m_connectError = 0;
    TcpPeer m_peer;
    bool m_hasPeer = false;
};
