// A UDP endpoint of a test on a loopback address of its own: the phone's side of the audio
// test, or another sender, driven by the test itself.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct UdpDatagram {
    std::vector<std::uint8_t> bytes;
    std::uint32_t sender = 0; // host byte order
    std::uint16_t port = 0;
};

class UdpPeer {
public:
    // Binds address (dotted) on port, 0 for a free one.
    explicit UdpPeer(const std::string& address, std::uint16_t port = 0);
    ~UdpPeer();
    UdpPeer(const UdpPeer&) = delete;
    UdpPeer& operator=(const UdpPeer&) = delete;

    bool Bound() const { return m_socket >= 0; }
    std::uint32_t Address() const { return m_address; } // host byte order
    std::uint16_t Port() const { return m_port; }

    // The next datagram, waiting up to timeoutMs.
    std::optional<UdpDatagram> Receive(int timeoutMs = 3000);
    // Datagrams until none came for quietMs.
    std::vector<UdpDatagram> ReceiveUntilQuiet(int quietMs);
    bool SendTo(std::uint32_t address, std::uint16_t port, const std::vector<std::uint8_t>& bytes);

private:
    int m_socket = -1;
    std::uint32_t m_address = 0;
    std::uint16_t m_port = 0;
};

// 127.0.0.1, host byte order.
inline constexpr std::uint32_t kLoopback = 0x7F000001;
