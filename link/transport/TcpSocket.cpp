/*
 * Runs one outgoing TCP connection on an IO thread that reports to the owner's window by posted
 * messages. Call starts the connect and the thread, which posts the outcome and, on success, posts
 * received pieces until the peer closes, an error occurs or the hang-up is set. Exchange queues a
 * single exchange; the IO thread lends it the socket and stops reading until GiveBack. The state
 * of that hand-over is shared between threads under m_exchangeLock. Close joins the IO thread and
 * waits for a lent socket, so neither the IO thread nor a thread still holding the channel may
 * call it.
 */
#include "link/transport/TcpSocket.h"

#include "link/transport/Address.h"
#include "platform/Trace.h"

#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::size_t kReceiveLimit = kTcpBufferSize - 1;

// Errors that are the outcome of the attempt rather than of the request. Where the
// connect reports one of them at once, it still reaches the owner as the connect result.
bool IsConnectOutcome(int error) {
    return error == ECONNREFUSED || error == ENETUNREACH || error == EHOSTUNREACH ||
           error == ETIMEDOUT;
}

} // namespace

CTcpSocket::~CTcpSocket() {
    // A std::thread destroyed while still joinable ends the program, so the join in Close has to
    // happen first.
    Close();
}

bool CTcpSocket::Call(std::uint32_t address, IMessageTarget* window, std::uint16_t port) {
    m_window = window;
    m_port = port ? port : kPhoneLoaderPort;
    m_exchangeEvent = std::make_unique<CEvent>(false);
    // Unlike the exchange event, this one is never consumed here. It stays readable, so both the
    // IO thread and a channel that has the socket on loan see it.
    m_hangupEvent = std::make_unique<CEvent>(true);
    if (m_exchangeEvent->Fd() < 0 || m_hangupEvent->Fd() < 0) {
        TraceLine("CreateEvent fail in Prepare connection data\n");
        Close();
        return false;
    }
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_TCP);
    if (m_socket < 0) {
        TraceLine("Could not open a socket in Call\n");
        Close();
        return false;
    }
    // The link sends a block and waits for its answer: nothing may hold the block back.
    const int on = 1;
    setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(m_port);
    peer.sin_addr.s_addr = address;
    int immediateError = 0;
    // On a non-blocking socket EINPROGRESS is the normal result; WaitForConnect then learns the
    // outcome.
    if (connect(m_socket, reinterpret_cast<sockaddr*>(&peer), sizeof peer) != 0 &&
        errno != EINPROGRESS) {
        immediateError = errno;
        if (!IsConnectOutcome(immediateError)) {
            TraceLine("WSAConnect failed\n");
            Close();
            return false;
        }
    }
    // Set before the thread starts, because it reads the address for WM_TCP_CLOSED.
    m_peerAddress = address;
    m_peerText = AddressText(address);
    TraceLine("Calling %s\n", m_peerText.c_str());
    try {
        m_ioThread = std::thread([this, immediateError] {
            if (WaitForConnect(immediateError))
                IoThread();
        });
    } catch (const std::system_error&) {
        TraceLine("CreateThread() failed in OnConnect()\n");
        Close();
        return false;
    }
    return true;
}

