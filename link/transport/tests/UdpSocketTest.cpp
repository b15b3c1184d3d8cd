#include "link/transport/UdpSocket.h"

#include "link/transport/UdpErrorTexts.h"
#include "platform/Profile.h"
#include "platform/Trace.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/MessageCollector.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <gtest/gtest.h>
#include <net/if.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

// The 127.x addresses are kept in network byte order, as sockaddr_in needs them, while kGroup is
// in host order, as Enter takes its remote address. Hence ntohl(kPhone) in calls to Enter and
// htonl(kGroup) in socket calls.
const std::uint32_t kTool = htonl(0x7F000001);   // 127.0.0.1: this computer
const std::uint32_t kPhone = htonl(0x7F000002);  // 127.0.0.2: a phone
const std::uint32_t kPhone3 = htonl(0x7F000003); // 127.0.0.3
constexpr std::uint32_t kGroup = 0xE0010205;     // 224.1.2.5, host byte order
constexpr std::size_t kReceiveSize = 1400;

// This computer as the tests see it: pinned to 127.0.0.1, so groups and broadcasts use the
// loopback interface and datagrams from 127.0.0.1 are its own.
LocalAddresses LoopbackComputer() {
    MemoryProfile profile;
    profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
    return ComputerAddresses(profile);
}

// Both addresses are in network byte order. Only Peer::Receive fills in destination and ttl; from
// NextDatagram they stay 0 and -1.
struct Received {
    std::string bytes;
    std::uint32_t from = 0;
    std::uint32_t destination = 0;
    int ttl = -1;
};

// The other side of the socket under test: a plain datagram socket.
class Peer {
public:
    // Port 0 lets the system choose one, which is enough for a peer that only sends.
    Peer(std::uint32_t address, std::uint16_t port) {
        const int on = 1;
        // Has to come before bind: it lets this socket share its port with another one that allows
        // reuse too.
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        // Without this option the system refuses a send to a broadcast address such as
        // 127.255.255.255.
        setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
        // These two make the system attach the time to live and the destination address to each
        // datagram as control messages, which Receive reads.
        setsockopt(m_fd, IPPROTO_IP, IP_RECVTTL, &on, sizeof on);
        setsockopt(m_fd, IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_port = htons(port);
        own.sin_addr.s_addr = address;
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    }
    ~Peer() { close(m_fd); }
    Peer(const Peer&) = delete;
    Peer& operator=(const Peer&) = delete;

    void JoinOnLoopback(std::uint32_t group) {
        // The interface is named by its index, so the membership is on loopback whatever the
        // routing table would choose for the group.
        ip_mreqn join{{htonl(group)}, {kTool}, static_cast<int>(if_nametoindex("lo"))};
        ASSERT_EQ(setsockopt(m_fd, IPPROTO_IP, IP_ADD_MEMBERSHIP, &join, sizeof join), 0);
    }
    void SendToGroupOnLoopback(std::uint16_t port, const std::string& bytes) {
        // Picks the interface the datagram leaves by. The sender's address is still the one bound
        // in the constructor, so the receiver sees the phone.
        ip_mreqn via{{}, {}, static_cast<int>(if_nametoindex("lo"))};
        ASSERT_EQ(setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_IF, &via, sizeof via), 0);
        SendTo(htonl(kGroup), port, bytes);
    }
    void SendTo(std::uint32_t address, std::uint16_t port, const std::string& bytes) {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = address;
        // A failed ASSERT returns from this method only; the calling test runs on and is marked as
        // failed.
        ASSERT_EQ(sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to),
                         sizeof to),
                  static_cast<ssize_t>(bytes.size()))
            << std::strerror(errno);
    }
    // Returns nothing on a timeout or an error. An empty datagram is a result with empty bytes,
    // since recvmsg returning 0 is no failure on a datagram socket.
    std::optional<Received> Receive(int timeoutMs = 5000) {
        pollfd wait{m_fd, POLLIN, 0};
        if (poll(&wait, 1, timeoutMs) <= 0)
            return std::nullopt;
        Received got;
        char bytes[2048];
        // The CMSG macros read cmsghdr structures straight out of this buffer, so it must be
        // aligned for them.
        alignas(cmsghdr) unsigned char control[256];
        sockaddr_in from{};
        iovec piece{bytes, sizeof bytes};
        msghdr header{};
        header.msg_name = &from;
        header.msg_namelen = sizeof from;
        header.msg_iov = &piece;
        header.msg_iovlen = 1;
        header.msg_control = control;
        header.msg_controllen = sizeof control;
        const ssize_t n = recvmsg(m_fd, &header, 0);
        if (n < 0)
            return std::nullopt;
        got.bytes.assign(bytes, static_cast<std::size_t>(n));
        got.from = from.sin_addr.s_addr;
        for (cmsghdr* c = CMSG_FIRSTHDR(&header); c; c = CMSG_NXTHDR(&header, c)) {
            // The payload of a control message is copied out with memcpy because CMSG_DATA does
            // not promise alignment for its type.
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_TTL)
                std::memcpy(&got.ttl, CMSG_DATA(c), sizeof got.ttl);
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info{};
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                got.destination = info.ipi_addr.s_addr;
            }
        }
        return got;
    }

