/*
 * Finds the IPv4 addresses this computer goes by, from the profile, the routing table, the
 * interface list and the host name. LocalAddress tries these sources in that order and stops at
 * the first usable one, while ComputerAddresses combines the pinned address with the full
 * interface list. Failures are not reported separately: a lookup that finds nothing gives
 * kNoAddress, or an empty list for the interfaces. Nothing is cached, so each call sees the
 * current state of the system.
 */
#include "link/transport/Address.h"

#include "platform/Profile.h"
#include "platform/ProfileValues.h"

#include <algorithm>
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr std::uint16_t kRouteProbePort = 8739; // any port does: nothing is sent

bool IsLoopback(std::uint32_t address) {
    return (ntohl(address) >> 24) == 127;
}

// The source address the routing table picks for packets to the phone. Connecting a
// datagram socket sends nothing.
std::uint32_t RouteSource(std::uint32_t phone) {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (probe < 0)
        return kNoAddress;
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(kRouteProbePort);
    peer.sin_addr.s_addr = phone;
    std::uint32_t source = kNoAddress;
    sockaddr_in own{};
    socklen_t length = sizeof own;
    if (connect(probe, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0 &&
        getsockname(probe, reinterpret_cast<sockaddr*>(&own), &length) == 0 &&
        own.sin_addr.s_addr != 0)
        source = own.sin_addr.s_addr;
    close(probe);
    return source;
}

std::uint32_t FirstInterfaceAddress() {
    // Takes the first match in system order, whether or not that interface is up.
    for (const InterfaceAddress& entry : InterfaceAddresses())
        if (!IsLoopback(entry.address))
            return entry.address;
    return kNoAddress;
}

std::uint32_t HostNameAddress() {
    // Zero-filled and offered one byte short, so the name is terminated even if gethostname cuts
    // it off.
    char name[128] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return kNoAddress;
    return ResolveAddress(name);
}

} // namespace

std::uint32_t ResolveAddress(const std::string& text) {
    in_addr parsed{};
    // Trying the dotted form first spares a name lookup, which can block on the network.
    if (inet_pton(AF_INET, text.c_str(), &parsed) == 1)
        return parsed.s_addr;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(text.c_str(), nullptr, &hints, &found) != 0 || !found)
        return kNoAddress;
    // The cast holds because the hints restrict the results to AF_INET. The address is copied out
    // before the list is freed.
    const std::uint32_t address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return address;
}

std::string AddressText(std::uint32_t address) {
    in_addr value{};
    value.s_addr = address;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &value, text, sizeof text);
    return text;
}

std::uint32_t PinnedLocalAddress(const IProfile& profile) {
    const std::string pinned = profile.GetProfileString("Peer", "LocalAddress", "");
    in_addr parsed{};
    // Only dotted text counts here; a host name in the profile is treated as if nothing were
    // pinned.
    if (!pinned.empty() && inet_pton(AF_INET, pinned.c_str(), &parsed) == 1)
        return parsed.s_addr;
    return kNoAddress;
}

std::uint32_t LocalAddress(const IProfile& profile) {
    const std::uint32_t pinned = PinnedLocalAddress(profile);
    if (pinned != kNoAddress)
        return pinned;
    const std::uint32_t phone = GetPhoneAddress(profile);
    // A phone on this computer (a simulator) is reached from a loopback address, which is
    // then the right answer; a phone elsewhere must not see a loopback address.
    const std::uint32_t routed = RouteSource(htonl(phone));
    if (routed != kNoAddress && (IsLoopback(htonl(phone)) || !IsLoopback(routed)))
        return routed;
    const std::uint32_t interface = FirstInterfaceAddress();
    if (interface != kNoAddress)
        return interface;
    return HostNameAddress();
}

std::vector<InterfaceAddress> InterfaceAddresses() {
    std::vector<InterfaceAddress> found;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
        return found;
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface without an address is listed with a null ifa_addr, and other families such
        // as IPv6 have their own entries. An interface with two IPv4 addresses gives two results
        // with the same index.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET)
            continue;
        InterfaceAddress address;
        address.address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
        address.index = if_nametoindex(entry->ifa_name);
        address.up = entry->ifa_flags & IFF_UP;
        address.loopback = entry->ifa_flags & IFF_LOOPBACK;
        address.multicast = entry->ifa_flags & IFF_MULTICAST;
        address.broadcast = entry->ifa_flags & IFF_BROADCAST;
        found.push_back(address);
    }
    freeifaddrs(list);
    return found;
}

LocalAddresses ComputerAddresses(const IProfile& profile) {
    LocalAddresses local;
    local.pinned = PinnedLocalAddress(profile);
    for (const InterfaceAddress& entry : InterfaceAddresses()) {
        local.own.push_back(entry.address);
        // A pinned address is taken even if its interface is down; without one, each interface
        // that is up takes part.
        const bool wanted = local.pinned != kNoAddress ? entry.address == local.pinned : entry.up;
        if (wanted)
            local.interfaces.push_back(entry);
    }
    // A pinned address that no interface carries is still recognised as this computer's own, but
    // interfaces then stays empty.
    if (local.pinned != kNoAddress &&
        std::find(local.own.begin(), local.own.end(), local.pinned) == local.own.end())
        local.own.push_back(local.pinned);
    return local;
}
