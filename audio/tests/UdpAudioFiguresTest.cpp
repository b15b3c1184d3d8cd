// The arithmetic of the audio test's report and its play buffer: lining up two recordings,
// their signal-to-noise ratio, the packet-by-packet account of an echo on synthetic
// timelines (no sockets), and the play buffer that never runs past its end.
#include "audio/AudioQuality.h"
#include "audio/PlayBuffer.h"
#include "audio/UdpAudioMeter.h"

#include <algorithm>
#include <map>
#include <set>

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

std::string ReportText(const UdpAudioReport& report) {
    std::string text;
    for (const std::string& line : ReportLines(report))
        text += line + "\n";
    return text;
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

// A synthetic run of the test: bursts of 24 packets of 80 samples every 240 ms, as the
// recorder's buffers make them, each packet's bytes its samples (so that an echo decodes to
// exactly what was sent), echoed after a delay with the faults the timeline says. Silent
// seconds send equal packets, as silence does.
struct Timeline {
    int bursts = 10;
    int delayMs = 100;
    std::set<int> silentBursts;   // bursts of equal, silent packets
    std::set<int> repeatedBursts; // bursts of three frames over and over, as a VAD repeats
    std::set<int> dropped;        // sent packets that do not come back
    std::set<int> late;           // come back a burst later than they should
    std::set<int> duplicated;     // come back twice
    int foreignEvery = 0;         // > 0: a datagram of bytes never sent after every Nth echo
    int strangerEvery = 0;        // > 0: a copy of the echo from another sender after every Nth
    int jitterMs = 0;             // each burst's delay changes by +- this, burst by burst
    int endMs = -1;               // the end of the run; -1: a second after the last burst
};

UdpAudioReport RunTimeline(const Timeline& t) {
    const Samples noise = Noise(static_cast<std::size_t>(t.bursts) * 24 * 80, 7);
    auto samplesOf = [&](int i) {
        if (t.silentBursts.contains(i / 24))
            return Samples(80, 0);
        if (t.repeatedBursts.contains(i / 24))
            i %= 3;
        return Samples(noise.begin() + i * 80, noise.begin() + i * 80 + 80);
    };
    struct Arrival {
        long long ms;
        int packet; // -1: foreign bytes
        bool fromPeer;
    };
    std::vector<Arrival> arrivals;
    CUdpAudioMeter meter;
    int echoes = 0;
    for (int i = 0; i < t.bursts * 24; ++i) {
        const long long sentMs = 1000 + i / 24 * 240;
        const Samples pcm = samplesOf(i);
        meter.Sent(sentMs, Bytes(pcm), 160, Bytes(pcm), 160);
        if (t.dropped.contains(i))
            continue;
        const long long jitter = t.jitterMs * (i / 24 % 2 ? 1 : -1);
        const long long back = sentMs + t.delayMs + jitter + (t.late.contains(i) ? 240 : 0);
        arrivals.push_back({back, i, true});
        if (t.duplicated.contains(i))
            arrivals.push_back({back, i, true});
        ++echoes;
        if (t.foreignEvery > 0 && echoes % t.foreignEvery == 0)
            arrivals.push_back({back, -1, true});
        if (t.strangerEvery > 0 && echoes % t.strangerEvery == 0)
            arrivals.push_back({back, i, false});
    }
    std::stable_sort(arrivals.begin(), arrivals.end(),
                     [](const Arrival& a, const Arrival& b) { return a.ms < b.ms; });
    const long long endMs = t.endMs >= 0 ? t.endMs : 1000 + t.bursts * 240 + 1000;
    const Samples strange = Noise(80, 99);
    for (const Arrival& arrival : arrivals) {
        if (arrival.ms > endMs)
            break;
        const Samples pcm = arrival.packet < 0 ? strange : samplesOf(arrival.packet);
        meter.Received(arrival.ms, arrival.fromPeer, Bytes(pcm), 160, Bytes(pcm), 160);
    }
    return meter.Report(endMs);
}

struct TimelineCase {
    const char* name;
    Timeline timeline;
    int lost, reordered, inFlight, foreign, duplicated;
};

TEST(UdpAudioMeter, EachEchoIsMatchedToThePacketItEchoes) {
    Timeline clean;
    Timeline lossy;
    lossy.dropped = {5, 30, 31, 100, 200};
    Timeline silentLoss; // losses inside silence, one at the end of a silent burst
    silentLoss.silentBursts = {2, 3, 4};
    silentLoss.dropped = {50, 60, 71, 95, 120};
    Timeline reordered;
    reordered.late = {10, 40, 41};
    Timeline foreign;
    foreign.foreignEvery = 30;
    foreign.strangerEvery = 50;
    Timeline doubled;
    doubled.duplicated = {3, 77};
    Timeline silentTail; // the microphone's file ended: nothing but equal packets
    silentTail.silentBursts = {4, 5, 6, 7, 8, 9};
    for (int i = 9; i < 240; i += 10)
        silentTail.dropped.insert(i);
    Timeline cut = lossy; // ended 50 ms after the last burst went out, 100 ms delay
    cut.endMs = 1000 + 9 * 240 + 50;
    Timeline repeated; // losses among repeated frames, sent in one burst together
    repeated.repeatedBursts = {3, 4, 5, 6};
    repeated.dropped = {75, 80, 100, 101, 150};
    Timeline jittery = silentLoss;
    jittery.jitterMs = 15;
    const TimelineCase cases[] = {
        {"clean", clean, 0, 0, 0, 0, 0},
        {"five lost", lossy, 5, 0, 0, 0, 0},
        {"lost in silence", silentLoss, 5, 0, 0, 0, 0},
        {"three late by a burst", reordered, 0, 3, 0, 0, 0},
        {"foreign bytes and a stranger", foreign, 0, 0, 0, 8 + 4, 0},
        {"two duplicates", doubled, 0, 0, 0, 0, 2},
        {"every 10th lost, silent tail", silentTail, 24, 0, 0, 0, 0},
        {"the last burst on its way", cut, 5, 0, 24, 0, 0},
        {"lost in silence, with jitter", jittery, 5, 0, 0, 0, 0},
        {"lost among repeated frames", repeated, 5, 0, 0, 0, 0},
    };
    for (const TimelineCase& c : cases) {
        const UdpAudioReport report = RunTimeline(c.timeline);
        EXPECT_EQ(report.sent, 240) << c.name;
        EXPECT_EQ(report.lost, c.lost) << c.name;
        EXPECT_EQ(report.reordered, c.reordered) << c.name;
        EXPECT_EQ(report.inFlight, c.inFlight) << c.name;
        EXPECT_EQ(report.foreign, c.foreign) << c.name;
        EXPECT_EQ(report.duplicated, c.duplicated) << c.name;
        EXPECT_EQ(report.echoed + report.lost + report.inFlight, report.sent) << c.name;
        EXPECT_EQ(report.received, report.echoed + report.foreign + report.duplicated) << c.name;
        // Every echo decodes to what its packet was made of: nothing but the faults shows.
        EXPECT_TRUE(std::isinf(report.snrDb)) << c.name << ": " << ReportText(report);
        EXPECT_NEAR(report.delayMs, 100, c.timeline.jitterMs) << c.name;
        EXPECT_EQ(static_cast<int>(report.points.size()), 240) << c.name;
    }
}

TEST(UdpAudioMeter, LossesAreShownWhereTheyHappened) {
    Timeline silentLoss;
    silentLoss.silentBursts = {2, 3};
    silentLoss.dropped = {50, 70};
    const UdpAudioReport report = RunTimeline(silentLoss);
    std::vector<int> lost;
    for (std::size_t i = 0; i < report.points.size(); ++i)
        if (report.points[i].delayMs == -1)
            lost.push_back(static_cast<int>(i));
    // Equal packets of one burst are alike; the loss stays in its burst.
    ASSERT_EQ(lost.size(), 2u);
    EXPECT_EQ(lost[0] / 24, 2);
    EXPECT_EQ(lost[1] / 24, 2);
    EXPECT_EQ(report.points[0].sentMs, 0);
    EXPECT_EQ(report.points[24].sentMs, 240);
    ASSERT_GE(report.perSecond.size(), 3u);
    EXPECT_EQ(report.perSecond[0].sent, 5 * 24); // bursts at 0, 240, ... 960 ms
    EXPECT_EQ(report.perSecond[0].lost, 2);
    EXPECT_EQ(report.perSecond[1].lost, 0);
}

TEST(UdpAudioMeter, DelayJitterAndSignalToNoiseOfTheEcho) {
    // Packets of 80 samples every 20 ms come back 70 ms later, every other one 4 ms later
    // still, decoded with a codec's delay of 40 samples and a little noise.
    const Samples sent = Noise(10 * 1920, 5);
    Samples decoded = Delayed(sent, 40);
    const Samples error = Noise(decoded.size(), 6, 80);
    for (std::size_t i = 0; i < decoded.size(); ++i)
        decoded[i] = static_cast<std::int16_t>(decoded[i] + error[i]);
    CUdpAudioMeter meter;
    for (int i = 0; i < 240; ++i) {
        meter.Sent(i * 20, Bytes(sent, i * 80u), 160, Bytes(sent, i * 80u), 160);
        if (i % 20 == 7 || i % 20 == 8)
            continue; // lost: their places stay out of the comparison
        meter.Received(i * 20 + 70 + (i % 2) * 4, true, Bytes(sent, i * 80u), 160,
                       Bytes(decoded, i * 80u), 160);
    }
    const UdpAudioReport report = meter.Report(240 * 20 + 200);
    EXPECT_EQ(report.lost, 24);
    EXPECT_EQ(report.delayMs, 70);
    EXPECT_EQ(report.delay95Ms, 74);
    EXPECT_EQ(report.longestGapMs, 3 * 20 + 4); // from packet 6 to packet 9
    // The transit changes by 4 ms from nearly each echo to the next: the smoothed jitter
    // nears 4 ms.
    EXPECT_NEAR(report.jitterMs, 4.0, 0.3);
    EXPECT_NEAR(report.snrDb, 40.0, 1.0); // noise 100 times weaker than the signal
    // The 120 ms after each loss are the decoder's recovery: 12 packets of 10 ms each, 11
    // after the last loss, where the run ends.
    EXPECT_EQ(report.recovering, 11 * 12 + 11);
    const std::string line = ReportText(report);
    EXPECT_NE(line.find("(without the 143 echoes just after losses"), std::string::npos) << line;
    EXPECT_NE(line.find("delay 70 ms (95 % within 74 ms)"), std::string::npos) << line;
    EXPECT_NE(line.find("longest gap 64 ms"), std::string::npos) << line;

    UdpAudioReport lossless;
    lossless.snrDb = INFINITY;
    EXPECT_NE(ReportText(lossless).find("SNR lossless"), std::string::npos);
    EXPECT_NE(ReportText(UdpAudioReport{}).find("delay -, jitter -, SNR -"), std::string::npos);
}

TEST(UdpAudioMeter, EmptyDatagramsAreCountedApartAndSaidOnce) {
    CUdpAudioMeter meter;
    const std::uint8_t none = 0;
    for (int i = 0; i < 6; ++i) {
        meter.Sent(i * 40, &none, 0, nullptr, 0);
        meter.Received(i * 40 + 5, true, &none, 0, nullptr, 0);
    }
    const UdpAudioReport report = meter.Report(1000);
    EXPECT_EQ(report.sent, 0);
    EXPECT_EQ(report.received, 0);
    EXPECT_EQ(report.lost, 0);
    EXPECT_EQ(report.emptySent, 6);
    EXPECT_EQ(report.emptyReceived, 6);
    const std::string text = ReportText(report);
    EXPECT_NE(text.find("6 empty datagrams sent and 6 received"), std::string::npos) << text;
    EXPECT_EQ(ReportText(UdpAudioReport{}).find("empty"), std::string::npos);
}
