// The figures of one UDP audio test for a tester who wants numbers beside the sound: what
// was sent and what came back, matched packet by packet (an echoing phone returns the same
// bytes), and the audio of both directions compared.
#pragma once

#include <cstdint>
#include <deque>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

struct UdpAudioReport {
    int sent = 0;          // audio packets sent
    int received = 0;      // audio packets received
    int echoed = 0;        // received packets that are sent ones come back
    int lost = 0;          // sent packets that never came back, while later ones did
    int reordered = 0;     // came back after a packet sent later than they were
    int inFlight = 0;      // sent after the last one that came back (on their way at the end)
    int longestGapMs = -1; // the longest wait between two received packets; -1: fewer than two
    int delayMs = -1;      // from sending audio until it came back; -1: not measured
    // The returned audio against the sent audio, lined up by cross-correlation: +infinity
    // when equal, NaN when not measured (no decoded audio in one direction).
    double snrDb = std::numeric_limits<double>::quiet_NaN();
    double seconds = 0; // the run's length

    // Lost packets as a share of those that should have come back, in percent.
    double LossPercent() const;
};

// "Udp audio report: sent 200, received 200, echoed 200, lost 0 (0.0 %), ...".
std::string ReportLine(const UdpAudioReport& report);

class CUdpAudioMeter {
public:
    // Times are milliseconds on one clock; pcm is the packet's audio (what was encoded, or
    // what the received payload decoded to; none when the test does not decode).
    void Sent(long long ms, const std::uint8_t* packet, int length, const std::uint8_t* pcm,
              int pcmBytes);
    void Received(long long ms, const std::uint8_t* payload, int length, const std::uint8_t* pcm,
                  int pcmBytes);
    // The figures at the end of the run.
    UdpAudioReport Report(long long endMs) const;

private:
    struct Piece {
        long long ms;
        std::size_t start;   // first sample in its direction's audio
        std::size_t samples; // samples of the piece that were kept
    };
    void Keep(std::vector<std::int16_t>& audio, std::vector<Piece>& pieces, long long ms,
              const std::uint8_t* pcm, int pcmBytes);
    int MedianDelayMs(int lag) const;

    long long m_startMs = -1;
    int m_sent = 0;
    int m_received = 0;
    int m_echoed = 0;
    int m_reordered = 0;
    int m_lastEcho = -1; // the latest sent packet that came back
    long long m_lastReceivedMs = -1;
    int m_longestGapMs = -1;
    std::vector<bool> m_came;                                     // by sent packet
    std::unordered_map<std::uint64_t, std::deque<int>> m_waiting; // payload -> sent, oldest first
    std::vector<std::int16_t> m_sentAudio, m_receivedAudio;
    std::vector<Piece> m_sentPieces, m_receivedPieces;
};
