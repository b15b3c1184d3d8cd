// The arithmetic of the audio test's report and its play buffer: lining up two recordings,
// their signal-to-noise ratio, the packet-by-packet account of an echo, and the play buffer
// that never runs past its end.
#include "audio/AudioQuality.h"
#include "audio/PlayBuffer.h"
#include "audio/UdpAudioMeter.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

using Samples = std::vector<std::int16_t>;

Samples Noise(std::size_t n, unsigned seed, int amplitude = 8000) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(-amplitude, amplitude);
    Samples samples(n);
    for (std::int16_t& sample : samples)
        sample = static_cast<std::int16_t>(value(random));
    return samples;
}

// received[i + lag] == sent[i].
Samples Delayed(const Samples& sent, int lag) {
    Samples received;
    if (lag >= 0) {
        received.assign(static_cast<std::size_t>(lag), 0);
        received.insert(received.end(), sent.begin(), sent.end());
    } else {
        received.assign(sent.begin() - lag, sent.end());
    }
    return received;
}

const std::uint8_t* Bytes(const Samples& samples, std::size_t first = 0) {
    return reinterpret_cast<const std::uint8_t*>(samples.data() + first);
}

} // namespace

TEST(AudioQuality, CorrelationFindsTheLagEitherWay) {
    const Samples sent = Noise(24000, 1);
    for (int lag : {0, 1, 37, 800, -25, -3000}) {
        EXPECT_EQ(CorrelationLag(sent, Delayed(sent, lag), 4000), lag) << lag;
        EXPECT_TRUE(std::isinf(AlignedSnrDb(sent, Delayed(sent, lag), lag))) << lag;
    }
    // Beyond the search the lag is not found.
    EXPECT_NE(CorrelationLag(sent, Delayed(sent, 5000), 4000), 5000);
    EXPECT_EQ(CorrelationLag(sent, {}, 100), 0);
    EXPECT_EQ(CorrelationLag(Samples(100, 0), sent, 100), 0);
}

TEST(AudioQuality, SignalToNoiseOfAKnownError) {
    const Samples sent = Noise(16000, 2, 10000);
    const Samples error = Noise(16000, 3, 1000);
    Samples received(sent.size());
    double signal = 0, noise = 0;
    for (std::size_t i = 0; i < sent.size(); ++i) {
        received[i] = static_cast<std::int16_t>(sent[i] + error[i]);
        signal += double(sent[i]) * sent[i];
        noise += double(error[i]) * error[i];
    }
    EXPECT_NEAR(AlignedSnrDb(sent, received, 0), 10 * std::log10(signal / noise), 1e-9);
    EXPECT_NEAR(AlignedSnrDb(sent, received, 0), 20.0, 0.5); // amplitudes 10:1
    // At the wrong lag the figure falls to about 0 dB or below.
    EXPECT_LT(AlignedSnrDb(sent, received, 5), 1.0);
    EXPECT_TRUE(std::isnan(AlignedSnrDb(sent, received, 20000)));
    EXPECT_TRUE(std::isnan(AlignedSnrDb(Samples(50, 0), received, 0)));
}

TEST(PlayBuffer, BlockIsHandedAtItsSizeAndNothingRunsPastTheEnd) {
    CPlayBuffer buffer;
    std::vector<std::uint8_t> packet(480, 7);
    for (int i = 1; i < 8; ++i) {
        EXPECT_FALSE(buffer.Append(packet.data(), 480));
        EXPECT_EQ(buffer.Fill(), 480 * i);
    }
    EXPECT_TRUE(buffer.Append(packet.data(), 480)); // eight G.723.1 frames: one block
    EXPECT_EQ(buffer.Fill(), kPlayBlockSize);
    buffer.TakeBlock();
    EXPECT_EQ(buffer.Fill(), 0);

    // A packet that decodes to more than the room behind the fill is cut at the end.
    std::vector<std::uint8_t> first(3000, 1), second(4800, 2);
    EXPECT_FALSE(buffer.Append(first.data(), 3000));
    EXPECT_TRUE(buffer.Append(second.data(), 4800));
    EXPECT_EQ(buffer.Fill(), kPlayBufferSize);
    EXPECT_EQ(buffer.Block()[2999], 1);
    EXPECT_EQ(buffer.Block()[3000], 2);
    EXPECT_EQ(buffer.Block()[kPlayBufferSize - 1], 2);
    EXPECT_TRUE(buffer.Append(first.data(), 3000)); // full: nothing more is taken
    EXPECT_EQ(buffer.Fill(), kPlayBufferSize);
    EXPECT_EQ(buffer.Block()[kPlayBufferSize - 1], 2);
    buffer.TakeBlock();
    EXPECT_FALSE(buffer.Append(first.data(), -5));
    EXPECT_EQ(buffer.Fill(), 0);
}

// An echo of 20 packets of 80 samples each, sent in bursts of 10 every 100 ms and each
// back after 30 ms, except as the case says.
struct EchoCase {
    const char* name;
    std::vector<int> order; // the sent packets that come back, in the order they come
    int sent;
    UdpAudioReport expected;
};

