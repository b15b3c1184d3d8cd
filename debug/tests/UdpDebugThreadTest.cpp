// The debug thread with its socket on a port of the test's own, fed by plain datagram
// sockets on loopback addresses that stand for phones.
#include "debug/UdpDebugThread.h"

#include "platform/Profile.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/MessageCollector.h"
#include "testsupport/ThreadLifecycle.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A phone's debug output: a datagram socket bound to one loopback address.
class Phone {
public:
    // The bound address is what the monitor sees as the sender and prints as the prefix. The port
    // stays 0, so several phones can exist at once without colliding.
    explicit Phone(const char* address) {
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_addr.s_addr = inet_addr(address);
        EXPECT_EQ(bind(m_fd, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    }
    ~Phone() { close(m_fd); }
    // The destructor closes the descriptor, so a copy would close it a second time.
    Phone(const Phone&) = delete;
    Phone& operator=(const Phone&) = delete;
    void Send(std::uint16_t port, const std::string& bytes) const {
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(port);
        to.sin_addr.s_addr = inet_addr("127.0.0.1");
        EXPECT_EQ(sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to),
                         sizeof to),
                  static_cast<ssize_t>(bytes.size()));
    }

private:
    // Opened by the member initialiser, which runs before the constructor body binds it.
    int m_fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
};

std::string Nul(std::string text) {
    return text + '\0';
}

// Checks the kind of message and that its size covers all the data, then returns the bytes as
// text. Tests check for a missing message before they dereference it for this call.
std::string Text(const ThreadMessage& message) {
    EXPECT_EQ(message.message, WM_OUTPUT_TEXT);
    EXPECT_EQ(message.size, message.data.size());
    return {message.data.begin(), message.data.end()};
}

// The text of the messages that come until it is length bytes long (datagrams read together
// come in one message), or all that came within 5 s.
std::string Shown(MessageCollector& output, std::size_t length) {
    std::string text;
    while (text.size() < length) {
        std::optional<ThreadMessage> next = output.Next();
        if (!next)
            break;
        text += Text(*next);
    }
    return text;
}

// The monitor as the profile of a computer at 127.0.0.1 configures it, on a free port.
struct Monitor {
    explicit Monitor(void (*configure)(MemoryProfile&) = nullptr) {
        profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
        profile.WriteProfileInt("UdpDebug", "Port", port);
        if (configure)
            configure(profile);
        thread = std::make_unique<CUdpDebugThread>(output, UdpDebugOptionsFromProfile(profile),
                                                   exitEvent);
        started = thread->Start();
    }
    ~Monitor() { Stop(); }
    void Stop() {
        if (!thread)
            return;
        thread->Stop([](CEvent& exited) { EXPECT_TRUE(exited.Wait(5000)); });
        thread.reset();
    }

    std::uint16_t port = FreeUdpPort();
    MemoryProfile profile;
    MessageCollector output;
    CEvent exitEvent;
    // Declared after the profile, the output and the exit event, so those outlive the thread that
    // was handed them.
    std::unique_ptr<CUdpDebugThread> thread;
    bool started = false;
};

} // namespace

TEST(UdpDebugThread, DecodedTextOfEachSenderWithItsPrefix) {
    Monitor monitor;
    ASSERT_TRUE(monitor.started);
    ASSERT_TRUE(monitor.thread->WaitUntilListening(5000));
    Phone phone("127.0.0.3"), other("127.0.0.4");
    phone.Send(monitor.port, Nul("0x10E5\r\n") + Nul("b\r\n"));
    other.Send(monitor.port, "0x1082 3\r\n");
    const std::string expected = "127.0.0.3: handset up\r\n127.0.0.3: b\r\n"
                                 "127.0.0.4: ras reg rej--invalidRASAddress 3\r\n";
    EXPECT_EQ(Shown(monitor.output, expected.size()), expected);
}