private:
    // Opened by the member initializer, so the descriptor exists before the constructor body sets
    // options on it.
    int m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
};

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// The next WM_UDP_DATA, its datagram checked for the spare zero byte behind it.
std::optional<Received> NextDatagram(MessageCollector& owner, int timeoutMs = 5000) {
    std::optional<ThreadMessage> next = owner.Next(timeoutMs);
    if (!next)
        return std::nullopt;
    EXPECT_EQ(next->message, WM_UDP_DATA);
    // size is the datagram's own length and data is one byte longer: "after" has size 5 and 6
    // bytes of data, with data[5] the spare zero.
    EXPECT_EQ(next->data.size(), next->size + 1);
    // EXPECT carries on after a mismatch, so this return keeps the lines below from indexing
    // outside data.
    if (next->data.size() != next->size + 1)
        return std::nullopt;
    EXPECT_EQ(next->data[next->size], 0) << "no spare byte after the datagram";
    Received got;
    got.bytes.assign(next->data.begin(), next->data.begin() + static_cast<long>(next->size));
    got.from = static_cast<std::uint32_t>(next->wParam);
    return got;
}

// Entering returns before the socket is bound; a datagram it sends shows that it is.
void WaitUntilBound(CUdpSocket& socket, Peer& peer) {
    ASSERT_TRUE(socket.Write(Bytes("bound?")));
    std::optional<Received> got = peer.Receive();
    ASSERT_TRUE(got.has_value()) << "the socket sent nothing";
    EXPECT_EQ(got->bytes, "bound?");
}

// A unicast socket of the tool at 127.0.0.1:port talking to a phone at 127.0.0.2:port.
struct UnicastPair {
    // The order of the members matters: phone binds to port, so port comes first, and socket comes
    // last so that it is destroyed first, while the owner it posts to still exists.
    std::uint16_t port = FreeUdpPort();
    MessageCollector owner;
    Peer phone{kPhone, port};
    CUdpSocket socket;

    explicit UnicastPair(const LocalAddresses& local = LoopbackComputer(),
                         std::size_t receiveSize = kReceiveSize) {
        EXPECT_TRUE(socket.Enter(&owner, WM_UDP_DATA, ntohl(kPhone), port, receiveSize, local));
        WaitUntilBound(socket, phone);
    }
};

} // namespace

TEST(UdpSocket, UnicastSendsToTheRemoteAddressAndPostsWhatArrives) {
    UnicastPair pair;
    ASSERT_TRUE(pair.socket.Write(Bytes("to the phone")));
    std::optional<Received> atPhone = pair.phone.Receive();
    ASSERT_TRUE(atPhone);
    EXPECT_EQ(atPhone->bytes, "to the phone");
    EXPECT_EQ(atPhone->from, kTool);

    pair.phone.SendTo(kTool, pair.port, "from the phone");
    std::optional<Received> atTool = NextDatagram(pair.owner);
    ASSERT_TRUE(atTool);
    EXPECT_EQ(atTool->bytes, "from the phone");
    EXPECT_EQ(atTool->from, kPhone);
    pair.socket.Leave();
    EXPECT_FALSE(pair.socket.Failed());
}

