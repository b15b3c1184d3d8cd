// What one debug datagram adds to the log. A datagram is a series of NUL-terminated pieces
// of text (the last one may lack its NUL); each piece is decoded (DecodeDebugText) and,
// unless IP-only is set, follows the sender's address and ": ". A piece of 439 characters
// or more is one the phone had to cut: the piece after it, in this datagram or the next,
// continues it and gets no prefix. No line breaks are added; the pieces carry their own.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Pieces of this many characters and more go on in the next piece.
inline constexpr std::size_t kContinuedPieceLength = 439;

class CUdpDebugText {
public:
    // peerAddress: the phone, in network byte order; with ipOnly only its datagrams count.
    CUdpDebugText(bool ipOnly, std::uint32_t peerAddress)
        : m_ipOnly(ipOnly), m_peerAddress(peerAddress) {}

    // The log text of one datagram from sender (network byte order); empty when IP-only
    // drops it. The continuation state carries over to the next datagram.
    std::string Take(std::uint32_t sender, std::span<const std::uint8_t> datagram);
    // As Take, adding the text to the end of out.
    void Append(std::uint32_t sender, std::span<const std::uint8_t> datagram, std::string& out);

private:
    bool m_ipOnly;
    std::uint32_t m_peerAddress;
    std::size_t m_lastPieceLength = 0; // length plus one of the last piece shown; 0 at first
    std::string m_prefix;              // the address and ": " of m_prefixSender
    std::uint32_t m_prefixSender = 0;
};
