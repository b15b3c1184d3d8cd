// Address text and lookup. Addresses are IPv4, 32-bit, in network byte order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class IProfile;

inline constexpr std::uint32_t kNoAddress = 0xFFFFFFFFu;

// The dotted form if text is one, else the first address a host-name lookup gives, else
// kNoAddress.
std::uint32_t ResolveAddress(const std::string& text);
// "192.168.1.1".
std::string AddressText(std::uint32_t address);

// This computer's own address as the phone sees it: the profile value "Peer"/"LocalAddress"
// (dotted text) when it is set; else the address of the interface that routes to the phone
// ("Peer"/"IPAddress"); else the first IPv4 address of an interface that is not loopback;
// else the first address of the host name. (The host name alone would give a loopback
// address on systems that map it to 127.0.1.1.)
std::uint32_t LocalAddress(const IProfile& profile);

// The profile's "Peer"/"LocalAddress" when it holds a dotted address, else kNoAddress.
std::uint32_t PinnedLocalAddress(const IProfile& profile);

// One IPv4 address of one of this computer's network interfaces.
struct InterfaceAddress {
    std::uint32_t address = 0; // network byte order
    unsigned index = 0;        // the interface's index
    bool up = false;
    bool loopback = false;
    bool multicast = false; // multicast-capable
    bool broadcast = false; // broadcast-capable
};

// Every IPv4 address of every interface, in the order the system lists them.
std::vector<InterfaceAddress> InterfaceAddresses();

// What a datagram socket needs to know of this computer. A computer has one address per
// interface, so a socket takes all of them as its own, and group or broadcast datagrams go
// out on each interface unless one address is pinned.
struct LocalAddresses {
    std::uint32_t pinned = kNoAddress;        // bind, join and send only here
    std::vector<std::uint32_t> own;           // datagrams from these are this computer's own
    std::vector<InterfaceAddress> interfaces; // the interfaces that are up (or the pinned one)
};

// The computer's addresses, narrowed to "Peer"/"LocalAddress" when the profile pins one.
LocalAddresses ComputerAddresses(const IProfile& profile);
