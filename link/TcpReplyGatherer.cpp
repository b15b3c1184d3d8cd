/*
 * Keeps two separate counts, what the current reply still lacks and what has been stored. Begin
 * comes first, then Requested before the pieces of each reply.
 */
#include "link/TcpReplyGatherer.h"

#include "platform/Trace.h"

#include <algorithm>
#include <cstring>

void CTcpReplyGatherer::Begin(std::uint8_t* destination, std::size_t count) {
    m_destination = destination;
    m_count = count;
    m_total = 0;
    m_missing = 0;
    m_request = 0;
    m_active = true;
}

void CTcpReplyGatherer::Requested(std::uint64_t request) {
    m_request = request;
    m_missing = kTcpReplySize;
}

bool CTcpReplyGatherer::Feed(std::span<const std::uint8_t> piece, std::uint64_t sentBefore) {
    // A piece read before the last request went out answers nothing that is still asked.
    const std::size_t taken = sentBefore < m_request ? 0 : std::min(piece.size(), m_missing);
    // Bytes of a reply that no longer fit still count toward completing it.
    const std::size_t stored = std::min(taken, m_count - m_total);
    if (stored)
        std::memcpy(m_destination + m_total, piece.data(), stored);
    m_total += stored;
    m_missing -= taken;
    if (taken < piece.size())
        TraceLine("tcp read: %zu bytes received while no reply was expected dropped\n",
                  piece.size() - taken);
    // Without the test of taken, a stray piece after a complete reply would pass for another one.
    return taken > 0 && m_missing == 0;
}