TEST(UdpAudioMeter, CountsTheEchoPacketByPacket) {
    const Samples audio = Noise(20 * 80, 4);
    auto packetOf = [&](int i) {
        return std::vector<std::uint8_t>(Bytes(audio, i * 80), Bytes(audio, i * 80 + 80));
    };
    std::vector<int> all(20);
    for (int i = 0; i < 20; ++i)
        all[static_cast<std::size_t>(i)] = i;
    std::vector<int> dropped = all;
    dropped.erase(dropped.begin() + 12); // one lost
    dropped.erase(dropped.begin() + 5);  // and another
    std::vector<int> swapped = all;
    std::swap(swapped[3], swapped[4]);
    std::vector<int> cut(all.begin(), all.begin() + 16); // four still on their way

    auto expect = [](int echoed, int lost, int reordered, int inFlight) {
        UdpAudioReport report;
        report.echoed = echoed;
        report.lost = lost;
        report.reordered = reordered;
        report.inFlight = inFlight;
        return report;
    };
    const EchoCase cases[] = {
        {"all back", all, 20, expect(20, 0, 0, 0)},
        {"two lost", dropped, 20, expect(18, 2, 0, 0)},
        {"reordered", swapped, 20, expect(20, 0, 1, 0)},
        {"in flight", cut, 20, expect(16, 0, 0, 4)},
    };
    for (const EchoCase& c : cases) {
        CUdpAudioMeter meter;
        for (int i = 0; i < c.sent; ++i) {
            const std::vector<std::uint8_t> packet = packetOf(i);
            meter.Sent(1000 + i / 10 * 100, packet.data(), 160, packet.data(), 160);
        }
        for (int i : c.order) {
            const std::vector<std::uint8_t> packet = packetOf(i);
            meter.Received(1030 + i / 10 * 100, packet.data(), 160, packet.data(), 160);
        }
        const UdpAudioReport report = meter.Report(1300);
        EXPECT_EQ(report.sent, c.sent) << c.name;
        EXPECT_EQ(report.received, static_cast<int>(c.order.size())) << c.name;
        EXPECT_EQ(report.echoed, c.expected.echoed) << c.name;
        EXPECT_EQ(report.lost, c.expected.lost) << c.name;
        EXPECT_EQ(report.reordered, c.expected.reordered) << c.name;
        EXPECT_EQ(report.inFlight, c.expected.inFlight) << c.name;
        EXPECT_EQ(report.longestGapMs, 100) << c.name;
        EXPECT_DOUBLE_EQ(report.seconds, 0.3) << c.name;
    }
    CUdpAudioMeter lossy;
    for (int i = 0; i < 20; ++i) {
        const std::vector<std::uint8_t> packet = packetOf(i);
        lossy.Sent(0, packet.data(), 160, nullptr, 0);
    }
    for (int i : dropped) {
        const std::vector<std::uint8_t> packet = packetOf(i);
        lossy.Received(0, packet.data(), 160, nullptr, 0);
    }
    EXPECT_DOUBLE_EQ(lossy.Report(0).LossPercent(), 10.0);
}

TEST(UdpAudioMeter, SilenceOfEqualPacketsStillCountsOneLoss) {
    const std::vector<std::uint8_t> quiet(160, 0);
    CUdpAudioMeter meter;
    for (int i = 0; i < 10; ++i)
        meter.Sent(i, quiet.data(), 160, nullptr, 0);
    for (int i = 0; i < 9; ++i) // one of the ten never comes back
        meter.Received(100 + i, quiet.data(), 160, nullptr, 0);
    const std::vector<std::uint8_t> last(160, 1);
    meter.Sent(10, last.data(), 160, nullptr, 0);
    meter.Received(110, last.data(), 160, nullptr, 0);
    const UdpAudioReport report = meter.Report(200);
    EXPECT_EQ(report.echoed, 10);
    EXPECT_EQ(report.lost, 1);
    EXPECT_EQ(report.inFlight, 0);
    EXPECT_TRUE(std::isnan(report.snrDb)) << "no audio was kept";
    EXPECT_EQ(report.delayMs, -1);
}

TEST(UdpAudioMeter, DelayAndSignalToNoiseOfTheReturnedAudio) {
    // Bursts of 24 packets every 240 ms come back 70 ms later, decoded with a delay of 40
    // samples and a little noise, as a codec would.
    const Samples sent = Noise(10 * 1920, 5);
    Samples decoded = Delayed(sent, 40);
    const Samples error = Noise(decoded.size(), 6, 80);
    for (std::size_t i = 0; i < decoded.size(); ++i)
        decoded[i] = static_cast<std::int16_t>(decoded[i] + error[i]);
    CUdpAudioMeter meter;
    for (int i = 0; i < 240; ++i)
        meter.Sent(i / 24 * 240, Bytes(sent, i * 80u), 160, Bytes(sent, i * 80u), 160);
    for (int i = 0; i < 240; ++i)
        meter.Received(i / 24 * 240 + 70, Bytes(decoded, i * 80u), 160, Bytes(decoded, i * 80u),
                       160);
    const UdpAudioReport report = meter.Report(2500);
    EXPECT_EQ(report.delayMs, 70);
    EXPECT_NEAR(report.snrDb, 40.0, 1.0); // noise 100 times weaker than the signal
    EXPECT_EQ(report.longestGapMs, 240);
    const std::string line = ReportLine(report);
    EXPECT_NE(line.find("delay 70 ms"), std::string::npos) << line;
    EXPECT_NE(line.find("longest gap 240 ms"), std::string::npos) << line;

    UdpAudioReport lossless;
    lossless.snrDb = INFINITY;
    EXPECT_NE(ReportLine(lossless).find("SNR lossless"), std::string::npos);
    EXPECT_NE(ReportLine(UdpAudioReport{}).find("delay -, SNR -"), std::string::npos);
}
