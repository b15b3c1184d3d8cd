#include "link/transport/TcpSocket.h"

#include "platform/Trace.h"
#include "testsupport/MessageCollector.h"

#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const std::uint32_t kLoopback2 = htonl(0x7F000002); // 127.0.0.2

// A listening socket on 127.0.0.2 with a port of its own.
struct Listener {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    std::uint16_t port = 0;

    explicit Listener(bool listening = true) {
        sockaddr_in own{};
        own.sin_family = AF_INET;
        own.sin_addr.s_addr = kLoopback2;
        socklen_t length = sizeof own;
        EXPECT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
        if (listening) {
            EXPECT_EQ(listen(fd, 4), 0);
        }
        getsockname(fd, reinterpret_cast<sockaddr*>(&own), &length);
        port = ntohs(own.sin_port);
    }
    ~Listener() { close(fd); }
    int Accept() { return accept4(fd, nullptr, nullptr, SOCK_CLOEXEC); }
};

ThreadMessage Expect(MessageCollector& owner, unsigned message);

// Passes the socket's messages on to the owner. Once armed, it holds the IO thread in its
// next post of a received piece until released: what the test does meanwhile is all ready
// when the IO thread next looks.
struct HoldingTarget : IMessageTarget {
    explicit HoldingTarget(MessageCollector& collector) : owner(collector) {}
    void PostMessage(ThreadMessage message) override {
        if (message.message == WM_TCP_DATA && armed.exchange(false)) {
            holding.Set();
            released.Wait(kInfinite);
        }
        owner.PostMessage(std::move(message));
    }

    MessageCollector& owner;
    std::atomic<bool> armed = false;
    CEvent holding{true};
    CEvent released{true};
};

// A socket connected to a listener of its own, and the listener's end of the connection;
// both closed when it goes.
struct ConnectedSocket {
    Listener phone;
    MessageCollector owner;
    HoldingTarget target{owner};
    CTcpSocket socket;
    int peer = -1;

    ConnectedSocket() {
        if (socket.Call(kLoopback2, &target, phone.port) &&
            socket.OnConnect(Expect(owner, WM_TCP_CONNECT).lParam) != 0)
            peer = phone.Accept();
    }
    ~ConnectedSocket() {
        target.released.Set(); // a test that failed holding the IO thread still ends
        socket.Close();
        if (peer >= 0)
            close(peer);
    }
    bool Connected() const { return peer >= 0; }
    // The listener hangs up.
    void ClosePeer() {
        close(peer);
        peer = -1;
    }
};

ThreadMessage Expect(MessageCollector& owner, unsigned message) {
    std::optional<ThreadMessage> next = owner.Next();
    EXPECT_TRUE(next.has_value());
    if (!next)
        return {};
    EXPECT_EQ(next->message, message);
    return *next;
}

std::string ReadExactly(int fd, std::size_t n) {
    std::string bytes(n, '\0');
    std::size_t got = 0;
    while (got < n) {
        const ssize_t r = read(fd, bytes.data() + got, n - got);
        if (r <= 0)
            break;
        got += static_cast<std::size_t>(r);
    }
    bytes.resize(got);
    return bytes;
}

} // namespace

TEST(TcpSocket, RefusedConnectReportsErrorAndTrace) {
    Listener closed(false); // bound, not listening: every attempt is refused
    MessageCollector owner;
    TraceCapture trace;
    CTcpSocket socket;
    ASSERT_TRUE(socket.Call(kLoopback2, &owner, closed.port));
    ThreadMessage connect = Expect(owner, WM_TCP_CONNECT);
    EXPECT_NE(SelectError(connect.lParam), 0);
    EXPECT_EQ(socket.OnConnect(connect.lParam), 0u);
    EXPECT_NE(trace.Text().find("Calling 127.0.0.2\n"), std::string::npos);
    EXPECT_NE(trace.Text().find("127.0.0.2 处没有应用程序应答\n"), std::string::npos);
    EXPECT_FALSE(owner.Next(100).has_value()); // no WM_TCP_CLOSED without a connection
}

