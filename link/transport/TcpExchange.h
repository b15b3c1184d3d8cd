// A lock-step exchange that runs on a TCP socket's own IO thread (CTcpSocket::Exchange):
// request after request, each waited for on the thread that owns the socket, so a round
// trip costs the two system calls of a blocking client and no thread hand-off. The owner
// hears of the exchange once, when it has ended (WM_TCP_EXCHANGED).
//
// While an exchange runs, the IO thread posts no WM_TCP_DATA: every byte received goes to
// the exchange. The socket's hang-up cuts it short.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <vector>

// The connected socket as the IO thread lends it to an exchange. Every wait ends at its
// deadline, when the peer closes or resets the connection, or at the socket's hang-up.
class CTcpChannel {
public:
    using Clock = std::chrono::steady_clock;
    enum class Result { Done, TimedOut, Closed, HungUp };

    CTcpChannel(int socket, int hangupFd) : m_socket(socket), m_hangupFd(hangupFd) {}

    // Sends every byte.
    Result Send(const std::uint8_t* bytes, std::size_t count, Clock::time_point deadline);
    // Receives one piece (at most kTcpBufferSize - 1 bytes) into piece.
    Result Receive(std::vector<std::uint8_t>& piece, Clock::time_point deadline);
    // Takes a piece that has already arrived, without waiting; false when there is none.
    bool Take(std::vector<std::uint8_t>& piece);

    // The connection is gone (closed, reset, or hung up): the IO thread ends after the
    // exchange.
    bool Ended() const { return m_ended; }

private:
    Result WaitFor(short events, Clock::time_point deadline);
    Result ReceiveNow(std::vector<std::uint8_t>& piece);

    int m_socket;
    int m_hangupFd;
    bool m_ended = false;
};

class ITcpExchange {
public:
    virtual ~ITcpExchange() = default;
    // On the socket's IO thread, once.
    virtual void Run(CTcpChannel& channel) = 0;
    // Instead of Run, when the socket's IO thread ended before it could run the exchange.
    virtual void Abandon() = 0;
};
