/*
 * Sends a steady stream of numbered, RTP-like datagrams from its own thread. Start binds the
 * socket to the phone's address and connects it to the receiver, so Run can use plain send. Run
 * waits for each due time by polling the stop descriptor, which makes one call both timer and
 * exit. The descriptor has to become readable before the object goes, because the destructor joins
 * the thread.
 */
#include "tools/phonesim/RtpSender.h"

#include "tools/phonesim/SimLog.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

std::vector<std::uint8_t> RtpDatagram(std::uint16_t sequence, int payload) {
    // Counts payload bytes: sequence 3 with 160 bytes gives 480, sent as 00 00 01 E0. It starts
    // again at 0 together with the sequence number.
    const std::uint32_t stamp =
        static_cast<std::uint32_t>(sequence) * static_cast<std::uint32_t>(payload);
    std::vector<std::uint8_t> datagram = {0x80,
                                          0x00,
                                          static_cast<std::uint8_t>(sequence >> 8),
                                          static_cast<std::uint8_t>(sequence),
                                          static_cast<std::uint8_t>(stamp >> 24),
                                          static_cast<std::uint8_t>(stamp >> 16),
                                          static_cast<std::uint8_t>(stamp >> 8),
                                          static_cast<std::uint8_t>(stamp),
                                          0x5A,
                                          0xC3,
                                          0x00,
                                          0x01};
    // The cast keeps the low eight bits: for sequence 40 the first byte is 280 - 256 = 24.
    for (int i = 0; i < payload; ++i)
        datagram.push_back(static_cast<std::uint8_t>(7 * sequence + i));
    return datagram;
}

RtpSender::RtpSender(RtpOptions options, int stopFd)
    : m_options(std::move(options)), m_stopFd(stopFd) {}

RtpSender::~RtpSender() {
    if (m_thread.joinable())
        m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
}

bool RtpSender::Start(const std::string& address, std::string& error) {
    sockaddr_in own{};
    own.sin_family = AF_INET;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(m_options.port));
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // The chain stops at the first step that fails, so connect is reached only with a bound
    // socket. The port in own stays 0, which lets the system choose the source port.
    if (inet_pton(AF_INET, address.c_str(), &own.sin_addr) != 1 ||
        inet_pton(AF_INET, m_options.to.c_str(), &to.sin_addr) != 1 || m_socket < 0 ||
        bind(m_socket, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 ||
        connect(m_socket, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
        error = "rtp to " + m_options.to + ": " + std::strerror(errno);
        return false;
    }
    m_thread = std::thread(&RtpSender::Run, this);
    return true;
}

void RtpSender::Run() {
    long long due = NowMs();
    // Wraps from 65535 to 0 and goes on; only the poll below ends the loop.
    for (std::uint16_t sequence = 0;; ++sequence) {
        const std::vector<std::uint8_t> datagram = RtpDatagram(sequence, m_options.payload);
        // Nobody listening yet is no reason to stop.
        send(m_socket, datagram.data(), datagram.size(), 0);
        // Due times are added up rather than counted from now, so the time spent sending does not
        // add to the interval: after 3 ms of work a 20 ms interval waits 17. A late sender waits 0
        // and catches up.
        due += m_options.intervalMs;
        pollfd stop{m_stopFd, POLLIN, 0};
        const long long wait = due - NowMs();
        if (poll(&stop, 1, static_cast<int>(wait > 0 ? wait : 0)) != 0)
            return;
    }
}
