#include "link/transport/TcpExchange.h"

#include "link/transport/TcpSocket.h"
#include "platform/Trace.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

using Result = CTcpChannel::Result;

Result CTcpChannel::WaitFor(short events, Clock::time_point deadline) {
    pollfd waits[2] = {{m_socket, events, 0}, {m_hangupFd, POLLIN, 0}};
    for (;;) {
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return Result::TimedOut;
        const int ready = poll(waits, 2, static_cast<int>(left));
        if (ready < 0 && errno != EINTR) {
            TraceLine("WSAWaitForMultipleEvents() failed\n");
            m_ended = true;
            return Result::Closed;
        }
        if (waits[1].revents) {
            TraceLine("Hangup by myself\n");
            m_ended = true;
            return Result::HungUp;
        }
        if (ready > 0 && waits[0].revents)
            return Result::Done;
    }
}

Result CTcpChannel::Send(const std::uint8_t* bytes, std::size_t count, Clock::time_point deadline) {
    if (m_ended)
        return Result::Closed;
    while (count > 0) {
        const ssize_t sent = send(m_socket, bytes, count, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent >= 0) {
            bytes += sent;
            count -= static_cast<std::size_t>(sent);
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (const Result waited = WaitFor(POLLOUT, deadline); waited != Result::Done)
                return waited;
        } else if (errno != EINTR) {
            TraceLine("Unexpected error with WSASend\n");
            m_ended = true;
            return Result::Closed;
        }
    }
    return Result::Done;
}

Result CTcpChannel::ReceiveNow(std::vector<std::uint8_t>& piece) {
    piece.resize(kTcpBufferSize - 1);
    const ssize_t n = recv(m_socket, piece.data(), piece.size(), MSG_DONTWAIT);
    if (n > 0) {
        piece.resize(static_cast<std::size_t>(n));
        return Result::Done;
    }
    piece.clear();
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return Result::TimedOut; // nothing there yet
    if (n < 0)
        TraceLine("The remote party has reset the connection or other err\n");
    m_ended = true;
    return Result::Closed;
}

Result CTcpChannel::Receive(std::vector<std::uint8_t>& piece, Clock::time_point deadline) {
    if (m_ended)
        return Result::Closed;
    for (;;) {
        if (const Result waited = WaitFor(POLLIN, deadline); waited != Result::Done)
            return waited;
        if (const Result got = ReceiveNow(piece); got != Result::TimedOut)
            return got;
    }
}

bool CTcpChannel::Take(std::vector<std::uint8_t>& piece) {
    return !m_ended && ReceiveNow(piece) == Result::Done;
}
