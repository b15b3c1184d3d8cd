// The audio test on its own thread against an echoing phone played by the test: the start
// and end packets around a run, every packet back, and the run's figures.
#include "audio/UdpAudioThread.h"
#include "audio/UdpAudioWnd.h"
#include "platform/Profile.h"
#include "platform/ProfileValues.h"
#include "platform/TextFile.h"
#include "testsupport/MessageCollector.h"
#include "testsupport/RunProgram.h"
#include "testsupport/ThreadLifecycle.h"
#include "testsupport/UdpPeer.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Echoes every audio packet to its sender and keeps the control packets.
class EchoPhone {
public:
    EchoPhone() : m_thread([this] { Run(); }) {}
    ~EchoPhone() {
        // The flag is enough to end the thread because Receive(20) returns empty-handed when
        // nothing arrives, and the loop then looks at the flag again.
        m_stop = true;
        m_thread.join();
    }
    UdpPeer& Peer() { return m_peer; }
    std::vector<Bytes> Controls() {
        // Returns a copy taken under the lock, since Run may append from its own thread at the
        // same time.
        std::lock_guard lock(m_mutex);
        return m_controls;
    }

private:
    void Run() {
        while (!m_stop) {
            std::optional<UdpDatagram> datagram = m_peer.Receive(20);
            if (!datagram)
                continue;
            // Both the length and the first byte are checked, so a longer audio packet that
            // happens to begin with '#' is still echoed.
            if (datagram->bytes.size() == 4 && datagram->bytes[0] == '#') {
                std::lock_guard lock(m_mutex);
                m_controls.push_back(datagram->bytes);
            } else {
                m_peer.SendTo(datagram->sender, datagram->port, datagram->bytes);
            }
        }
    }

    UdpPeer m_peer{"127.0.0.3"};
    std::atomic<bool> m_stop = false;
    std::mutex m_mutex;
    std::vector<Bytes> m_controls;
    // Declared last so that the socket, flag, mutex and list exist before Run starts using them.
    std::thread m_thread;
};

UdpAudioOptions EchoOptions(const ScratchDir& dir, UdpPeer& phone) {
    MemoryProfile profile;
    profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
    UdpAudioOptions options;
    options.peer = phone.Address();
    options.port = phone.Port();
    options.local = ComputerAddresses(profile);
    options.micFile = dir / "mic.pcm";
    options.speakerFile = dir / "speaker.pcm";
    options.saveName = dir / "save.dat";
    return options;
}

} // namespace

TEST(UdpAudioThread, EchoRunComesBackWholeAndIsReported) {
    ScratchDir dir;
    // Three buffers of 3840 bytes, each 24 packets of 160. The pattern repeats after 251 bytes, so
    // all 72 packets differ and a lost or swapped one cannot pass for its neighbour.
    std::string voice(3 * 3840, '\0');
    for (std::size_t i = 0; i < voice.size(); ++i)
        voice[i] = static_cast<char>(i * 7 % 251);
    WriteWholeFile(dir / "mic.pcm", voice);
    EchoPhone phone;
    UdpAudioOptions options = EchoOptions(dir, phone.Peer());
    options.saveIncoming = true;
    CEvent exitEvent;
    MessageCollector observer;
    CUdpAudioThread thread(options, exitEvent, &observer);
    ASSERT_TRUE(thread.Start());
    std::this_thread::sleep_for(std::chrono::milliseconds(1300));
    thread.Stop();

    // Comparing the whole list also proves that no further control packet was sent. The second
    // byte is '3' here and '4' in the test below, which turns both realtime options off.
    EXPECT_EQ(phone.Controls(), (std::vector<Bytes>{{'#', '3', '*', '0'}, {'#', '3', '*', '7'}}));
    const UdpAudioReport& report = thread.Report();
    // A buffer of 24 packets every 240 ms: four or five of them in 1.3 s.
    EXPECT_GE(report.sent, 4 * 24);
    // Packets leave in whole buffers, so stopping in the middle of a run never leaves part of one
    // counted.
    EXPECT_EQ(report.sent % 24, 0);
    EXPECT_EQ(report.echoed, report.received);
    // Stop may come while the last packets are still on their way. Those count as in flight and
    // not as lost, which keeps the sum exact at any moment of stopping.
    EXPECT_EQ(report.echoed + report.inFlight, report.sent);
    EXPECT_EQ(report.lost, 0);
    EXPECT_EQ(report.reordered, 0);
    EXPECT_TRUE(std::isinf(report.snrDb)) << "pass-through comes back as it went";
    EXPECT_GE(report.delayMs, 0);
    EXPECT_LT(report.delayMs, 200);
    EXPECT_GE(report.longestGapMs, 100);
    EXPECT_GT(report.seconds, 0.9);
    // What came back is saved as it came: the microphone's samples, high byte first.
    std::string saved;
    ASSERT_TRUE(ReadWholeFile(dir / "save.dat", saved));
    ASSERT_GE(saved.size(), voice.size());
    // Each pair is compared swapped: the voice starts with bytes 0 and 7, so the saved file must
    // start with 7 and 0. Only the length of the voice is compared, as the file may be longer.
    for (std::size_t i = 0; i + 1 < voice.size(); i += 2)
        ASSERT_EQ(saved.substr(i, 2), (std::string{voice[i + 1], voice[i]})) << i;
    // A run without trouble posts no notice.
    EXPECT_FALSE(observer.Next(0));
}

