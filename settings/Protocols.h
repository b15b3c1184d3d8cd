// The protocol types of the phone's settings (record byte 258) and their names in settings
// text files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string_view>

inline constexpr std::uint8_t kProtocolH323 = 0;
inline constexpr std::uint8_t kProtocolSip = 1;
inline constexpr std::uint8_t kProtocolMgcp = 2;
inline constexpr std::uint8_t kProtocolNet2Phone = 3;
inline constexpr std::uint8_t kProtocolIax2 = 4;
inline constexpr std::uint8_t kProtocolWp = 5;
inline constexpr std::uint8_t kProtocolEpn = 6;
inline constexpr std::size_t kProtocolCount = 7;

// Per-protocol tables have one entry per protocol and a last one for any other value.
inline constexpr std::size_t kOtherProtocol = kProtocolCount;
inline constexpr std::size_t kProtocolSlots = kProtocolCount + 1;

constexpr std::size_t ProtocolSlot(std::uint8_t protocol) {
    return protocol < kProtocolCount ? protocol : kOtherProtocol;
}

// A set of protocol slots, bit i for slot i.
using ProtocolSet = std::uint8_t;
inline constexpr ProtocolSet kAnyProtocol = 0xFF;

constexpr ProtocolSet Under(std::initializer_list<std::uint8_t> protocols) {
    ProtocolSet set = 0;
    for (std::uint8_t protocol : protocols)
        set |= static_cast<ProtocolSet>(1u << ProtocolSlot(protocol));
    return set;
}

constexpr bool Includes(ProtocolSet set, std::uint8_t protocol) {
    return (set >> ProtocolSlot(protocol)) & 1u;
}

// "h323", "sip", "mgcp", "n2p", "iax2", "wp", "epn"; empty for any other value.
std::string_view ProtocolName(std::uint8_t protocol);
// The value of a protocol name, compared case-sensitively.
std::optional<std::uint8_t> ProtocolByName(std::string_view name);