bool CTcpSocket::WaitForConnect(int immediateError) {
    int error = immediateError;
    if (!error) {
        pollfd waits[2] = {{m_socket, POLLOUT, 0}, {m_hangupEvent->Fd(), POLLIN, 0}};
        for (;;) {
            if (poll(waits, 2, kInfinite) < 0) {
                if (errno == EINTR)
                    continue;
                TraceLine("WSAWaitForMultipleEvents() failed\n");
                return false;
            }
            // Tested before the hang-up, so a connect that finished at the same moment is still
            // reported. If the socket is not ready, the hang-up must have ended the endless poll,
            // and the thread leaves without posting a connect result.
            if (waits[0].revents)
                break;
            TraceLine("Hangup by myself\n");
            return false;
        }
        // A failed connect makes the socket ready as well; only SO_ERROR tells success from
        // failure.
        socklen_t length = sizeof error;
        if (getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
            error = errno;
    }
    if (error == 0) {
        // The owner may hand over an exchange as soon as it hears of the connect.
        std::lock_guard lock(m_exchangeLock);
        m_ioRunning = true;
    }
    Post(WM_TCP_CONNECT, MakeSelectReply(FD_CONNECT, error));
    // After a failed connect the thread ends here, so the owner gets the error in WM_TCP_CONNECT
    // and no WM_TCP_CLOSED.
    return error == 0;
}

std::uint32_t CTcpSocket::OnConnect(std::intptr_t result) {
    const int error = SelectError(result);
    if (error == 0) {
        TraceLine("%s joined the meeting\n", m_peerText.c_str());
        return m_peerAddress;
    }
    TraceLine("%s%s", m_peerText.c_str(),
              error == ECONNREFUSED ? " 处没有应用程序应答\n" : " 没有在网络上\n");
    // Does not wait long: the IO thread ends right after posting the failure. The owner can then
    // use Call again.
    Close();
    return 0;
}

void CTcpSocket::IoThread() {
    for (;;) {
        // With the owner behind, the socket is left unread until a piece comes back. A lent
        // socket is the exchange's alone.
        const bool room = m_received.HasRoom();
        bool lent = false;
        {
            std::lock_guard lock(m_exchangeLock);
            lent = m_lent;
        }
        // poll skips an entry whose descriptor is -1. That pauses reading while the bound is full
        // or the socket is lent, yet the exchange and hang-up events are still served.
        pollfd waits[4] = {
            {room && !lent ? m_socket : -1, POLLIN, 0},
            {m_exchangeEvent->Fd(), POLLIN, 0},
            {m_hangupEvent->Fd(), POLLIN, 0},
            {room ? -1 : m_received.RoomFd(), POLLIN, 0},
        };
        if (poll(waits, 4, kInfinite) < 0) {
            if (errno == EINTR)
                continue;
            TraceLine("WSAWaitForMultipleEvents() failed\n");
            break;
        }
        if (waits[3].revents)
            m_received.ConsumeRoom();
        // Everything ready is served in one pass: network activity, then the exchange, then
        // the hang-up.
        if (waits[0].revents && !HandleNetworkEvent(waits[0].revents))
            break;
        // The event has several causes: a queued exchange, a returned socket, or a returned socket
        // whose connection is gone. LendToExchange sorts them out and gives false only for the
        // last.
        if (waits[1].revents && m_exchangeEvent->Consume() && !LendToExchange())
            break;
        if (waits[2].revents) {
            TraceLine("Hangup by myself\n");
            break;
        }
    }
    // Comes before the closing message, so the owner hears of an abandoned exchange before it
    // hears that the connection is closed.
    EndExchanges();
    Post(WM_TCP_CLOSED, static_cast<std::intptr_t>(m_peerAddress));
}

bool CTcpSocket::LendToExchange() {
    ITcpExchange* exchange = nullptr;
    {
        std::lock_guard lock(m_exchangeLock);
        if (m_endedWhileLent && !m_lent)
            return false; // the exchange found the connection gone
        // After a plain return there is nothing to lend. The wake-up alone is enough, as the loop
        // then reads m_lent again and resumes receiving.
        if (m_lent || !m_exchange)
            return true;
        // Taken and marked as lent under one lock, so Exchange cannot accept another in between,
        // and a GiveBack that follows at once finds the loan already recorded.
        exchange = std::exchange(m_exchange, nullptr);
        m_lent = true;
    }
    // Called without the lock, because GiveBack takes the same one and an exchange may give the
    // socket back from within Lend.
    exchange->Lend(CTcpChannel(this, m_socket, m_hangupEvent->Fd()));
    PostLent(exchange);
    return true;
}

void CTcpSocket::GiveBack(bool connectionEnded) {
    {
        // Close waits for this under the lock before it frees the events.
        std::lock_guard lock(m_exchangeLock);
        m_lent = false;
        m_endedWhileLent = connectionEnded;
        // Wakes the IO loop, which left the socket out of its poll during the loan.
        m_exchangeEvent->Set();
    }
    m_givenBack.notify_all();
}

void CTcpSocket::EndExchanges() {
    ITcpExchange* exchange = nullptr;
    {
        std::lock_guard lock(m_exchangeLock);
        // Cleared in the same locked step that takes the queued exchange. Otherwise Exchange could
        // accept one after this point that nobody would lend to or abandon.
        m_ioRunning = false;
        exchange = std::exchange(m_exchange, nullptr);
    }
    if (exchange) {
        exchange->Abandon();
        PostLent(exchange);
    }
}

bool CTcpSocket::Exchange(ITcpExchange* exchange) {
    {
        std::lock_guard lock(m_exchangeLock);
        // Refused before the connect has succeeded, after the IO thread has ended, and while
        // another exchange is queued or has the socket. A refused exchange is not stored, so it
        // gets neither Lend nor Abandon.
        if (!m_ioRunning || m_exchange || m_lent)
            return false;
        m_exchange = exchange;
    }
    m_exchangeEvent->Set();
    return true;
}

bool CTcpSocket::HandleNetworkEvent(short revents) {
    // Hang-up and error also lead to recv, so bytes that arrived before the peer closed are still
    // delivered, one piece per pass, before 0 or an error ends the loop.
    if (revents & (POLLIN | POLLHUP | POLLERR)) {
        std::vector<std::uint8_t> piece(kTcpBufferSize);
        const ssize_t n = recv(m_socket, piece.data(), kReceiveLimit, MSG_DONTWAIT);
        if (n == 0)
            return false; // closed by the peer
        if (n < 0) {
            if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
                TraceLine("The remote party has reset the connection or other err\n");
                return false;
            }
        } else {
            piece.resize(static_cast<std::size_t>(n));
            // Only data pieces carry the bound's receipt; connect, lent and closed messages get
            // through even when the owner is behind.
            Post(WM_TCP_DATA, 0, std::move(piece), &m_received);
        }
    }
    return true;
}

