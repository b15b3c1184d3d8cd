/*
 * Plays a misbehaving device at the far end of a TCP connection or a pseudo-terminal, in a way
 * chosen when the peer is built. Each peer runs one thread that waits for the tool's bytes and
 * answers them wrongly, too slowly, too much or not at all. The waits also watch an eventfd; the
 * destructor signals it and joins the thread before closing it, so a peer can be ended in the
 * middle of a transfer.
 */
#include "testsupport/HostilePeer.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kTrickleMs = 5;
constexpr std::size_t kReply = 128;
constexpr std::size_t kAckRun = 8;

// Nobody reads the eventfd, so after this write it stays readable and every later wait sees the
// stop at once.
void Signal(int fd) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t n = write(fd, &one, sizeof one);
}

// Waits up to timeoutMs for fd to become ready for events; false once stop is readable.
bool WaitFor(int fd, short events, int stop, int timeoutMs, short* revents = nullptr) {
    // poll ignores a negative descriptor, so WaitFor(-1, 0, stop, ms) is a pause that the stop can
    // cut short.
    pollfd waits[2] = {{fd, events, 0}, {stop, POLLIN, 0}};
    while (poll(waits, 2, timeoutMs) < 0 && errno == EINTR) {
    }
    if (revents)
        *revents = waits[0].revents;
    // A timeout also gives true; callers that need to know what is ready must look at revents.
    return !waits[1].revents;
}

std::string NoAcknowledgement(std::size_t n) {
    std::string bytes(n, '\0');
    // The values run from 0x11 to 0x50 and then start again.
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<char>(0x11 + i % 0x40); // never 0xFF, 0x55 or 0x00
    return bytes;
}

} // namespace

// TCP

HostileTcpPeer::HostileTcpPeer(TcpHostility hostility)
    : m_hostility(hostility), m_stop(eventfd(0, EFD_CLOEXEC)) {
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays zero, so the system picks a free one, and getsockname below reads back which.
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_addr.s_addr = htonl(kHostAddress);
    socklen_t length = sizeof own;
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 ||
        listen(m_listener, 4) != 0 ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&own), &length) != 0) {
        close(m_listener);
        // Without a listener no thread is started, and the destructor skips both the join and this
        // close.
        m_listener = -1;
        return;
    }
    m_port = ntohs(own.sin_port);
    // The thread starts last because Serve uses the listener at once.
    m_thread = std::thread(&HostileTcpPeer::Serve, this);
}

HostileTcpPeer::~HostileTcpPeer() {
    // Must come before the join: the thread may be in a wait without a time limit.
    Signal(m_stop);
    if (m_thread.joinable())
        m_thread.join();
    if (m_listener >= 0)
        close(m_listener);
    close(m_stop);
}

std::string HostileTcpPeer::ReplyBytes(std::size_t request, std::size_t size) {
    std::string bytes(size, '\0');
    // The start shifts by 131 for each request, so a repeated or skipped reply can be told from
    // the right one: request 0 starts at 0, request 1 at 131 and request 2 at 6.
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((request * 131 + i) & 0xFF);
    return bytes;
}

// One connection at a time, as the tool makes them.
void HostileTcpPeer::Serve() {
    for (;;) {
        if (!WaitFor(m_listener, POLLIN, m_stop, -1))
            return;
        const int fd = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        Connection(fd);
        close(fd);
    }
}

bool HostileTcpPeer::Send(int fd, const std::string& bytes) {
    const bool trickle = m_hostility == TcpHostility::Trickle;
    for (std::size_t sent = 0; sent < bytes.size();) {
        // One byte goes out after each pause of 5 ms, so a 128-byte reply takes about 640 ms.
        if (trickle && !WaitFor(-1, 0, m_stop, kTrickleMs))
            return false;
        const std::size_t n = trickle ? 1 : bytes.size() - sent;
        // MSG_NOSIGNAL turns a closed connection into an error return; otherwise SIGPIPE would end
        // the test program.
        const ssize_t done = send(fd, bytes.data() + sent, n, MSG_NOSIGNAL);
        if (done <= 0)
            return false;
        sent += static_cast<std::size_t>(done);
    }
    return true;
}

// Sends byte without pause (at most limit bytes, 0: no limit) while reading what comes,
// until the tool closes the connection or the peer stops.
void HostileTcpPeer::Flood(int fd, char byte, std::size_t limit) {
    const std::string bytes(4096, byte);
    std::size_t sent = 0;
    char sink[4096];
    for (;;) {
        const bool more = limit == 0 || sent < limit;
        short ready = 0;
        // Once the limit is reached POLLOUT is no longer asked for; a writable socket would
        // otherwise make this loop spin.
        if (!WaitFor(fd, static_cast<short>(POLLIN | (more ? POLLOUT : 0)), m_stop, -1, &ready))
            return;
        if ((ready & POLLIN) && recv(fd, sink, sizeof sink, MSG_DONTWAIT) == 0)
            return;
        if (ready & (POLLERR | POLLHUP))
            return;
        if (more && (ready & POLLOUT)) {
            const std::size_t n = limit == 0 ? bytes.size() : std::min(bytes.size(), limit - sent);
            const ssize_t done = send(fd, bytes.data(), n, MSG_NOSIGNAL | MSG_DONTWAIT);
            // EAGAIN just means that the send buffer is full again, so the loop goes back to
            // waiting.
            if (done < 0 && errno != EAGAIN)
                return;
            sent += done > 0 ? static_cast<std::size_t>(done) : 0;
        }
    }
}

