// The figures of one UDP audio test for a tester who wants numbers beside the sound: what
// was sent and what came back, matched packet by packet (an echoing phone returns the same
// bytes; CEchoMatcher), and the audio of each packet that came back against the audio it
// was made of.
#pragma once

#include "audio/EchoMatcher.h"

#include <cstdint>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

// One second of the run, by send time.
struct UdpAudioSecond {
    int sent = 0;
    int lost = 0;
    double snrDb = std::numeric_limits<double>::quiet_NaN(); // as UdpAudioReport::snrDb
};

struct UdpAudioReport {
    int sent = 0;          // audio datagrams handed to the socket (empty ones apart)
    int received = 0;      // audio datagrams received (empty ones apart)
    int echoed = 0;        // received ones matched to the sent packet they echo
    int lost = 0;          // sent ones that did not come back in time
    int reordered = 0;     // echoes that came after one of a packet sent later
    int inFlight = 0;      // sent within the last delay plus 100 ms and not back (yet)
    int foreign = 0;       // from another sender, or bytes no sent packet had
    int duplicated = 0;    // bytes of a sent packet that had come back already
    int emptySent = 0;     // empty datagrams sent (the codec made no audio of a chunk)
    int emptyReceived = 0; // empty datagrams received
    int longestGapMs = -1; // the longest wait between two echoes; -1: fewer than two
    int delayMs = -1;      // median from sending a packet until its echo; -1: none came
    int delay95Ms = -1;    // the 95th percentile of the same
    double jitterMs = -1;  // the interarrival jitter of the echoes (RFC 3550); -1: fewer than two
    // The audio of the echoes against the audio they were made of, each packet at its own
    // match (lined up for the codec's own delay only): +infinity when equal, NaN when not
    // measured (nothing decoded, or silence sent).
    double snrDb = std::numeric_limits<double>::quiet_NaN();
    // Echoes left out of the SNR: those just after a loss, while the decoder recovers.
    int recovering = 0;
    double seconds = 0; // the run's length
    // The packets the figures are of, and after the first kKeptPackets, how many more there
    // were (counted as sent or received, but not matched).
    int unmatchedBeyond = 0;

    // By sent packet: when it was sent and its delay (-1: lost, -2: in flight), from the
    // start of the run; and per second of the run.
    struct Point {
        long long sentMs;
        int delayMs;
    };
    std::vector<Point> points;
    std::vector<UdpAudioSecond> perSecond;

    // Lost packets as a share of those that should have come back, in percent.
    double LossPercent() const;
};

// The report as lines of a trace: "Udp audio report: sent 200, received 200, echoed 200,
// lost 0 (0.0 %), ...", then the times and the SNR, then (once) the empty datagrams, if any.
std::vector<std::string> ReportLines(const UdpAudioReport& report);

// After a lost packet the decoder's state is not the encoder's: the audio of this many
// samples after the gap is the decoder of the codec type finding its way back, not the
// codec's own distortion.
std::size_t DecoderRecoverySamples(int codecType);

// The figures of a running test, for a window on another thread: the test's thread puts
// them, the window takes the latest.
class CUdpAudioLive {
public:
    void Put(UdpAudioReport report) {
        std::lock_guard lock(m_mutex);
        m_report = std::move(report);
        ++m_version;
    }
    // The latest figures when they are newer than version, which is then theirs.
    bool TakeNewer(int& version, UdpAudioReport& report) const {
        std::lock_guard lock(m_mutex);
        if (m_version == version)
            return false;
        version = m_version;
        report = m_report;
        return true;
    }

private:
    mutable std::mutex m_mutex;
    UdpAudioReport m_report;
    int m_version = 0;
};

class CUdpAudioMeter {
public:
    explicit CUdpAudioMeter(std::size_t recoverySamples = 960)
        : m_recoverySamples(recoverySamples) {}

    // The packets of about 20 minutes at 100 a second, and two minutes of audio.
    static constexpr std::size_t kKeptPackets = 1 << 17;
    static constexpr std::size_t kKeptSamples = 120 * 8000;

    // Times are milliseconds on one clock; pcm is the packet's audio (what was encoded, or
    // what the received payload decoded to; none when the test does not decode). fromPeer:
    // the datagram came from the phone's address.
    void Sent(long long ms, const std::uint8_t* packet, int length, const std::uint8_t* pcm,
              int pcmBytes);
    void Received(long long ms, bool fromPeer, const std::uint8_t* payload, int length,
                  const std::uint8_t* pcm, int pcmBytes);
    // The figures at endMs, the last moment received packets were taken.
    UdpAudioReport Report(long long endMs) const;

private:
    struct Piece {
        std::size_t start = 0;   // first sample in the sent audio
        std::size_t samples = 0; // samples of the piece that were kept
    };
    void OnEcho(int index, long long ms, const std::uint8_t* pcm, int pcmBytes);

    const std::size_t m_recoverySamples;
    CEchoMatcher m_matcher;
    long long m_startMs = -1;
    int m_sent = 0;
    int m_received = 0;
    int m_echoed = 0;
    int m_reordered = 0;
    int m_foreign = 0;
    int m_duplicated = 0;
    int m_emptySent = 0;
    int m_emptyReceived = 0;
    int m_unmatchedBeyond = 0;
    int m_latestEcho = -1; // the latest sent packet that came back
    long long m_lastEchoMs = -1;
    long long m_lastTransit = 0;
    int m_longestGapMs = -1;
    double m_jitter = -1;
    std::vector<Piece> m_pieces;                        // by sent packet
    std::vector<std::int16_t> m_sentAudio, m_echoAudio; // the echo at its sent packet's place
    std::vector<std::uint8_t> m_heard; // by sample of the sent audio: an echo's audio is there
};