TEST(UdpDebugThread, IpOnlyShowsThePhoneAloneWithoutPrefix) {
    Monitor monitor([](MemoryProfile& profile) {
        profile.WriteProfileInt("UdpDebug", "IPOnly", 1);
        profile.WriteProfileInt("Peer", "IPAddress", 0x7F000003); // host byte order
    });
    ASSERT_TRUE(monitor.thread->WaitUntilListening(5000));
    Phone phone("127.0.0.3"), other("127.0.0.4");
    other.Send(monitor.port, Nul("not this\r\n"));
    phone.Send(monitor.port, Nul("a\r\n"));
    phone.Send(monitor.port, Nul("a\r\n"));
    EXPECT_EQ(Shown(monitor.output, 6), "a\r\na\r\n");
    EXPECT_FALSE(monitor.output.Next(200));
}

TEST(UdpDebugThread, DatagramsOfThisComputerAreDropped) {
    Monitor monitor;
    ASSERT_TRUE(monitor.thread->WaitUntilListening(5000));
    Phone self("127.0.0.1"), phone("127.0.0.3");
    self.Send(monitor.port, Nul("own\r\n"));
    phone.Send(monitor.port, Nul("phone\r\n"));
    EXPECT_EQ(Shown(monitor.output, 18), "127.0.0.3: phone\r\n");
}

TEST(UdpDebugThread, NoUdpOpensNoSocket) {
    Monitor monitor(
        [](MemoryProfile& profile) { profile.WriteProfileInt("UdpDebug", "NoUdp", 1); });
    ASSERT_TRUE(monitor.started);
    EXPECT_FALSE(monitor.thread->WaitUntilListening(2000));
    // The port is free: the monitor holds no socket on it.
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // The address stays zero, the wildcard, so the bind would fail if the monitor, still alive
    // here, had the port open on any address.
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(monitor.port);
    EXPECT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    close(probe);
}

TEST(UdpDebugThread, TimestampsFollowTheProfileAndTheirSwitch) {
    Monitor monitor(
        [](MemoryProfile& profile) { profile.WriteProfileInt("UdpDebug", "Timestamps", 1); });
    ASSERT_TRUE(monitor.thread->WaitUntilListening(5000));
    Phone phone("127.0.0.3");
    phone.Send(monitor.port, Nul("a\r\n"));
    auto stamped = monitor.output.Next();
    ASSERT_TRUE(stamped);
    const std::string text = Text(*stamped);
    // "YYYY-MM-DD HH:MM:SS.mmm " and the line.
    ASSERT_EQ(text.size(), 24u + 14u) << text;
    EXPECT_EQ(text.substr(4, 1) + text.substr(7, 1) + text.substr(19, 1), "--.") << text;
    EXPECT_EQ(text.substr(24), "127.0.0.3: a\r\n");

    // Switched only after the first line has been received, so that line was stamped under the old
    // setting and the next is the first under the new one.
    monitor.thread->SetTimestamps(false);
    phone.Send(monitor.port, Nul("b\r\n"));
    auto plain = monitor.output.Next();
    ASSERT_TRUE(plain);
    EXPECT_EQ(Text(*plain), "127.0.0.3: b\r\n");
}

