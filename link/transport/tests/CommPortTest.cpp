// CCommPort on a pseudo-terminal: the test holds the other side, as the phone would.
#include "link/transport/CommPort.h"

#include "platform/Trace.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/MessageCollector.h"

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

TEST(CommPort, PortThatDoesNotExistLeavesNoThread) {
    // Taken before the port exists, so a thread left behind by the failed Open shows in the
    // comparison at the end.
    const int threads = BaselineThreadCount();
    MessageCollector window;
    CCommPort port;
    EXPECT_FALSE(port.Open(&window, 19200, "/dev/no-such-serial-port", WM_COMM_DATA));
    EXPECT_FALSE(port.IsOpen());
    EXPECT_FALSE(port.Write(0x55)); // a closed port queues nothing
    EXPECT_TRUE(ThreadsBackTo(threads));
}

TEST(CommPort, OpenSetsTheLineForTheLoader) {
    PtyPair pty;
    termios before{};
    tcgetattr(pty.line, &before);
    // Every flag set here is the opposite of what Open must leave, so the checks below cannot pass
    // merely because the line started out that way.
    before.c_cflag |= PARENB | CSTOPB;
    before.c_iflag |= IXON | IXOFF | ICRNL;
    before.c_lflag |= ICANON | ECHO | ISIG;
    before.c_oflag |= OPOST;
    ASSERT_EQ(tcsetattr(pty.line, TCSANOW, &before), 0);
    // The byte size stays as the port has it; not every pseudo-terminal takes 7 bits.
    before.c_cflag = (before.c_cflag & ~CSIZE) | CS7;
    tcsetattr(pty.line, TCSANOW, &before);
    // Read back because the request for 7 bits may not have been granted; the byte size is
    // compared with what the line really holds.
    tcgetattr(pty.line, &before);

    MessageCollector window;
    CCommPort port;
    ASSERT_TRUE(port.Open(&window, 19200, pty.path, WM_COMM_DATA));
    termios line{};
    ASSERT_EQ(tcgetattr(pty.line, &line), 0);
    EXPECT_EQ(cfgetospeed(&line), B19200);
    EXPECT_EQ(cfgetispeed(&line), B19200);
    EXPECT_EQ(line.c_cflag & CSIZE, before.c_cflag & CSIZE);
    EXPECT_FALSE(line.c_cflag & (PARENB | CSTOPB | CRTSCTS));
    EXPECT_FALSE(line.c_iflag & (IXON | IXOFF | ICRNL | ISTRIP));
    EXPECT_FALSE(line.c_lflag & (ICANON | ECHO | ISIG));
    EXPECT_FALSE(line.c_oflag & OPOST);
    port.Close();
}

TEST(CommPort, BytesGoOutInQueueOrder) {
    PtyPair pty;
    MessageCollector window;
    CCommPort port;
    ASSERT_TRUE(port.Open(&window, 19200, pty.path, WM_COMM_DATA));
    const std::string bytes = "\x08\x00\xFF\x55\x01\x02\x03\x04\xAA\x0D";
    for (char byte : std::string(bytes.data(), 10))
        EXPECT_TRUE(port.Write(static_cast<std::uint8_t>(byte)));
    EXPECT_TRUE(port.WaitWritten(5000));
    EXPECT_EQ(pty.Read(10), std::string(bytes.data(), 10));
    port.Close();
}

TEST(CommPort, ReceivedChunksHoldAtMost1023BytesAndRoomForOneMore) {
    PtyPair pty;
    MessageCollector window;
    CCommPort port;
    ASSERT_TRUE(port.Open(&window, 19200, pty.path, WM_COMM_DATA));
    std::string sent(5000, '\0');
    // Byte i is 7 * i modulo 256, so byte 37 is 259 - 256 = 3. As 7 is odd, every byte value
    // occurs, including control bytes such as 0x03, 0x0D and 0x11, which arrive unchanged only if
    // the line is raw.
    for (std::size_t i = 0; i < sent.size(); ++i)
        sent[i] = static_cast<char>(i * 7);
    ASSERT_EQ(write(pty.phone, sent.data(), sent.size()), static_cast<ssize_t>(sent.size()));
    std::string received;
    // The number of chunks is left open, as reads may split anywhere; with at most 1023 bytes
    // each, 5000 bytes need at least five.
    while (received.size() < sent.size()) {
        std::optional<ThreadMessage> chunk = window.Next();
        ASSERT_TRUE(chunk.has_value());
        ASSERT_EQ(chunk->message, WM_COMM_DATA);
        EXPECT_EQ(chunk->wParam, chunk->data.size());
        EXPECT_LE(chunk->data.size(), 1023u);
        // Even a full chunk of 1023 bytes must leave its reader one spare byte without
        // reallocating.
        EXPECT_GE(chunk->data.capacity(), 1024u);
        received.append(chunk->data.begin(), chunk->data.end());
    }
    EXPECT_EQ(received, sent);
    port.Close();
}

