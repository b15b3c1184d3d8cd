// Start Recv Packet's recorder: what it keeps of the phone's datagrams, from UDP peers of the
// test on loopback addresses of their own.
#include "audio/PacketRecorder.h"
#include "platform/Profile.h"
#include "platform/TextFile.h"
#include "testsupport/MessageCollector.h"
#include "testsupport/RunProgram.h"
#include "testsupport/UdpPeer.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Numbered(std::size_t n, int seed) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i)
        bytes[i] = static_cast<std::uint8_t>(seed * 13 + i);
    return bytes;
}

std::string Text(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

struct RecorderTest : ::testing::Test {
    ScratchDir dir;
    UdpPeer phone{"127.0.0.3"};
    UdpPeer stranger{"127.0.0.4"};
    std::uint16_t port = phone.Port(); // the recorder listens on the port the phone has
    MessageCollector window;
    CPacketRecorder recorder;

    LocalAddresses Local() const {
        MemoryProfile profile;
        profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
        return ComputerAddresses(profile);
    }

    // What the recorder makes of the next datagram posted to the window.
    bool Handle() {
        std::optional<ThreadMessage> message = window.Next();
        return message && recorder.OnUdpData(*message);
    }

    // Sends probe until the recorder's socket is bound, as a phone in a call sends all the
    // time; the probes that were counted.
    int WaitUntilListening(const Bytes& probe) {
        int counted = 0;
        for (int i = 0; i < 100; ++i) {
            phone.SendTo(kLoopback, port, probe);
            if (std::optional<ThreadMessage> first = window.Next(30)) {
                counted += recorder.OnUdpData(*first);
                while (std::optional<ThreadMessage> more = window.Next(50))
                    counted += recorder.OnUdpData(*more);
                return counted;
            }
        }
        ADD_FAILURE() << "the recorder never listened";
        return counted;
    }
};

} // namespace

TEST_F(RecorderTest, KeepsWhatFollowsTheOffsetOfThePhonesDatagrams) {
    ASSERT_TRUE(recorder.Start(dir / "data.dat", 12, phone.Address(), port, Local(), &window));
    EXPECT_EQ(WaitUntilListening(Bytes(12, 0)), 0) << "header-only datagrams count for nothing";
    const Bytes rtp = Numbered(172, 1);
    phone.SendTo(kLoopback, port, rtp);
    EXPECT_TRUE(Handle()) << "172 bytes: 160 kept";
    phone.SendTo(kLoopback, port, Numbered(12, 2));
    EXPECT_FALSE(Handle()) << "no more than the offset: nothing kept, not counted";
    stranger.SendTo(kLoopback, port, Numbered(172, 3));
    EXPECT_FALSE(Handle()) << "another sender";
    phone.SendTo(kLoopback, port, Numbered(13, 4));
    EXPECT_TRUE(Handle());
    EXPECT_EQ(recorder.PacketCount(), 2);

    // The file is complete once receiving stops; an older one stays until then.
    EXPECT_FALSE(FileExists(dir / "data.dat"));
    EXPECT_TRUE(recorder.Stop());
    EXPECT_FALSE(recorder.Receiving());
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(dir / "data.dat", kept));
    EXPECT_EQ(kept, Text(Bytes(rtp.begin() + 12, rtp.end())) + Text(Numbered(13, 4)).substr(12));
}

TEST_F(RecorderTest, OffsetBelowZeroKeepsWholeDatagrams) {
    ASSERT_TRUE(recorder.Start(dir / "data.dat", -5, phone.Address(), port, Local(), &window));
    EXPECT_TRUE(recorder.Receiving());
    const int counted = WaitUntilListening(Numbered(3, 5));
    EXPECT_GE(counted, 1);
    EXPECT_EQ(recorder.PacketCount(), counted);
    recorder.Stop();
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(dir / "data.dat", kept));
    std::string expected;
    for (int i = 0; i < counted; ++i)
        expected += Text(Numbered(3, 5));
    EXPECT_EQ(kept, expected);
}

TEST_F(RecorderTest, FileThatCannotBeCreatedStartsNothing) {
    EXPECT_FALSE(
        recorder.Start(dir / "missing/data.dat", 0, phone.Address(), port, Local(), &window));
    EXPECT_FALSE(recorder.Receiving());
    phone.SendTo(kLoopback, port, Numbered(20, 6));
    EXPECT_FALSE(window.Next(200)) << "no socket listens";
}

TEST(RecvPacketPort, ProfileMovesItOff60006) {
    MemoryProfile profile;
    EXPECT_EQ(RecvPacketPortFromProfile(profile), 60006);
    profile.WriteProfileInt("SavePacket", "Port", 40123);
    EXPECT_EQ(RecvPacketPortFromProfile(profile), 40123);
    profile.WriteProfileInt("SavePacket", "Port", 70000);
    EXPECT_EQ(RecvPacketPortFromProfile(profile), 60006);
}
