/*
 * Plays the phone's side of the loader connection on one background thread. Start binds the
 * socket, learns the port and then launches Run, which takes connections one after another and
 * hands each to Serve. Serve cuts the byte stream into blocks and short requests, counts them for
 * the fault switches and replies through Acknowledge and Answer. A command byte makes it call
 * EnterBusy; Run calls LeaveBusy when the time is up. Run and Serve also poll m_stopFd without
 * reading it, so it stays readable once set.
 */
#include "tools/phonesim/TcpLoader.h"

#include "tools/phonesim/SimLog.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr std::size_t kBlock = 128;
constexpr std::size_t kSplitAt = 100;

// send may take only part of the bytes, so the loop moves on by what was taken. MSG_NOSIGNAL turns
// a closed connection into a false return instead of a SIGPIPE.
bool SendAll(int connection, const std::uint8_t* bytes, std::size_t n) {
    while (n > 0) {
        const ssize_t sent = send(connection, bytes, n, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent <= 0)
            return false;
        bytes += sent;
        n -= static_cast<std::size_t>(sent);
    }
    return true;
}

void Pause(int ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

} // namespace

TcpLoader::TcpLoader(PhoneState& state, TcpFaults faults, int stopFd)
    : m_state(state), m_faults(faults), m_stopFd(stopFd) {}

// The thread uses both sockets, so it is joined before they are closed. Run returns once m_stopFd
// is readable, which has to happen for the join to end.
TcpLoader::~TcpLoader() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_filler >= 0)
        close(m_filler);
    if (m_listener >= 0)
        close(m_listener);
}

bool TcpLoader::Start(const std::string& address, int port, std::string& error) {
    in_addr parsed{};
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1) {
        error = "not an IPv4 address: " + address;
        return false;
    }
    m_address = parsed.s_addr;
    // Non-blocking, so that accept4 in Run and LeaveBusy returns at once when no connection is
    // waiting.
    m_listener = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const int on = 1;
    setsockopt(m_listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(static_cast<std::uint16_t>(port));
    own.sin_addr.s_addr = m_address;
    socklen_t length = sizeof own;
    // Backlog 0 holds one waiting connection: the filler of a busy phone fills it.
    if (bind(m_listener, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 ||
        (!m_faults.refuse && listen(m_listener, 0) != 0) ||
        getsockname(m_listener, reinterpret_cast<sockaddr*>(&own), &length) != 0) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " +
                std::strerror(errno);
        return false;
    }
    // getsockname has put the real port in own, which matters when port was 0. EnterBusy connects
    // to m_port, so this comes first.
    m_port = ntohs(own.sin_port);
    if (m_faults.silent && !EnterBusy()) {
        error = "cannot fill the accept queue";
        return false;
    }
    if (m_faults.silent)
        m_busyUntil = -1;
    m_thread = std::thread(&TcpLoader::Run, this);
    return true;
}

bool TcpLoader::WaitStop(int timeoutMs) {
    pollfd stop{m_stopFd, POLLIN, 0};
    return poll(&stop, 1, timeoutMs) > 0;
}