TEST(UdpSocket, ListenerPostsWhatArrivesAndSendsNothing) {
    const std::uint16_t port = FreeUdpPort();
    MessageCollector owner;
    CUdpSocket socket;
    ASSERT_TRUE(socket.Listen(&owner, WM_UDP_DATA, port, kReceiveSize, LoopbackComputer()));
    ASSERT_TRUE(socket.WaitUntilSetUp(5000));
    EXPECT_FALSE(socket.Write(Bytes("nowhere to go")));

    Peer phone(kPhone, 0);
    phone.SendTo(kTool, port, "to the listener");
    std::optional<Received> got = NextDatagram(owner);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->bytes, "to the listener");
    EXPECT_EQ(got->from, kPhone);
    EXPECT_EQ(socket.SentCount(), 0u);
}

TEST(UdpSocket, BroadcastReceivesOnEveryInterfaceAndSendsToTheBroadcastAddress) {
    const std::uint16_t port = FreeUdpPort();
    MessageCollector owner;
    CUdpSocket socket;
    Peer listener(INADDR_ANY, port); // shares the port, as a second program would
    ASSERT_TRUE(socket.Enter(&owner, WM_UDP_DATA, 0, port, kReceiveSize, LoopbackComputer()));
    WaitUntilBound(socket, listener);

    ASSERT_TRUE(socket.Write(Bytes("to everyone")));
    std::optional<Received> sent = listener.Receive();
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->bytes, "to everyone");
    EXPECT_EQ(sent->destination, INADDR_BROADCAST);
    EXPECT_EQ(sent->from, kTool);

    // Bound to every address: both a loopback broadcast and a datagram to one address arrive.
    Peer phone(kPhone, 0);
    phone.SendTo(htonl(0x7FFFFFFF), port, "loopback broadcast");
    phone.SendTo(kTool, port, "to one address");
    for (const char* expected : {"loopback broadcast", "to one address"}) {
        std::optional<Received> got = NextDatagram(owner);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->bytes, expected);
        EXPECT_EQ(got->from, kPhone);
    }
    // Its own broadcasts came back too, and were dropped.
    EXPECT_FALSE(owner.Next(200));
}

TEST(UdpSocket, MulticastJoinsTheGroupOnLoopbackWithTimeToLiveTen) {
    const std::uint16_t port = FreeUdpPort();
    MessageCollector owner;
    CUdpSocket socket;
    Peer member(INADDR_ANY, port);
    member.JoinOnLoopback(kGroup);
    ASSERT_TRUE(socket.Enter(&owner, WM_UDP_DATA, kGroup, port, kReceiveSize, LoopbackComputer()));
    WaitUntilBound(socket, member);

    ASSERT_TRUE(socket.Write(Bytes("Hello, world!")));
    std::optional<Received> probe = member.Receive();
    ASSERT_TRUE(probe);
    EXPECT_EQ(probe->bytes, "Hello, world!");
    EXPECT_EQ(probe->destination, htonl(kGroup));
    EXPECT_EQ(probe->ttl, kUdpMulticastTtl);
    EXPECT_EQ(probe->from, kTool);

    // A phone's datagram to the group arrives; the socket's own ones, looped back, did not.
    Peer phone(kPhone, 0);
    phone.SendToGroupOnLoopback(port, "to the group");
    std::optional<Received> got = NextDatagram(owner);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->bytes, "to the group");
    EXPECT_EQ(got->from, kPhone);
    EXPECT_FALSE(owner.Next(200));
}