TEST(TcpSocket, PiecesAreAtMost1535BytesAndPeerCloseIsPostedOnce) {
    ConnectedSocket tcp;
    ASSERT_TRUE(tcp.Connected());
    std::string sent(5000, '\0');
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 13);
    ASSERT_EQ(write(tcp.peer, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    tcp.ClosePeer();

    std::string received;
    for (;;) {
        std::optional<ThreadMessage> next = tcp.owner.Next();
        ASSERT_TRUE(next.has_value());
        if (next->message == WM_TCP_CLOSED) {
            EXPECT_EQ(static_cast<std::uint32_t>(next->lParam), kLoopback2);
            break;
        }
        ASSERT_EQ(next->message, WM_TCP_DATA);
        EXPECT_LE(next->data.size(), 1535u);
        received.append(next->data.begin(), next->data.end());
    }
    EXPECT_EQ(received, sent);
    EXPECT_FALSE(tcp.owner.Next(100).has_value());
}

TEST(TcpSocket, HangupEndsTheIoThreadWithOneClosedMessage) {
    TraceCapture trace;
    ConnectedSocket tcp;
    ASSERT_TRUE(tcp.Connected());
    tcp.socket.Hangup();
    Expect(tcp.owner, WM_TCP_CLOSED);
    tcp.socket.Close();
    EXPECT_NE(trace.Text().find("Hangup by myself\n"), std::string::npos);
    EXPECT_FALSE(tcp.owner.Next(100).has_value());
}

// A peer that never stops sending to an owner that does not keep up: the IO thread holds
// back at the receive limit instead of reading on, resumes when the owner frees pieces, and
// its hang-up is not kept waiting by the flood.
TEST(TcpSocket, AFloodingPeerIsReadOnlyAsFastAsTheOwnerHandles) {
    ConnectedSocket tcp;
    ASSERT_TRUE(tcp.Connected());
    std::atomic<bool> flooding = true;
    std::thread flood([&] {
        const std::string bytes(4096, '\x42');
        while (flooding && send(tcp.peer, bytes.data(), bytes.size(), MSG_NOSIGNAL) > 0) {
        }
    });
    EXPECT_EQ(tcp.owner.SettledWaiting(kTcpReceiveLimit), kTcpReceiveLimit);
    for (std::size_t i = 0; i < kTcpReceiveLimit; ++i)
        ASSERT_TRUE(tcp.owner.Next().has_value());
    EXPECT_EQ(tcp.owner.SettledWaiting(kTcpReceiveLimit), kTcpReceiveLimit)
        << "reading did not resume";

    const auto start = std::chrono::steady_clock::now();
    tcp.socket.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    flooding = false;
    shutdown(tcp.peer, SHUT_RDWR);
    flood.join();
}

namespace {

// An exchange that, once lent the socket, sends its request and takes one piece as the
// answer on the test's thread; or records that it was abandoned.
struct OneRoundExchange : ITcpExchange {
    std::atomic<bool> lent = false;
    std::atomic<bool> abandoned = false;
    CTcpChannel channel;

    void Lend(CTcpChannel given) override {
        channel = std::move(given);
        lent = true;
    }
    void Abandon() override { abandoned = true; }

    CTcpChannel::Result Round(const std::string& request, std::string& answer) {
        const auto deadline = CTcpChannel::Clock::now() + std::chrono::seconds(5);
        CTcpChannel::Result result = channel.Send(
            reinterpret_cast<const std::uint8_t*>(request.data()), request.size(), deadline);
        std::vector<std::uint8_t> piece;
        if (result == CTcpChannel::Result::Done)
            result = channel.Receive(piece, deadline);
        answer.assign(piece.begin(), piece.end());
        return result;
    }
};

} // namespace

// The socket is lent to one exchange at a time; what the peer sends meanwhile goes to the
// exchange alone (no WM_TCP_DATA), and once it is given back the IO thread reads on.
TEST(TcpSocket, AnExchangeHasTheSocketToItselfUntilItGivesItBack) {
    ConnectedSocket tcp;
    ASSERT_TRUE(tcp.Connected());
    OneRoundExchange exchange;
    ASSERT_TRUE(tcp.socket.Exchange(&exchange));
    EXPECT_EQ(Expect(tcp.owner, WM_TCP_LENT).object.As<ITcpExchange>(), &exchange);
    ASSERT_TRUE(exchange.lent);
    OneRoundExchange second;
    EXPECT_FALSE(tcp.socket.Exchange(&second)) << "a second exchange while the socket is lent";
    std::thread phoneSide([peer = tcp.peer] {
        EXPECT_EQ(ReadExactly(peer, 2), "cd");
        EXPECT_EQ(write(peer, "x", 1), 1);
    });
    std::string answer;
    EXPECT_EQ(exchange.Round("cd", answer), CTcpChannel::Result::Done);
    phoneSide.join();
    EXPECT_EQ(answer, "x");
    EXPECT_EQ(tcp.owner.Waiting(), 0u);
    exchange.channel.GiveBack();
    ASSERT_EQ(write(tcp.peer, "y", 1), 1);
    EXPECT_EQ(Expect(tcp.owner, WM_TCP_DATA).data, std::vector<std::uint8_t>{'y'});
    EXPECT_FALSE(exchange.abandoned);
}

// The hang-up also ends an exchange whose answers keep coming, which waits for none.
TEST(TcpSocket, AHangUpEndsAnExchangeWhileThePeerAnswers) {
    ConnectedSocket tcp;
    ASSERT_TRUE(tcp.Connected());
    OneRoundExchange exchange;
    ASSERT_TRUE(tcp.socket.Exchange(&exchange));
    Expect(tcp.owner, WM_TCP_LENT);
    ASSERT_TRUE(exchange.lent);
    std::thread peer([&] {
        while (ReadExactly(tcp.peer, 2) == "sh" && write(tcp.peer, "a", 1) == 1) {
        }
    });
    std::atomic<int> rounds = 0;
    std::thread borrower([&] {
        std::string answer;
        CTcpChannel::Result result = CTcpChannel::Result::Done;
        while (result == CTcpChannel::Result::Done && rounds < 100000) {
            result = exchange.Round("sh", answer);
            ++rounds;
        }
        EXPECT_EQ(result, CTcpChannel::Result::HungUp) << rounds;
        exchange.channel.GiveBack();
    });
    while (rounds < 100)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const auto start = std::chrono::steady_clock::now();
    tcp.socket.Hangup();
    borrower.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
    shutdown(tcp.peer, SHUT_RDWR);
    peer.join();
}

// An exchange cannot outlast its socket: refused when nothing is connected, cut short by the
// hang-up while it waits for its answer (Close waits until it gives the socket back),
// abandoned when the IO thread ends (here the peer closes) before its turn came; given back
// with the connection gone, it ends the IO thread.
TEST(TcpSocket, AnExchangeEndsWithItsSocket) {
    {
        Listener closed(false);
        MessageCollector owner;
        CTcpSocket socket;
        ASSERT_TRUE(socket.Call(kLoopback2, &owner, closed.port));
        EXPECT_EQ(socket.OnConnect(Expect(owner, WM_TCP_CONNECT).lParam), 0u);
        OneRoundExchange refused;
        EXPECT_FALSE(socket.Exchange(&refused));
    }
    enum class End { HangUpWhileWaiting, EndedBeforeItsTurn, PeerCloses };
    for (const End end : {End::HangUpWhileWaiting, End::EndedBeforeItsTurn, End::PeerCloses}) {
        SCOPED_TRACE(static_cast<int>(end));
        ConnectedSocket tcp;
        ASSERT_TRUE(tcp.Connected());
        if (end == End::EndedBeforeItsTurn) {
            // A first piece settles the IO thread; it is held in posting the second.
            ASSERT_EQ(write(tcp.peer, "a", 1), 1);
            Expect(tcp.owner, WM_TCP_DATA);
            tcp.target.armed = true;
            ASSERT_EQ(write(tcp.peer, "b", 1), 1);
            ASSERT_TRUE(tcp.target.holding.Wait(5000));
        }
        OneRoundExchange exchange;
        ASSERT_TRUE(tcp.socket.Exchange(&exchange));
        if (end == End::EndedBeforeItsTurn) {
            // The peer's close and the exchange are both waiting: the connection comes first.
            tcp.ClosePeer();
            tcp.target.released.Set();
            EXPECT_EQ(Expect(tcp.owner, WM_TCP_DATA).data, std::vector<std::uint8_t>{'b'});
            EXPECT_EQ(Expect(tcp.owner, WM_TCP_LENT).object.As<ITcpExchange>(), &exchange);
            EXPECT_TRUE(exchange.abandoned);
            EXPECT_FALSE(exchange.lent);
        } else {
            Expect(tcp.owner, WM_TCP_LENT);
            ASSERT_TRUE(exchange.lent);
            if (end == End::PeerCloses)
                tcp.ClosePeer();
            std::thread borrower([&] {
                std::string answer;
                EXPECT_EQ(exchange.Round("sh", answer), end == End::PeerCloses
                                                            ? CTcpChannel::Result::Closed
                                                            : CTcpChannel::Result::HungUp);
                exchange.channel.GiveBack();
            });
            const auto start = std::chrono::steady_clock::now();
            if (end == End::HangUpWhileWaiting) {
                EXPECT_EQ(ReadExactly(tcp.peer, 2), "sh");
                tcp.socket.Close();
            }
            borrower.join();
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
        }
        if (end != End::HangUpWhileWaiting) {
            Expect(tcp.owner, WM_TCP_CLOSED);
        }
        OneRoundExchange late;
        EXPECT_FALSE(tcp.socket.Exchange(&late)) << "the IO thread has ended";
    }
}