void HostileTcpPeer::Connection(int fd) {
    if (m_hostility == TcpHostility::Flood)
        return Flood(fd, '\x00', 0);
    if (m_hostility == TcpHostility::FloodOnce)
        return Flood(fd, '\xFF', 640000);
    std::size_t blockBytes = 0, blocks = 0, reads = 0;
    char buffer[4096];
    for (;;) {
        if (!WaitFor(fd, POLLIN, m_stop, -1))
            return;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        // The bytes are taken in but never answered, so the tool meets silence and not a closed
        // line.
        if (m_hostility == TcpHostility::Hang)
            continue;
        const std::string piece(buffer, static_cast<std::size_t>(n));
        // The tool sends one request at a time: a read request ("dh", "sh"), a command
        // byte, or a 128-byte block.
        const bool read = piece == "dh" || piece == "sh";
        // A single byte counts as a command only between blocks; within a block it is data.
        const bool command = piece.size() == 1 && blockBytes == 0;
        std::string answer;
        if (m_hostility == TcpHostility::Garbage) {
            answer = NoAcknowledgement(57);
        } else if (read) {
            const std::size_t size = m_hostility == TcpHostility::Oversized    ? kReply + 1
                                     : m_hostility == TcpHostility::Undersized ? kReply - 1
                                                                               : kReply;
            answer = ReplyBytes(reads++, size);
        } else if (command) {
            answer = "\xFF";
        } else {
            // A block may arrive in pieces: 100 bytes get no answer, and 28 more complete the 128.
            // Bytes beyond that count towards the next block.
            blockBytes += piece.size();
            if (blockBytes < kReply)
                continue;
            blockBytes -= kReply;
            if (m_hostility == TcpHostility::ResetMidBlock && ++blocks == 3) {
                // Lingering for zero seconds makes the close in Serve reset the connection. This
                // happens at the third block, after two were acknowledged.
                const linger reset{1, 0};
                setsockopt(fd, SOL_SOCKET, SO_LINGER, &reset, sizeof reset);
                return;
            }
            answer =
                m_hostility == TcpHostility::Oversized ? "\xFF" + NoAcknowledgement(1534) : "\xFF";
        }
        if (!Send(fd, answer))
            return;
    }
}

// Serial

HostileSerialPeer::HostileSerialPeer(SerialHostility hostility)
    : m_hostility(hostility), m_stop(eventfd(0, EFD_CLOEXEC)) {
    m_thread = std::thread(&HostileSerialPeer::Serve, this);
}

HostileSerialPeer::~HostileSerialPeer() {
    Signal(m_stop);
    if (m_thread.joinable())
        m_thread.join();
    close(m_stop);
}

bool HostileSerialPeer::Send(const std::string& bytes) {
    return write(m_pty.phone, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
}

void HostileSerialPeer::Serve() {
    const std::string ackRun(kAckRun, '\x55');
    const std::string flood = NoAcknowledgement(256);
    // received is never set back, so one peer goes through a single hand-shake in its life.
    std::size_t received = 0, blocks = 0;
    bool reading = false;
    for (;;) {
        const bool flooding = m_hostility == SerialHostility::Flood;
        short ready = 0;
        if (!WaitFor(m_pty.phone, static_cast<short>(POLLIN | (flooding ? POLLOUT : 0)), m_stop, -1,
                     &ready))
            return;
        if (flooding && (ready & POLLOUT))
            Send(flood);
        if (!(ready & POLLIN))
            continue;
        char buffer[256];
        const ssize_t n = read(m_pty.phone, buffer, sizeof buffer);
        // The short pause keeps the loop from spinning while the line has no other end.
        if (n <= 0) {
            // Nobody holds the line now; wait for the next tool, or the stop.
            if (!WaitFor(-1, 0, m_stop, 10))
                return;
            continue;
        }
        for (ssize_t i = 0; i < n; ++i) {
            const auto byte = static_cast<std::uint8_t>(buffer[i]);
            ++received;
            if (m_hostility == SerialHostility::Garbage) {
                Send(flood.substr(0, 1));
                continue;
            }
            // The remaining kinds read and drop what comes; Flood has already sent its bytes
            // above.
            if (m_hostility != SerialHostility::ShortBlocks &&
                m_hostility != SerialHostility::HangUpMidTransfer)
                continue;
            // The hand-shake is 8 bytes: 0x00 before a write, 0xFF before a read.
            if (received <= kAckRun) {
                reading = byte == 0xFF;
                if (received == kAckRun)
                    Send(ackRun);
                continue;
            }
            const std::size_t blockBytes = reading ? 1 : 1 + kAckRun; // 0x08 and the data
            // A written block is 9 bytes, so the first is complete at byte 17: (17 - 8) % 9 is 0.
            // When reading, each byte is a request of its own.
            if ((received - kAckRun) % blockBytes != 0)
                continue;
            // Two blocks are answered in full and the third closes the line.
            if (m_hostility == SerialHostility::HangUpMidTransfer && ++blocks > 2) {
                close(m_pty.phone);
                m_pty.phone = -1;
                WaitFor(-1, 0, m_stop, -1);
                return;
            }
            // Seven bytes are one short of the full answer. ShortBlocks leaves it there, while
            // HangUpMidTransfer adds the eighth below.
            Send(reading ? NoAcknowledgement(7) : ackRun.substr(1));
            if (m_hostility == SerialHostility::HangUpMidTransfer)
                Send(reading ? NoAcknowledgement(1) : "\x55");
        }
    }
}