void TcpLoader::Run() {
    if (m_faults.refuse) {
        WaitStop(-1);
        return;
    }
    for (;;) {
        if (m_filler >= 0) {
            if (m_busyUntil < 0) {
                WaitStop(-1);
                return;
            }
            // The time runs from the command byte, not from the end of the connection: with busyMs
            // 8000 and a connection that lasts 3000 ms more, 5000 ms are left. A negative rest
            // becomes 0, because poll would take it as no limit.
            const long long left = m_busyUntil - NowMs();
            if (WaitStop(left > 0 ? static_cast<int>(left) : 0))
                return;
            LeaveBusy();
            continue;
        }
        pollfd waits[2] = {{m_listener, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        if (poll(waits, 2, -1) < 0 && errno != EINTR)
            return;
        if (waits[1].revents)
            return;
        const int connection = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        // Sends small answers at once instead of letting the kernel hold them back to join them
        // with later ones.
        const int on = 1;
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        SimLog("tcp: connected");
        Serve(connection);
        close(connection);
        SimLog("tcp: closed");
    }
}

namespace {

// A request that is not a data block: a command byte, or "sh" / "dh".
bool IsShortRequest(const std::vector<std::uint8_t>& bytes) {
    return bytes.size() == 1 ||
           (bytes.size() == 2 && bytes[1] == 'h' && (bytes[0] == 's' || bytes[0] == 'd'));
}

// How long a short tail behind a block may wait for the rest of a block.
constexpr int kTailWaitMs = 20;

} // namespace

void TcpLoader::Serve(int connection) {
    // image holds the blocks taken since the last command byte, pending the bytes not yet
    // recognised as a unit.
    std::vector<std::uint8_t> image, pending;
    std::size_t settingsOffset = 0, sdramOffset = 0;
    int answered = 0;
    bool commandSeen = false;
    bool open = true;

    // Every block, command byte and read request is one unit; the fault switches count them.
    auto takeUnit = [&]() {
        // closeAfter is tested first and wins when both limits are reached. With closeAfter 2, the
        // third unit closes the connection without an answer; with stopAfter 2, the third and
        // later ones are dropped while the connection stays open.
        if (m_faults.closeAfter >= 0 && answered >= m_faults.closeAfter) {
            SimLog("tcp: closing the connection after %d answers", answered);
            open = false;
            return false;
        }
        if (m_faults.stopAfter >= 0 && answered >= m_faults.stopAfter)
            return false;
        ++answered;
        return true;
    };
    auto shortRequest = [&](const std::vector<std::uint8_t>& request) {
        if (!takeUnit())
            return;
        if (request.size() == 1) {
            const int command = request[0];
            commandSeen = true;
            const std::string file = m_state.KeepUpload(command, image);
            SimLog("tcp: command 0x%02X, kept %zu bytes in %s", command, image.size(),
                   file.c_str());
            image.clear();
            // The queue is filled before the acknowledgement goes out, so a tool that reconnects
            // as soon as it has its answer already meets a busy phone. A second command on this
            // connection only moves the deadline.
            if (m_faults.busyMs > 0 && EnterBusy())
                m_busyUntil = NowMs() + m_faults.busyMs;
            Acknowledge(connection);
            return;
        }
        const bool settings = request[0] == 's';
        const std::size_t size = static_cast<std::size_t>(m_faults.replySize);
        // Each area has its own offset: with replySize 128, successive "sh" requests read at 0,
        // 128 and 256, whatever "dh" requests come between.
        std::size_t& offset = settings ? settingsOffset : sdramOffset;
        const std::vector<std::uint8_t> reply =
            settings ? m_state.ReadSettings(offset, size) : m_state.ReadSdram(offset, size);
        offset += size;
        Answer(connection, reply.data(), reply.size());
    };

    // The tool sends one request and waits for its answer, so a request normally arrives
    // alone. One that follows a block in the same piece (a tool that took an extra
    // acknowledgement for the block's answer) is known by the pause after it.
    std::uint8_t buffer[4096];
    while (open) {
        const bool tail = IsShortRequest(pending);
        pollfd waits[2] = {{connection, POLLIN, 0}, {m_stopFd, POLLIN, 0}};
        const int ready = poll(waits, 2, tail ? kTailWaitMs : -1);
        if (ready < 0 && errno != EINTR)
            break;
        if (waits[1].revents)
            return;
        // Only a short tail sets a time limit, so a timeout means that pending is a whole request.
        if (ready == 0) {
            shortRequest(pending);
            pending.clear();
            continue;
        }
        const ssize_t n = recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0)
            break;
        const std::vector<std::uint8_t> piece(buffer, buffer + n);
        if (pending.empty() && IsShortRequest(piece)) {
            shortRequest(piece);
            continue;
        }
        pending.insert(pending.end(), piece.begin(), piece.end());
        // 300 bytes give two blocks and leave 44 in pending. A block that takeUnit turns down is
        // erased as well, but neither stored nor acknowledged.
        while (open && pending.size() >= kBlock) {
            if (takeUnit()) {
                image.insert(image.end(), pending.begin(), pending.begin() + kBlock);
                Acknowledge(connection);
            }
            pending.erase(pending.begin(), pending.begin() + kBlock);
        }
    }
    // A command byte the tool sent just before it closed still counts.
    if (open && pending.size() == 1)
        shortRequest(pending);
    if (!commandSeen && !image.empty()) {
        m_state.LoadSdram(image);
        SimLog("tcp: memory load of %zu bytes", image.size());
    }
}

bool TcpLoader::Answer(int connection, const std::uint8_t* bytes, std::size_t n) {
    // The pause lets the first piece leave on its own. A reply of 100 bytes or fewer is sent
    // whole.
    if (m_faults.splitReplies && n > kSplitAt) {
        if (!SendAll(connection, bytes, kSplitAt))
            return false;
        Pause(5);
        return SendAll(connection, bytes + kSplitAt, n - kSplitAt);
    }
    return SendAll(connection, bytes, n);
}

bool TcpLoader::Acknowledge(int connection) {
    // ackSize must be at least 1, as ack[0] is always written. The bytes after it count up and
    // wrap, so ack[255] is 255 and ack[256] is 0.
    std::vector<std::uint8_t> ack(static_cast<std::size_t>(m_faults.ackSize));
    ack[0] = 0xFF;
    for (std::size_t i = 1; i < ack.size(); ++i)
        ack[i] = static_cast<std::uint8_t>(i);
    if (!SendAll(connection, ack.data(), ack.size()))
        return false;
    if (!m_faults.extraAcks)
        return true;
    Pause(2);
    const std::uint8_t extra = 0xFF;
    return SendAll(connection, &extra, 1);
}

bool TcpLoader::EnterBusy() {
    if (m_filler >= 0)
        return true;
    // The loader connects to itself. The kernel completes the connection without accept4, so it
    // sits in the queue until LeaveBusy takes it out. EINPROGRESS is the normal result of a
    // non-blocking connect; the poll below gives it at most a second.
    m_filler = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(static_cast<std::uint16_t>(m_port));
    own.sin_addr.s_addr = m_address;
    if (connect(m_filler, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 &&
        errno != EINPROGRESS) {
        close(m_filler);
        m_filler = -1;
        return false;
    }
    pollfd connected{m_filler, POLLOUT, 0};
    poll(&connected, 1, 1000);
    SimLog("tcp: busy");
    return true;
}

void TcpLoader::LeaveBusy() {
    close(m_filler);
    m_filler = -1;
    // The one connection waiting in the accept queue is the filler's other end.
    const int queued = accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    // Left in the queue, this end would be taken by Run as a tool's connection.
    if (queued >= 0)
        close(queued);
    SimLog("tcp: ready");
}