TEST(UdpSocket, DatagramsFromAnyOwnAddressAreDropped) {
    LocalAddresses local = LoopbackComputer();
    local.own = {kTool, kPhone3}; // as if 127.0.0.3 were another interface of this computer
    UnicastPair pair(local);
    Peer other(kPhone3, 0);
    Peer self(kTool, 0);
    other.SendTo(kTool, pair.port, "from 127.0.0.3");
    self.SendTo(kTool, pair.port, "from 127.0.0.1");
    // Sent last on purpose: when it is the first to come out, the two before it were dropped and
    // are not merely late.
    pair.phone.SendTo(kTool, pair.port, "from 127.0.0.2");
    std::optional<Received> got = NextDatagram(pair.owner);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->bytes, "from 127.0.0.2");
    EXPECT_FALSE(pair.owner.Next(200));
}

TEST(UdpSocket, DatagramSizesAtTheEdgesOfTheReceiveSize) {
    // With a limit of 100, the 100-byte datagram is the largest that fits and 101 bytes is the
    // smallest that does not. The empty one is legal in UDP and must not be taken for the end of a
    // connection.
    constexpr std::size_t kSize = 100;
    UnicastPair pair(LoopbackComputer(), kSize);
    TraceCapture trace;
    const std::string exact(kSize, 'x');
    // Each one that arrives is posted whole, with its spare byte; the empty and the
    // oversized ones are dropped and reception goes on.
    pair.phone.SendTo(kTool, pair.port, "");
    pair.phone.SendTo(kTool, pair.port, exact);
    pair.phone.SendTo(kTool, pair.port, std::string(kSize + 1, 'y'));
    pair.phone.SendTo(kTool, pair.port, "after");
    for (const std::string& expected : {exact, std::string("after")}) {
        std::optional<Received> got = NextDatagram(pair.owner);
        ASSERT_TRUE(got);
        EXPECT_EQ(got->bytes, expected);
    }
    EXPECT_FALSE(pair.owner.Next(200));
    // The drop has been traced by now, since "after" was read behind it. The line must give the
    // full length, 101, and not the 100 bytes that were allowed.
    EXPECT_NE(
        trace.Text().find("Dropped a datagram of 101 bytes, longer than the receive size 100"),
        std::string::npos)
        << trace.Text();
    EXPECT_FALSE(pair.socket.Failed());
}

TEST(UdpSocket, WriteFollowedAtOnceByLeaveIsStillSent) {
    const std::uint16_t port = FreeUdpPort();
    Peer phone(kPhone, port);
    for (int round = 0; round < 20; ++round) {
        CUdpSocket socket;
        ASSERT_TRUE(
            socket.Enter(nullptr, 0, ntohl(kPhone), port, kReceiveSize, LoopbackComputer()));
        ASSERT_TRUE(socket.Write(Bytes("round " + std::to_string(round))));
        socket.Leave();
        std::optional<Received> got = phone.Receive();
        ASSERT_TRUE(got) << "round " << round;
        EXPECT_EQ(got->bytes, "round " + std::to_string(round));
    }
}

