/*
 * Maps protocol numbers to names and back through one table indexed by the number, so 5 gives "wp"
 * and "wp" gives 5; reordering the names would change both directions.
 */
#include "settings/Protocols.h"

#include <array>

namespace {

constexpr std::array<std::string_view, kProtocolCount> kNames = {"h323", "sip", "mgcp", "n2p",
                                                                 "iax2", "wp",  "epn"};

} // namespace

std::string_view ProtocolName(std::uint8_t protocol) {
    return protocol < kNames.size() ? kNames[protocol] : std::string_view();
}

std::optional<std::uint8_t> ProtocolByName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name)
            return static_cast<std::uint8_t>(i);
    return std::nullopt;
}