TEST(UdpAudioThread, NoticeReachesTheObserverAndStopWithoutStartDoesNothing) {
    ScratchDir dir;
    UdpPeer phone("127.0.0.3");
    UdpAudioOptions options = EchoOptions(dir, phone);
    options.saveIncoming = true;
    // The folder does not exist, so opening the file fails and the notice is posted. The run goes
    // on regardless: the start and end packets are still expected below.
    options.saveName = dir / "missing/save.dat";
    options.realtimeDecode = false;
    options.realtimeEncode = false;
    CEvent exitEvent;
    MessageCollector observer;
    {
        // Shares the phone and observer with the real run. Had this Stop sent an end packet or a
        // notice, it would be first in line and fail the checks that follow.
        CUdpAudioThread idle(options, exitEvent, &observer);
        idle.Stop();
    }
    CUdpAudioThread thread(options, exitEvent, &observer);
    ASSERT_TRUE(thread.Start());
    std::optional<ThreadMessage> notice = observer.Next();
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->message, WM_UDP_AUDIO_NOTICE);
    EXPECT_EQ(std::string(notice->data.begin(), notice->data.end()), "Can not open dst file");
    std::optional<UdpDatagram> start = phone.Receive();
    ASSERT_TRUE(start);
    EXPECT_EQ(start->bytes, (Bytes{'#', '4', '*', '0'}));
    thread.Stop();
    // The very next datagram after the start packet has to be the end packet, so this also shows
    // that no audio was sent in between.
    std::optional<UdpDatagram> end = phone.Receive();
    ASSERT_TRUE(end);
    EXPECT_EQ(end->bytes, (Bytes{'#', '4', '*', '7'}));
    EXPECT_EQ(thread.Report().sent, 0);
}

TEST(UdpAudioThread, StartedAndDestroyedAtOnceStopsCleanly) {
    ScratchDir dir;
    UdpPeer phone("127.0.0.3");
    const UdpAudioOptions options = EchoOptions(dir, phone);
    StartAndDestroyAtOnce([&](CEvent& exitEvent) {
        return std::make_unique<CUdpAudioThread>(options, exitEvent, nullptr);
    });
}

// The profile is a file anyone may edit: a value outside its range counts as absent.
TEST(UdpAudioOptions, ValuesOutsideTheirRangeFallBackToTheDefaults) {
    MemoryProfile profile;
    profile.WriteProfileInt("UdpAudio", "Port", 70000);
    profile.WriteProfileInt("Audio", "CodecType", 9);
    profile.WriteProfileInt("Peer", "IPAddress", static_cast<int>(0xE0000001)); // multicast
    const UdpAudioOptions options = ReadUdpAudioOptions(profile);
    EXPECT_EQ(options.port, kUdpAudioPort);
    EXPECT_EQ(options.codecType, 0);
    EXPECT_EQ(options.peer, kDefaultPhoneAddress);
}