TEST(UdpSocket, LeaveIsSafeBeforeEnterTwiceAndAfterTheThreadEnded) {
    CUdpSocket never;
    never.Leave();
    EXPECT_FALSE(never.Write(Bytes("x")));

    // A port taken by a socket that allows no reuse: the set-up fails, the thread ends.
    sockaddr_in taken{};
    socklen_t length = sizeof taken;
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    taken.sin_family = AF_INET;
    taken.sin_addr.s_addr = kTool;
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&taken), sizeof taken), 0);
    getsockname(fd, reinterpret_cast<sockaddr*>(&taken), &length);

    TraceCapture trace;
    MessageCollector owner;
    CUdpSocket socket;
    ASSERT_TRUE(socket.Enter(&owner, WM_UDP_DATA, ntohl(kPhone), ntohs(taken.sin_port),
                             kReceiveSize, LoopbackComputer()));
    for (int i = 0; i < 500 && !socket.Failed(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(socket.Failed());
    // What is queued now stays queued, up to the queue's limit, until Leave drops it.
    for (std::size_t i = 0; i < kUdpSendQueueLimit; ++i)
        ASSERT_TRUE(socket.Write(Bytes("queued")));
    std::vector<std::uint8_t> refused = Bytes("one too many");
    EXPECT_FALSE(socket.Write(std::move(refused)));
    EXPECT_EQ(refused, Bytes("one too many")) << "a refused datagram stays the caller's";
    socket.Leave();
    socket.Leave();
    EXPECT_FALSE(socket.Write(Bytes("x")));
    EXPECT_TRUE(socket.Failed());
    close(fd);
    const std::string text = trace.Text();
    EXPECT_EQ(text.find("UDP IO thread starting\n"), std::string::npos);
    EXPECT_NE(text.find("Could not bind address\n"), std::string::npos) << text;
    EXPECT_NE(text.find("A process on the computer is already bound to the same fully qualified "
                        "address"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("UDP IO thread shutting down\n"), std::string::npos);
    EXPECT_NE(text.find("Send queue full in CUdpSocket::Write\n"), std::string::npos);
}

TEST(UdpSocket, LeaveEndsTheThreadWhileDatagramsFloodIn) {
    UnicastPair pair;
    std::atomic<bool> flooding = true;
    std::thread flood([&] {
        Peer source(kPhone, 0);
        while (flooding)
            source.SendTo(kTool, pair.port, "flood");
    });
    // Shows that the flood is reaching the socket before Leave is called.
    ASSERT_TRUE(NextDatagram(pair.owner));
    TraceCapture trace;
    pair.socket.Leave();
    // The flood runs on after Leave, when the port may have no socket any more. Sends from an
    // unconnected UDP socket do not report that, so SendTo's check still holds.
    flooding = false;
    flood.join();
    EXPECT_NE(trace.Text().find("UDP IO thread shutting down\n"), std::string::npos);
    EXPECT_EQ(trace.Text().find("did not end"), std::string::npos);
    EXPECT_FALSE(pair.socket.Failed());
}

TEST(UdpSocket, TracesItsLifeAndItsSetUpFailures) {
    struct Case {
        const char* pinned;
        std::uint32_t remote;
        std::vector<std::string> expected;
    };
    // 203.0.113.77 belongs to no interface of this computer.
    const Case cases[] = {
        {"127.0.0.1", ntohl(kPhone), {"UDP IO thread starting\n", "UDP IO thread shutting down\n"}},
        {"203.0.113.77",
         ntohl(kPhone),
         {"Could not bind address\n",
          "The specified address is not a valid address for this machine \r\n",
          "UDP IO thread shutting down\n"}},
        {"203.0.113.77",
         kGroup,
         {"Could not join multicast session\n",
          "The remote address is not a valid address (such as ADDR_ANY). \n",
          "UDP IO thread shutting down\n"}},
    };
    for (const Case& c : cases) {
        MemoryProfile profile;
        profile.WriteProfileString("Peer", "LocalAddress", c.pinned);
        TraceCapture trace;
        {
            CUdpSocket socket;
            ASSERT_TRUE(socket.Enter(nullptr, 0, c.remote, FreeUdpPort(), kReceiveSize,
                                     ComputerAddresses(profile)));
            for (int i = 0; i < 100 && trace.Text().find("UDP IO thread s") == std::string::npos;
                 ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        } // the destructor leaves
        std::size_t at = 0;
        for (const std::string& line : c.expected) {
            at = trace.Text().find(line, at);
            EXPECT_NE(at, std::string::npos) << c.pinned << ": " << line << "in\n" << trace.Text();
        }
    }
}

TEST(UdpSocket, ErrorTextsOfBindAndJoin) {
    struct Case {
        int error;
        const char* bind; // nullptr: no text
        const char* join;
    };
    // One error can read differently for the two calls: EADDRINUSE speaks of another process for
    // bind and of the local address for join. EPERM has no text for either.
    const Case cases[] = {
        {EADDRINUSE, "A process on the computer is already bound", "The socket's local address is"},
        {EADDRNOTAVAIL, "The specified address is not a valid address for this machine",
         "The remote address is not a valid address (such as ADDR_ANY)."},
        {ENODEV, nullptr, "The remote address is not a valid address (such as ADDR_ANY)."},
        {ENETDOWN, "The network subsystem has failed.", "The network subsystem has failed."},
        {ENETUNREACH, nullptr, "The network cannot be reached from this host at this time."},
        {ENOBUFS, "Not enough buffers available, too many connections.",
         "No buffer space is available. The socket cannot be joined."},
        {EINVAL, "The socket is already bound to an address.", nullptr},
        {ENOTSOCK, "The descriptor is not a socket.", "The descriptor is not a socket."},
        {ETIMEDOUT, nullptr, "Attempt to join timed out without establishing a multipoint session"},
        {EINTR, nullptr,
         "A blockingWindows Socket 1.1 call was canceled through "
         "WSACancelBlockingCall."},
        {EISCONN, nullptr, "The socket is already member of the multipoint session."},
        {ECONNREFUSED, nullptr, "The attempt to join was forcefully rejected."},
        {EPERM, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const char* bindText = BindErrorText(c.error);
        const char* joinText = JoinErrorText(c.error);
        // rfind with position 0 can match only at the start, so the table needs just the beginning
        // of each text. The pointer is tested first because a std::string must not be built from
        // null.
        if (c.bind)
            EXPECT_TRUE(bindText && std::string(bindText).rfind(c.bind, 0) == 0) << c.error;
        else
            EXPECT_EQ(bindText, nullptr) << c.error;
        if (c.join)
            EXPECT_TRUE(joinText && std::string(joinText).rfind(c.join, 0) == 0) << c.error;
        else
            EXPECT_EQ(joinText, nullptr) << c.error;
    }
}

// Datagrams that arrive while the owner has the receive limit's worth unhandled wait in the
// system's receive buffer; once the owner catches up they are posted, none lost.
TEST(UdpSocket, AFloodIsReadOnlyAsFastAsTheOwnerHandles) {
    UnicastPair pair;
    Peer source(kPhone, 0);
    // One hundred more than the limit, so that some datagrams are certain to be left waiting in
    // the system's buffer.
    const std::size_t sent = kUdpReceiveLimit + 100;
    // Paced, so that the system's receive buffer, which holds the rest, never overflows.
    for (std::size_t i = 0; i < sent; ++i) {
        // The number in each text lets the loop below notice a lost, repeated or reordered
        // datagram.
        source.SendTo(kTool, pair.port, "flood" + std::to_string(i));
        if (i % 20 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Nothing has been taken from the owner yet, so the count must stop exactly at the limit
    // although more was sent.
    EXPECT_EQ(pair.owner.SettledWaiting(kUdpReceiveLimit), kUdpReceiveLimit);
    for (std::size_t i = 0; i < sent; ++i) {
        // The message is destroyed when NextDatagram returns, which makes room for the IO thread
        // to read another. The last 100 therefore arrive only while this loop runs.
        std::optional<Received> got = NextDatagram(pair.owner);
        ASSERT_TRUE(got.has_value()) << i;
        EXPECT_EQ(got->bytes, "flood" + std::to_string(i));
    }
    pair.socket.Leave();
    EXPECT_FALSE(pair.socket.Failed());
}

namespace {

// A batched listener of the tool at 127.0.0.1:port.
struct BatchedListener {
    BatchedListener(std::size_t receiveSize, std::chrono::microseconds gather) {
        socket.SetBatched(true);
        socket.SetGatherTime(gather);
        socket.SetReceiveBuffer(1 << 20);
        EXPECT_TRUE(socket.Listen(&owner, WM_UDP_DATAGRAMS, port, receiveSize, LoopbackComputer()));
        EXPECT_TRUE(socket.WaitUntilSetUp(5000));
    }

    std::uint16_t port = FreeUdpPort();
    MessageCollector owner;
    CUdpSocket socket;
};

// The datagrams of a batch with their senders, its count checked.
std::vector<Received> BatchedDatagrams(const ThreadMessage& batch) {
    EXPECT_EQ(batch.message, WM_UDP_DATAGRAMS);
    std::vector<Received> datagrams;
    ForEachBatchedDatagram(batch, [&](std::uint32_t sender, std::span<const std::uint8_t> bytes) {
        datagrams.push_back({{bytes.begin(), bytes.end()}, sender});
    });
    EXPECT_EQ(datagrams.size(), batch.size);
    return datagrams;
}

} // namespace

// What waits when the IO thread reads comes in one message, the senders with their
// datagrams, this computer's own left out.
TEST(UdpSocket, BatchedReadsPostWhatWaitsInOneMessage) {
    BatchedListener listener(kReceiveSize, std::chrono::milliseconds(100));
    Peer phone(kPhone, 0), phone3(kPhone3, 0), self(kTool, 0);
    constexpr std::size_t kSent = 20;
    for (std::size_t i = 0; i < kSent; ++i) {
        (i % 2 ? phone3 : phone).SendTo(kTool, listener.port, "datagram " + std::to_string(i));
        if (i == 5)
            self.SendTo(kTool, listener.port, "own");
    }
    std::vector<Received> got;
    std::size_t messages = 0;
    while (got.size() < kSent) {
        std::optional<ThreadMessage> next = listener.owner.Next();
        ASSERT_TRUE(next) << got.size() << " datagrams came";
        ++messages;
        for (Received& datagram : BatchedDatagrams(*next))
            got.push_back(std::move(datagram));
    }
    ASSERT_EQ(got.size(), kSent);
    for (std::size_t i = 0; i < kSent; ++i) {
        EXPECT_EQ(got[i].bytes, "datagram " + std::to_string(i));
        EXPECT_EQ(got[i].from, i % 2 ? kPhone3 : kPhone) << i;
    }
    // The first may be read alone; the rest gather meanwhile.
    EXPECT_LT(messages, kSent / 2);
    EXPECT_FALSE(listener.owner.Next(200));
}

// Batches count by their bytes against the receive bound: an owner that keeps them stops
// the reading until it frees them, and then the rest comes, none lost.
TEST(UdpSocket, BatchedFloodIsReadOnlyAsFastAsTheOwnerHandles) {
    constexpr std::size_t kSize = 64;
    BatchedListener listener(kSize, std::chrono::microseconds(0));
    Peer source(kPhone, 0);
    // More than the bound holds: 18 bytes and more each in a batch, against 256 * 64.
    constexpr std::size_t kSent = 1200;
    for (std::size_t i = 0; i < kSent; ++i) {
        source.SendTo(kTool, listener.port, "flood" + std::to_string(1000 + i));
        if (i % 20 == 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    std::vector<ThreadMessage> kept;
    std::vector<Received> got;
    std::size_t keptBytes = 0;
    while (std::optional<ThreadMessage> next = listener.owner.Next(300)) {
        keptBytes += next->data.size();
        for (Received& datagram : BatchedDatagrams(*next))
            got.push_back(std::move(datagram));
        kept.push_back(std::move(*next));
    }
    EXPECT_LE(keptBytes, kUdpReceiveLimit * kSize);
    EXPECT_LT(got.size(), kSent);
    kept.clear();
    while (got.size() < kSent) {
        std::optional<ThreadMessage> next = listener.owner.Next();
        ASSERT_TRUE(next) << got.size() << " datagrams came";
        for (Received& datagram : BatchedDatagrams(*next))
            got.push_back(std::move(datagram));
    }
    for (std::size_t i = 0; i < kSent; ++i)
        ASSERT_EQ(got[i].bytes, "flood" + std::to_string(1000 + i));
    listener.socket.Leave();
    EXPECT_FALSE(listener.socket.Failed());
}

TEST(UdpSocket, LeaveEndsTheThreadWhileABurstGathers) {
    BatchedListener listener(kReceiveSize, std::chrono::seconds(60));
    Peer phone(kPhone, 0);
    phone.SendTo(kTool, listener.port, "first");
    ASSERT_TRUE(listener.owner.Next());
    phone.SendTo(kTool, listener.port, "gathering");
    TraceCapture trace;
    listener.socket.Leave();
    EXPECT_NE(trace.Text().find("UDP IO thread shutting down\n"), std::string::npos);
    EXPECT_EQ(trace.Text().find("did not end"), std::string::npos);
    EXPECT_FALSE(listener.socket.Failed());
}
