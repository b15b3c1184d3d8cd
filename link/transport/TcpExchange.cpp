/*
 * Sends and receives on a borrowed socket with non-blocking calls, and falls back on WaitFor when
 * the socket isn't ready. WaitFor polls the socket together with the hang-up descriptor and runs
 * the idle callback between slices. A close, an error or a hang-up sets m_ended, after which Send,
 * Receive and Take fail at once and GiveBack passes the flag to the owner; a timeout leaves it
 * unset.
 */
#include "link/transport/TcpExchange.h"

#include "link/transport/TcpSocket.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

using Result = CTcpChannel::Result;

void CTcpChannel::SetIdle(std::function<void()> idle, int sliceMs) {
    m_idle = std::move(idle);
    m_slice = std::chrono::milliseconds(sliceMs);
    // The first idle call comes a full slice from now, not at the first wait.
    m_lastIdle = Clock::now();
}

void CTcpChannel::IdleIfDue() {
    if (m_idle && Clock::now() - m_lastIdle >= m_slice) {
        m_idle();
        // Read again after the callback, so its own running time doesn't shorten the next slice.
        m_lastIdle = Clock::now();
    }
}

void CTcpChannel::GiveBack() {
    if (m_owner)
        m_owner->GiveBack(m_ended);
    // A second call then does nothing.
    m_owner = nullptr;
}

Result CTcpChannel::WaitFor(short events, Clock::time_point deadline) {
    pollfd waits[2] = {{m_socket, events, 0}, {m_hangupFd, POLLIN, 0}};
    for (;;) {
        IdleIfDue();
        const auto now = Clock::now();
        if (now >= deadline)
            return Result::TimedOut;
        // Rounded up: 0.4 ms left becomes 1, where 0 would make the loop spin until the deadline.
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (m_idle)
            wait = std::min(
                wait, std::chrono::ceil<std::chrono::milliseconds>(m_lastIdle + m_slice - now));
        // A negative timeout would make poll wait without end, so a slice that has just run out
        // becomes 0.
        const int ready = poll(waits, 2, static_cast<int>(std::max<long long>(wait.count(), 0)));
        if (ready < 0 && errno != EINTR) {
            TraceLine("WSAWaitForMultipleEvents() failed\n");
            m_ended = true;
            return Result::Closed;
        }
        if (waits[1].revents) {
            m_ended = true;
            return Result::HungUp;
        }
        // Error conditions count as ready too; the send or recv that follows reports them.
        if (ready > 0 && waits[0].revents)
            return Result::Done;
    }
}

Result CTcpChannel::Send(const std::uint8_t* bytes, std::size_t count, Clock::time_point deadline) {
    if (m_ended)
        return Result::Closed;
    while (count > 0) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE.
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
        // TimedOut from ReceiveNow only means that nothing was there after all, so the wait
        // resumes with the same deadline.
        if (const Result got = ReceiveNow(piece); got != Result::TimedOut)
            return got;
    }
}

bool CTcpChannel::Take(std::vector<std::uint8_t>& piece) {
    return !m_ended && ReceiveNow(piece) == Result::Done;
}