TEST(CommPort, PeerHangUpIsReportedAsFailure) {
    PtyPair pty;
    MessageCollector window;
    CCommPort port;
    ASSERT_TRUE(port.Open(&window, 19200, pty.path, WM_COMM_DATA));
    close(pty.phone);
    // Once closed, the number may be given to another descriptor, so the pair must not keep it.
    pty.phone = -1;
    std::optional<ThreadMessage> failed = window.Next();
    ASSERT_TRUE(failed.has_value());
    EXPECT_EQ(failed->message, WM_COMM_FAILED);
    port.Close();
}

TEST(CommPort, CloseDuringAPendingWriteReturnsAtOnce) {
    PtyPair pty;
    MessageCollector window;
    // Declared before the port, so it is destroyed after it and outlives the port's threads.
    TraceCapture trace;
    CCommPort port;
    ASSERT_TRUE(port.Open(&window, 19200, pty.path, WM_COMM_DATA));
    // Nobody reads the phone's side, so the line fills up and a write stays pending.
    for (int i = 0; i < 200000; ++i)
        port.Write(0x42);
    // The two start values differ so that the loop runs at least once. It ends when two samples 10
    // ms apart agree, or after 500 tries, about five seconds. A failing ioctl leaves -1 and an
    // idle line gives 0, and the first assertion below rejects both.
    int queued = -1, previous = -2;
    for (int tries = 0; tries < 500 && queued != previous; ++tries) {
        previous = queued;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ioctl(pty.phone, FIONREAD, &queued);
    }
    ASSERT_GT(queued, 0);
    ASSERT_EQ(queued, previous) << "the line never filled up";
    // Shows that output is still pending when Close is called; otherwise the test would prove
    // nothing about a blocked write.
    EXPECT_FALSE(port.WaitWritten(50));
    port.Close();
    // The write thread must have ended by itself: its own closing line is in the trace and the
    // forced close is not.
    EXPECT_EQ(trace.Text().find("Force to close"), std::string::npos) << trace.Text();
    EXPECT_NE(trace.Text().find("CommPort write thread shutting down"), std::string::npos);
    EXPECT_FALSE(port.Write(0x42));
}

// A line that never stops bringing bytes to an owner that does not keep up: the read thread
// holds back at the receive limit, resumes when the owner frees chunks, and Close does not
// wait for the flood.
TEST(CommPort, AFloodingLineIsReadOnlyAsFastAsTheOwnerHandles) {
    PtyPair pty;
    MessageCollector window;
    CCommPort port;
    ASSERT_TRUE(port.Open(&window, 19200, pty.path, WM_COMM_DATA));
    std::atomic<bool> flooding = true;
    std::thread flood([&] {
        const std::string bytes(512, '\x55');
        while (flooding) {
            // Waiting at most 20 ms for room, rather than sitting in a blocked write, lets this
            // thread notice that flooding has turned false while the line is full.
            pollfd wait{pty.phone, POLLOUT, 0};
            if (poll(&wait, 1, 20) > 0 && write(pty.phone, bytes.data(), bytes.size()) < 0)
                break;
        }
    });
    // The count must settle at exactly the limit while the flood goes on: fewer would mean reading
    // stalled early, more that nothing held it back.
    EXPECT_EQ(window.SettledWaiting(kCommReceiveLimit), kCommReceiveLimit);
    for (std::size_t i = 0; i < kCommReceiveLimit; ++i)
        ASSERT_TRUE(window.Next().has_value());
    EXPECT_EQ(window.SettledWaiting(kCommReceiveLimit), kCommReceiveLimit)
        << "reading did not resume";
    // The flood is still running while Close is timed; stopping it first would hide a Close that
    // waits for the line to go quiet.
    const auto start = std::chrono::steady_clock::now();
    port.Close();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
    // Must come before the join, which would otherwise wait on a loop that has no reason to end.
    flooding = false;
    flood.join();
}
