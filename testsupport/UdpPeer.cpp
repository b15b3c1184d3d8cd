/*
 * Wraps one IPv4 datagram socket: the constructor binds it and learns its port, after which the
 * test receives and sends through it. Callers see addresses and ports in host byte order, and the
 * conversion happens around the socket calls. If construction fails, m_socket is -1, and then
 * Receive returns nothing and SendTo false.
 */
#include "testsupport/UdpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

UdpPeer::UdpPeer(const std::string& address, std::uint16_t port) {
    in_addr parsed{};
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1)
        return;
    m_socket = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(port);
    own.sin_addr = parsed;
    socklen_t length = sizeof own;
    // getsockname overwrites own, so that sin_port holds the port the kernel chose when 0 was
    // asked for.
    if (m_socket < 0 || bind(m_socket, reinterpret_cast<sockaddr*>(&own), sizeof own) != 0 ||
        getsockname(m_socket, reinterpret_cast<sockaddr*>(&own), &length) != 0) {
        if (m_socket >= 0)
            close(m_socket);
        m_socket = -1;
        return;
    }
    m_address = ntohl(parsed.s_addr);
    m_port = ntohs(own.sin_port);
}

UdpPeer::~UdpPeer() {
    if (m_socket >= 0)
        close(m_socket);
}

std::optional<UdpDatagram> UdpPeer::Receive(int timeoutMs) {
    pollfd wait{m_socket, POLLIN, 0};
    if (m_socket < 0 || poll(&wait, 1, timeoutMs) != 1)
        return std::nullopt;
    UdpDatagram datagram;
    // Larger than the biggest UDP payload over IPv4 (65507 bytes), so nothing is cut off. An empty
    // datagram comes back as an empty vector, not as nullopt.
    datagram.bytes.resize(65536);
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = recvfrom(m_socket, datagram.bytes.data(), datagram.bytes.size(), 0,
                               reinterpret_cast<sockaddr*>(&from), &length);
    if (n < 0)
        return std::nullopt;
    datagram.bytes.resize(static_cast<std::size_t>(n));
    datagram.sender = ntohl(from.sin_addr.s_addr);
    datagram.port = ntohs(from.sin_port);
    return datagram;
}

// The wait starts anew after each datagram: with quietMs 100, one every 50 ms keeps the loop
// going.
std::vector<UdpDatagram> UdpPeer::ReceiveUntilQuiet(int quietMs) {
    std::vector<UdpDatagram> all;
    while (std::optional<UdpDatagram> next = Receive(quietMs))
        all.push_back(std::move(*next));
    return all;
}

bool UdpPeer::SendTo(std::uint32_t address, std::uint16_t port,
                     const std::vector<std::uint8_t>& bytes) {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(address);
    return m_socket >= 0 &&
           sendto(m_socket, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to),
                  sizeof to) == static_cast<ssize_t>(bytes.size());
}
