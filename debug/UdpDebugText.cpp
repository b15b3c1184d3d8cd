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
    if (m_bIpOnly && sender != m_dwPeerAddress)
        return;
    // The sender's prefix is made once for as long as the same phone sends.
    if (!m_bIpOnly && (m_prefix.empty() || sender != m_dwPrefixSender)) {
        m_prefix = AddressText(sender) + ": ";
        m_dwPrefixSender = sender;
    }
    text.reserve(text.size() + datagram.size() + m_prefix.size() + 16);
    const auto* const end = datagram.data() + datagram.size();
    for (const auto* piece = datagram.data(); piece < end;) {
        const auto* const nul = std::find(piece, end, std::uint8_t{0});
        const std::string_view chars(reinterpret_cast<const char*>(piece),
                                     static_cast<std::size_t>(nul - piece));
        if (m_nLastPieceLength <= kContinuedPieceLength)
            text += m_prefix;
        AppendDecodedDebugText(chars, text);
        m_nLastPieceLength = chars.size() + 1;
        piece = nul + 1;
    }
}
