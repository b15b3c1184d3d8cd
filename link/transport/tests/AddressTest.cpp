/*
 * Checks how addresses are resolved, written as text and chosen for this computer. Addresses are
 * compared in network byte order, so the expected values are host-order hex passed through htonl.
 * Settings come from a MemoryProfile made in each test that needs one, while the interfaces are
 * the machine's real ones, so some expectations are built from what the machine reports.
 */
#include "link/transport/Address.h"

#include "platform/Profile.h"

#include <algorithm>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <ifaddrs.h>
#include <netdb.h>
#include <set>

TEST(Address, ResolveAndText) {
    EXPECT_EQ(ResolveAddress("192.168.1.1"), htonl(0xC0A80101));
    EXPECT_EQ(AddressText(htonl(0xC0A80101)), "192.168.1.1");
    // The top-level name .invalid is reserved and never resolves.
    EXPECT_EQ(ResolveAddress("no-such-host.invalid"), kNoAddress);
}

TEST(Address, ResolvesHostNames) {
    // A bare system (a container without /etc/hosts) may know no names at all.
    addrinfo hints{};
    hints.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo("localhost", nullptr, &hints, &found) != 0)
        GTEST_SKIP() << "this system resolves no host names";
    // getaddrinfo hands out a list only on success, so the skip above has nothing to free.
    freeaddrinfo(found);
    EXPECT_EQ(ResolveAddress("localhost"), htonl(0x7F000001));
}

TEST(Address, LocalAddressPinnedByTheProfile) {
    MemoryProfile profile;
    profile.WriteProfileString("Peer", "LocalAddress", "10.1.2.3");
    EXPECT_EQ(LocalAddress(profile), htonl(0x0A010203));
}

TEST(Address, LocalAddressOfAPhoneOnThisComputerIsLoopback) {
    MemoryProfile profile;
    profile.WriteProfileInt("Peer", "IPAddress", 0x7F000002); // 127.0.0.2
    EXPECT_EQ(LocalAddress(profile), htonl(0x7F000001));
}

TEST(Address, LocalAddressOfARemotePhoneIsAnInterfaceAddress) {
    std::set<std::uint32_t> own;
    ifaddrs* list = nullptr;
    ASSERT_EQ(getifaddrs(&list), 0);
    for (ifaddrs* entry = list; entry; entry = entry->ifa_next)
        if (entry->ifa_addr && entry->ifa_addr->sa_family == AF_INET) {
            const auto address = reinterpret_cast<sockaddr_in*>(entry->ifa_addr)->sin_addr.s_addr;
            if ((ntohl(address) >> 24) != 127)
                own.insert(address);
        }
    freeifaddrs(list);
    if (own.empty())
        GTEST_SKIP() << "this computer has no IPv4 interface besides loopback";
    MemoryProfile profile; // the phone at 192.168.1.1
    EXPECT_TRUE(own.count(LocalAddress(profile))) << AddressText(LocalAddress(profile));
}

TEST(Address, ComputerAddressesKnowEveryInterfaceAndThePin) {
    MemoryProfile profile;
    const LocalAddresses all = ComputerAddresses(profile);
    EXPECT_EQ(all.pinned, kNoAddress);
    for (const InterfaceAddress& entry : InterfaceAddresses()) {
        EXPECT_NE(std::find(all.own.begin(), all.own.end(), entry.address), all.own.end());
        const bool listed = std::any_of(all.interfaces.begin(), all.interfaces.end(),
                                        [&](const auto& i) { return i.address == entry.address; });
        // An interface that is down still counts as an own address above, but must not be listed
        // here.
        EXPECT_EQ(listed, entry.up) << AddressText(entry.address);
    }

    // Pinned to loopback: only the loopback interface carries groups and broadcasts.
    profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
    const LocalAddresses loopback = ComputerAddresses(profile);
    EXPECT_EQ(loopback.pinned, htonl(0x7F000001));
    ASSERT_EQ(loopback.interfaces.size(), 1u);
    EXPECT_TRUE(loopback.interfaces[0].loopback);
    // CUdpSocket passes over entries with index 0 when it picks its sending interfaces.
    EXPECT_NE(loopback.interfaces[0].index, 0u);

    // A pinned address no interface has is still this computer's own, and nothing carries it.
    profile.WriteProfileString("Peer", "LocalAddress", "203.0.113.77");
    const LocalAddresses elsewhere = ComputerAddresses(profile);
    EXPECT_TRUE(elsewhere.interfaces.empty());
    // 0xCB00714D is 203.0.113.77. CUdpSocket drops datagrams whose sender is in this list.
    EXPECT_NE(std::find(elsewhere.own.begin(), elsewhere.own.end(), htonl(0xCB00714D)),
              elsewhere.own.end());
}
