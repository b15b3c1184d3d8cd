// Read mode of the TCP link: the phone's 128-byte replies gathered into the requester's
// destination. TCP is a byte stream, so one reply may come in several pieces (100 + 28);
// each reply is the first 128 bytes received after its request went out. Bytes received
// while no reply is expected (beyond the 128 of a reply, or before the request went out)
// are dropped with one trace line per piece, so they can neither shift the replies that
// follow nor fill the destination on their own. Nothing is stored past the destination's
// count. Plain state, fed by a read transfer (CTcpTransfer, or a test) one piece at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

inline constexpr std::size_t kTcpReplySize = 128;

class CTcpReplyGatherer {
public:
    // Starts a read into destination (count bytes); no reply is expected until Requested.
    void Begin(std::uint8_t* destination, std::size_t count);
    void End() { m_active = false; }
    bool Active() const { return m_active; }

    // The transfer's read request number request (its requests counted from 1) went out:
    // the next 128 bytes received after it are its reply.
    void Requested(std::uint64_t request);
    // A piece received once sentBefore of the transfer's requests had gone out. True when it
    // completes the reply of the last request.
    bool Feed(std::span<const std::uint8_t> piece, std::uint64_t sentBefore);

    std::size_t Stored() const { return m_total; }

private:
    std::uint8_t* m_destination = nullptr;
    std::size_t m_count = 0;
    std::size_t m_total = 0;   // bytes stored
    std::size_t m_missing = 0; // bytes the last request's reply still lacks
    std::uint64_t m_request = 0;
    bool m_active = false;
};