void CTcpSocket::Hangup() {
    // The event exists only between Call and Close; outside that time this does nothing.
    if (m_hangupEvent)
        m_hangupEvent->Set();
}

void CTcpSocket::Close() {
    Hangup();
    if (m_ioThread.joinable())
        m_ioThread.join();
    {
        std::unique_lock lock(m_exchangeLock);
        // A running exchange polls the hang-up event and GiveBack sets the exchange event, so
        // neither may be freed during a loan. The hang-up set above is what makes the exchange's
        // waits end soon.
        m_givenBack.wait(lock, [this] { return !m_lent; });
        m_endedWhileLent = false;
    }
    m_exchangeEvent.reset();
    m_hangupEvent.reset();
    {
        std::lock_guard lock(m_exchangeLock);
        m_exchange = nullptr;
    }
    // The descriptor goes last, when neither the IO thread nor an exchange can use it. Resetting
    // it to -1 lets Close run again without closing a number the system may have given out anew.
    if (m_socket >= 0) {
        close(m_socket);
        m_socket = -1;
    }
}

// The message carries the exchange's pointer, so the owner can tell which one was lent to or
// abandoned.
void CTcpSocket::PostLent(ITcpExchange* exchange) {
    m_window->PostMessage(
        {.message = WM_TCP_LENT, .wParam = Handle(), .object = MessagePointer(exchange)});
}

void CTcpSocket::Post(unsigned message, std::intptr_t lParam, std::vector<std::uint8_t> data,
                      CReceiveBound* bound) {
    ThreadMessage posted;
    posted.message = message;
    posted.wParam = Handle();
    posted.lParam = lParam;
    posted.data = std::move(data);
    // Stamped before posting, so the piece already counts when the IO loop next asks for room.
    if (bound)
        bound->Stamp(posted);
    m_window->PostMessage(std::move(posted));
}
