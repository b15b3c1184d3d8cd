// Address text and lookup. Addresses are IPv4, 32-bit, in network byte order.
#pragma once

#include <cstdint>
#include <string>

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
