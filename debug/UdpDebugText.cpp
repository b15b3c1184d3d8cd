#include "debug/UdpDebugText.h"

#include "debug/DebugDecoder.h"
#include "link/transport/Address.h"

#include <algorithm>
#include <string_view>

std::string CUdpDebugText::Take(std::uint32_t sender, std::span<const std::uint8_t> datagram) {
    std::string text;
    Append(sender, datagram, text);
    return text;
}

void CUdpDebugText::Append(std::uint32_t sender, std::span<const std::uint8_t> datagram,
                           std::string& text) {
    if (m_ipOnly && sender != m_peerAddress)
        return;
    // The sender's prefix is made once for as long as the same phone sends.
    if (!m_ipOnly && (m_prefix.empty() || sender != m_prefixSender)) {
        m_prefix = AddressText(sender) + ": ";
        m_prefixSender = sender;
    }
    text.reserve(text.size() + datagram.size() + m_prefix.size() + 16);
    const auto* const end = datagram.data() + datagram.size();
    for (const auto* piece = datagram.data(); piece < end;) {
        const auto* const nul = std::find(piece, end, std::uint8_t{0});
        const std::string_view chars(reinterpret_cast<const char*>(piece),
                                     static_cast<std::size_t>(nul - piece));
        if (m_lastPieceLength <= kContinuedPieceLength)
            text += m_prefix;
        AppendDecodedDebugText(chars, text);
        m_lastPieceLength = chars.size() + 1;
        piece = nul + 1;
    }
}
