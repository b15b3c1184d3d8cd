// A lock-step exchange on a connected TCP socket, run by the thread that asks for it
// (CTcpSocket::Exchange): the socket's IO thread lends the socket to the exchange and leaves
// it alone until the exchange gives it back. Each round trip then costs the two system calls
// of a blocking client on the requester's own thread, and no thread hand-off: a thread that
// was only just started pays the scheduler's start-up costs on every wake-up, so a
// long-lived thread runs the exchange.
//
// While the socket is lent, the IO thread posts no WM_TCP_DATA: every byte received goes to
// the exchange. The socket's hang-up cuts the exchange's waits short: a receive looks at it
// before it waits and about once a slice (20 ms, or the idle's) while it waits or works.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class CTcpSocket;

// The lent socket. Every wait ends at its deadline, when the peer closes or resets the
// connection, or at the socket's hang-up. Used on one thread at a time.
class CTcpChannel {
public:
    using Clock = std::chrono::steady_clock;
    enum class Result { Done, TimedOut, Closed, HungUp };

    CTcpChannel() = default;

    // idle runs on the exchange's thread every sliceMs while it works, and at most half a
    // slice late while it waits for an answer (a window repaints, a progress moves).
    void SetIdle(std::function<void()> idle, int sliceMs);
    // Sends every byte.
    Result Send(const std::uint8_t* bytes, std::size_t count, Clock::time_point deadline);
    // Receives one piece (at most kTcpBufferSize - 1 bytes) into piece.
    Result Receive(std::vector<std::uint8_t>& piece, Clock::time_point deadline);
    // Takes a piece that has already arrived, without waiting; false when there is none.
    bool Take(std::vector<std::uint8_t>& piece);

    // The connection is gone (closed, reset, or hung up).
    bool Ended() const { return m_ended; }
    // Gives the socket back to its IO thread, which ends if the connection is gone. The
    // channel is not used again.
    void GiveBack();

private:
    friend class CTcpSocket;
    CTcpChannel(CTcpSocket* owner, int socket, int hangupFd)
        : m_owner(owner), m_socket(socket), m_hangupFd(hangupFd) {}

    // How often a wait without an idle slice looks at the hang-up.
    static constexpr int kHangupSliceMs = 20;

    Result WaitFor(short events, Clock::time_point deadline);
    // One receive (recv flags); TimedOut when nothing came.
    Result ReceiveNow(std::vector<std::uint8_t>& piece, int flags);
    // Makes the socket blocking with receives limited to wait; false when it cannot.
    bool WaitBlocking(std::chrono::milliseconds wait);
    // The socket's hang-up is set (the connection then counts as ended).
    bool HungUp();
    void IdleIfDue();

    CTcpSocket* m_owner = nullptr;
    int m_socket = -1;
    int m_hangupFd = -1;
    bool m_ended = false;
    std::function<void()> m_idle;
    std::chrono::milliseconds m_slice{0};
    Clock::time_point m_lastIdle;
    // Receives block while the socket is lent; its flags come back with it.
    bool m_blocking = false;
    int m_socketFlags = 0;
    std::chrono::milliseconds m_receiveWait{0};
    Clock::time_point m_lastHangupCheck;
};

class ITcpExchange {
public:
    virtual ~ITcpExchange() = default;
    // On the socket's IO thread: the socket is the exchange's through channel until it
    // gives it back. The owner hears of it by WM_TCP_LENT.
    virtual void Lend(CTcpChannel channel) = 0;
    // Instead of Lend, when the socket's IO thread ended before its turn came.
    virtual void Abandon() = 0;
};