TEST(UdpDebugThread, QuitEndsTheThreadAndFreesThePort) {
    Monitor monitor;
    ASSERT_TRUE(monitor.thread->WaitUntilListening(5000));
    // Stop returns after the thread has been joined, so the bind below cannot race with the socket
    // being closed.
    monitor.Stop();
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(monitor.port);
    EXPECT_EQ(bind(probe, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    close(probe);
}

namespace {

// What the socket posts for one read of these datagrams from sender.
ThreadMessage Datagrams(const char* sender, std::initializer_list<std::string> datagrams) {
    ThreadMessage message;
    message.message = WM_UDP_DATAGRAMS;
    for (const std::string& bytes : datagrams)
        AppendBatchedDatagram(message, inet_addr(sender),
                              {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    return message;
}

// A receiver without socket, fed by hand, its output paced unless asked otherwise.
struct PacedReceiver {
    explicit PacedReceiver(std::size_t capacity = kDefaultLogCapacity, bool paced = true) {
        options.noUdp = true;
        options.paced = paced;
        options.logCapacity = capacity;
        receiver = std::make_unique<CUdpDebugReceiver>(thread, output, options, listen);
    }
    void Feed(std::initializer_list<std::string> datagrams) {
        ThreadMessage message = Datagrams("127.0.0.3", datagrams);
        receiver->OnMessage(message);
    }
    void Taken() {
        ThreadMessage taken;
        taken.message = WM_DEBUG_TAKEN;
        receiver->OnMessage(taken);
    }

    UdpDebugOptions options;
    MessageCollector thread, output;
    CListenState listen;
    // Declared last and therefore destroyed first, ahead of the queues and the listening state it
    // was constructed with.
    std::unique_ptr<CUdpDebugReceiver> receiver;
};

} // namespace

// The datagrams of one read, from several phones, go out as one text; a piece cut at 439
// characters goes on in the next datagram of the read without a prefix.
TEST(UdpDebugReceiver, TheDatagramsOfOneReadBecomeOneText) {
    PacedReceiver fed(kDefaultLogCapacity, false);
    const std::string cut(kContinuedPieceLength, 'x');
    ThreadMessage read = Datagrams("127.0.0.3", {cut, Nul("y\r\n")});
    const std::string other = Nul("0x10E5\r\n");
    AppendBatchedDatagram(read, inet_addr("127.0.0.4"),
                          {reinterpret_cast<const std::uint8_t*>(other.data()), other.size()});
    fed.receiver->OnMessage(read);
    auto text = fed.output.Next(100);
    ASSERT_TRUE(text);
    EXPECT_EQ(Text(*text), "127.0.0.3: " + cut + "y\r\n127.0.0.4: handset up\r\n");
    EXPECT_FALSE(fed.output.Next(50));
}

TEST(UdpDebugReceiver, PacedOutputHasOneMessageOnItsWayAndGathersTheRest) {
    PacedReceiver paced;
    paced.Feed({Nul("a\r\n")});
    paced.Feed({Nul("b\r\n")});
    paced.Feed({Nul("c\r\n")});
    auto first = paced.output.Next(100);
    ASSERT_TRUE(first);
    EXPECT_EQ(Text(*first), "127.0.0.3: a\r\n");
    EXPECT_FALSE(paced.output.Next(50));
    paced.Taken();
    auto gathered = paced.output.Next(100);
    ASSERT_TRUE(gathered);
    EXPECT_EQ(Text(*gathered), "127.0.0.3: b\r\n127.0.0.3: c\r\n");
    EXPECT_EQ(gathered->wParam, 0u);
    // Taken with nothing waiting: the next text goes at once.
    paced.Taken();
    EXPECT_FALSE(paced.output.Next(50));
    paced.Feed({Nul("d\r\n")});
    auto next = paced.output.Next(100);
    ASSERT_TRUE(next);
    EXPECT_EQ(Text(*next), "127.0.0.3: d\r\n");
}

TEST(UdpDebugReceiver, TextWaitingBeyondTheLogsBoundLosesItsOldestLinesAndSaysSo) {
    PacedReceiver paced(kSmallestLogCapacity);
    paced.Feed({Nul("first\r\n")});
    ASSERT_TRUE(paced.output.Next(100));
    for (int i = 0; i < 100; ++i)
        paced.Feed({Nul("line " + std::to_string(1000 + i) + " " + std::string(80, 'x') + "\r\n")});
    paced.Taken();
    auto gathered = paced.output.Next(100);
    ASSERT_TRUE(gathered);
    EXPECT_EQ(gathered->wParam, 1u);
    const std::string text = Text(*gathered);
    EXPECT_LE(text.size(), kSmallestLogCapacity);
    EXPECT_TRUE(text.starts_with("127.0.0.3: line 1")) << text.substr(0, 40);
    EXPECT_TRUE(text.ends_with("line 1099 " + std::string(80, 'x') + "\r\n"));
}

TEST(UdpDebugThread, StartedAndDestroyedAtOnceStopsCleanly) {
    MessageCollector output;
    UdpDebugOptions options;
    options.port = FreeUdpPort();
    options.local = ComputerAddresses(MemoryProfile());
    StartAndDestroyAtOnce([&](CEvent& exitEvent) {
        return std::make_unique<CUdpDebugThread>(output, options, exitEvent);
    });
}
