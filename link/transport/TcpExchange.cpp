/*
 * Carries out sends and receives on a borrowed TCP socket, on the thread that uses the channel.
 * Send tries the socket first and polls in WaitFor only when it takes no more, while Receive waits
 * inside recv on a socket switched to blocking mode and falls back to WaitFor if the switch fails.
 * Their waits are bounded by the deadline, run the idle callback and notice the hang-up. A lost
 * connection sets m_ended, after which Send, Receive and Take leave the socket alone. GiveBack
 * comes last and tells the owner whether the connection survived.
 */
#include "link/transport/TcpExchange.h"

#include "link/transport/TcpSocket.h"
#include "platform/Trace.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

using Result = CTcpChannel::Result;

void CTcpChannel::SetIdle(std::function<void()> idle, int sliceMs) {
    m_idle = std::move(idle);
    m_slice = std::chrono::milliseconds(sliceMs);
    // Counts from now, so the first idle call comes a full slice later.
    m_lastIdle = Clock::now();
}

void CTcpChannel::IdleIfDue() {
    if (m_idle && Clock::now() - m_lastIdle >= m_slice) {
        m_idle();
        // Read again after the callback, so a slow callback does not make itself due at once.
        m_lastIdle = Clock::now();
    }
}

void CTcpChannel::GiveBack() {
    // The original flags must be back before the owner hears of the return, because its IO thread
    // may use the socket from that moment. An ended connection is not read again, so its flags no
    // longer matter.
    if (m_blocking && !m_ended)
        fcntl(m_socket, F_SETFL, m_socketFlags);
    m_blocking = false;
    if (m_owner)
        m_owner->GiveBack(m_ended);
    // Makes a second GiveBack do nothing.
    m_owner = nullptr;
}

Result CTcpChannel::WaitFor(short events, Clock::time_point deadline) {
    pollfd waits[2] = {{m_socket, events, 0}, {m_hangupFd, POLLIN, 0}};
    for (;;) {
        IdleIfDue();
        const auto now = Clock::now();
        if (now >= deadline)
            return Result::TimedOut;
        // Rounded up: 0.4 ms left becomes 1 ms, where rounding down would give 0 and make the loop
        // spin until the deadline.
        auto wait = std::chrono::ceil<std::chrono::milliseconds>(deadline - now);
        if (m_idle)
            wait = std::min(
                wait, std::chrono::ceil<std::chrono::milliseconds>(m_lastIdle + m_slice - now));
        // The idle can fall due between the check above and reading the clock, which makes the
        // wait negative. To poll a negative timeout means waiting without end, hence the lower
        // bound of 0.
        const int ready = poll(waits, 2, static_cast<int>(std::max<long long>(wait.count(), 0)));
        if (ready < 0 && errno != EINTR) {
            TraceLine("WSAWaitForMultipleEvents() failed\n");
            m_ended = true;
            return Result::Closed;
        }
        // Looked at before the socket, so a hang-up wins when both are ready.
        if (waits[1].revents) {
            m_ended = true;
            return Result::HungUp;
        }
        // Error and hang-up bits of the socket also count as Done; the send or recv that follows
        // then reports what happened.
        if (ready > 0 && waits[0].revents)
            return Result::Done;
    }
}

Result CTcpChannel::Send(const std::uint8_t* bytes, std::size_t count, Clock::time_point deadline) {
    if (m_ended)
        return Result::Closed;
    while (count > 0) {
        // An earlier Receive may have left the socket blocking. MSG_DONTWAIT keeps the send from
        // waiting past the deadline or a hang-up, and MSG_NOSIGNAL turns a broken connection into
        // an error instead of a SIGPIPE.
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

Result CTcpChannel::ReceiveNow(std::vector<std::uint8_t>& piece, int flags) {
    piece.resize(kTcpBufferSize - 1);
    const ssize_t n = recv(m_socket, piece.data(), piece.size(), flags);
    if (n > 0) {
        piece.resize(static_cast<std::size_t>(n));
        return Result::Done;
    }
    piece.clear();
    // EAGAIN also arrives when a blocking receive reaches its SO_RCVTIMEO limit.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return Result::TimedOut; // nothing there yet
    if (n < 0)
        TraceLine("The remote party has reset the connection or other err\n");
    m_ended = true;
    return Result::Closed;
}

bool CTcpChannel::HungUp() {
    // Only looks, without consuming the event, so the IO thread still sees the hang-up.
    pollfd hangup = {m_hangupFd, POLLIN, 0};
    if (poll(&hangup, 1, 0) > 0 && hangup.revents) {
        m_ended = true;
        return true;
    }
    return false;
}

bool CTcpChannel::WaitBlocking(std::chrono::milliseconds wait) {
    if (!m_blocking) {
        m_socketFlags = fcntl(m_socket, F_GETFL);
        if (m_socketFlags < 0 || fcntl(m_socket, F_SETFL, m_socketFlags & ~O_NONBLOCK) != 0)
            return false;
        m_blocking = true;
    }
    // The stored value starts at 0 and Receive asks for at least 1 ms, so the first call sets a
    // limit. A limit of 0 would let recv block forever.
    if (wait != m_receiveWait) {
        // 1500 ms becomes 1 s and 500000 µs.
        const timeval limit = {static_cast<time_t>(wait.count() / 1000),
                               static_cast<suseconds_t>(wait.count() % 1000 * 1000)};
        if (setsockopt(m_socket, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit) != 0)
            return false;
        m_receiveWait = wait;
    }
    return true;
}

// The answer is waited for in the receive itself, on the socket made blocking for as long as
// it is lent and limited to half a slice per call: one system call a round trip instead of a
// poll and a receive. The hang-up is looked at before the first wait and once a slice.
Result CTcpChannel::Receive(std::vector<std::uint8_t>& piece, Clock::time_point deadline) {
    if (m_ended)
        return Result::Closed;
    const auto slice = m_idle ? m_slice : std::chrono::milliseconds(kHangupSliceMs);
    for (;;) {
        IdleIfDue();
        auto now = Clock::now();
        // The first receive of a loan finds m_blocking false and so checks before it waits at all.
        if (!m_blocking || now - m_lastHangupCheck >= slice) {
            if (HungUp())
                return Result::HungUp;
            m_lastHangupCheck = now;
        }
        if (now >= deadline)
            return Result::TimedOut;
        // Half a slice at a time, so that the receive's limit changes only near the deadline
        // (each change is a system call) and the idle runs at most half a slice late.
        auto wait = std::min(std::chrono::ceil<std::chrono::milliseconds>(deadline - now),
                             std::max(slice / 2, std::chrono::milliseconds(1)));
        // With the default slice of 20 ms each receive is limited to 10 ms; with 4 ms left to the
        // deadline the limit drops to 4.
        if (!WaitBlocking(wait)) {
            // The socket keeps its mode: wait for it as any other.
            if (const Result waited = WaitFor(POLLIN, deadline); waited != Result::Done)
                return waited;
            if (const Result got = ReceiveNow(piece, MSG_DONTWAIT); got != Result::TimedOut)
                return got;
            continue;
        }
        if (const Result got = ReceiveNow(piece, 0); got != Result::TimedOut)
            return got;
    }
}

bool CTcpChannel::Take(std::vector<std::uint8_t>& piece) {
    // False can also mean that the connection was just found closed; Ended tells the two apart.
    return !m_ended && ReceiveNow(piece, MSG_DONTWAIT) == Result::Done;
}
