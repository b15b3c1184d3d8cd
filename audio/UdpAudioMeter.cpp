/*
 * Measures a run from two streams of calls, Sent and Received, and works out the figures in
 * Report. Packets are matched by a fingerprint of their bytes: Sent queues its index under the
 * fingerprint, and Received takes the oldest index waiting there. Beside this, Keep joins the
 * audio of each direction into one array and notes when each piece came, so that Report can line
 * up the two arrays and turn the sample offset into a delay.
 */
#include "audio/UdpAudioMeter.h"

#include "audio/AudioQuality.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// What one run keeps for the comparison: the packets of about 20 minutes at 100 a second,
// and two minutes of audio each way. Counts go on beyond.
constexpr std::size_t kKeptPackets = 1 << 17;
// 960000 samples for each direction.
constexpr std::size_t kKeptSamples = 120 * 8000;
// Audio that came back more than this far from where it was sent is not looked for.
constexpr int kLongestLag = 2 * 8000;

// Matching relies on this value alone; the bytes themselves are not kept or compared.
std::uint64_t Fingerprint(const std::uint8_t* bytes, int length) {
    std::uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < length; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash ^ static_cast<std::uint64_t>(length);
}

} // namespace

double UdpAudioReport::LossPercent() const {
    // Packets still in flight are left out: 190 echoed and 10 lost give 5.0 %, whatever else is on
    // its way.
    return echoed + lost > 0 ? 100.0 * lost / (echoed + lost) : 0.0;
}

std::string ReportLine(const UdpAudioReport& report) {
    // A figure that was not measured stays a dash.
    char gap[32] = "-", delay[32] = "-", snr[32] = "-";
    if (report.longestGapMs >= 0)
        std::snprintf(gap, sizeof gap, "%d ms", report.longestGapMs);
    if (report.delayMs >= 0)
        std::snprintf(delay, sizeof delay, "%d ms", report.delayMs);
    if (std::isinf(report.snrDb))
        std::snprintf(snr, sizeof snr, "lossless");
    else if (!std::isnan(report.snrDb))
        std::snprintf(snr, sizeof snr, "%.1f dB", report.snrDb);
    char line[256];
    std::snprintf(line, sizeof line,
                  "Udp audio report: sent %d, received %d, echoed %d, lost %d (%.1f %%), "
                  "reordered %d, in flight %d, longest gap %s, delay %s, SNR %s",
                  report.sent, report.received, report.echoed, report.lost, report.LossPercent(),
                  report.reordered, report.inFlight, gap, delay, snr);
    return line;
}

void CUdpAudioMeter::Keep(std::vector<std::int16_t>& audio, std::vector<Piece>& pieces,
                          long long ms, const std::uint8_t* pcm, int pcmBytes) {
    // An odd last byte is dropped, and the piece is cut at the limit: with 959900 samples kept, a
    // piece of 160 adds only 100. The size never passes kKeptSamples, so the unsigned subtraction
    // cannot wrap.
    const std::size_t samples =
        std::min(static_cast<std::size_t>(std::max(pcmBytes, 0)) / 2, kKeptSamples - audio.size());
    // Empty pieces are not recorded, so the starts strictly increase, which the binary search in
    // MedianDelayMs needs.
    if (samples == 0)
        return;
    const std::size_t start = audio.size();
    audio.resize(start + samples);
    std::memcpy(audio.data() + start, pcm, samples * 2);
    pieces.push_back({ms, start, samples});
}

void CUdpAudioMeter::Sent(long long ms, const std::uint8_t* packet, int length,
                          const std::uint8_t* pcm, int pcmBytes) {
    if (m_startMs < 0)
        m_startMs = ms;
    const int index = m_sent++;
    // Until the limit m_came.size() equals index. Packets beyond it still count as sent but are
    // not tracked, so they appear in none of echoed, lost and in flight.
    if (m_came.size() < kKeptPackets) {
        m_came.push_back(false);
        m_waiting[Fingerprint(packet, length)].push_back(index);
    }
    Keep(m_sentAudio, m_sentPieces, ms, pcm, pcmBytes);
}

void CUdpAudioMeter::Received(long long ms, const std::uint8_t* payload, int length,
                              const std::uint8_t* pcm, int pcmBytes) {
    if (m_startMs < 0)
        m_startMs = ms;
    ++m_received;
    if (m_lastReceivedMs >= 0)
        m_longestGapMs = std::max(m_longestGapMs, static_cast<int>(ms - m_lastReceivedMs));
    m_lastReceivedMs = ms;
    Keep(m_receivedAudio, m_receivedPieces, ms, pcm, pcmBytes);

    // The oldest sent packet of the same bytes still waiting is the one that came back.
    auto waiting = m_waiting.find(Fingerprint(payload, length));
    // An emptied queue stays in the map, hence the second test. A payload without a waiting match
    // counts as received only.
    if (waiting == m_waiting.end() || waiting->second.empty())
        return;
    const int index = waiting->second.front();
    waiting->second.pop_front();
    m_came[static_cast<std::size_t>(index)] = true;
    ++m_echoed;
    // m_lastEcho is the highest index so far: if packets return as 0, 2, 1, the last one counts as
    // reordered and m_lastEcho stays 2.
    if (index < m_lastEcho)
        ++m_reordered;
    m_lastEcho = std::max(m_lastEcho, index);
}

int CUdpAudioMeter::MedianDelayMs(int lag) const {
    std::vector<long long> delays;
    for (const Piece& piece : m_receivedPieces) {
        // Received sample r corresponds to sent sample r - lag. A piece of 160 samples starting at
        // 1600, with a lag of 800, has its middle at 1680 - 800 = 880, which lies in the sent
        // piece starting at 800 if those are 160 long too.
        const long long middle =
            static_cast<long long>(piece.start + piece.samples / 2) - static_cast<long long>(lag);
        if (middle < 0 || middle >= static_cast<long long>(m_sentAudio.size()))
            continue;
        // The sent piece that holds the middle sample of the received one.
        auto after = std::upper_bound(
            m_sentPieces.begin(), m_sentPieces.end(), static_cast<std::size_t>(middle),
            [](std::size_t sample, const Piece& sent) { return sample < sent.start; });
        // after is never begin(): the first sent piece starts at 0 and middle is not negative.
        delays.push_back(piece.ms - std::prev(after)->ms);
    }
    if (delays.empty())
        return -1;
    // Only the middle element needs its sorted place; of four delays the third smallest is taken.
    std::nth_element(delays.begin(), delays.begin() + static_cast<long>(delays.size() / 2),
                     delays.end());
    // A negative median becomes 0, since -1 means not measured.
    return static_cast<int>(std::max(0LL, delays[delays.size() / 2]));
}

UdpAudioReport CUdpAudioMeter::Report(long long endMs) const {
    UdpAudioReport report;
    report.sent = m_sent;
    report.received = m_received;
    report.echoed = m_echoed;
    report.reordered = m_reordered;
    report.longestGapMs = m_longestGapMs;
    report.seconds = m_startMs >= 0 ? static_cast<double>(endMs - m_startMs) / 1000 : 0;
    // With packets 0 to 5 sent and 0, 1 and 3 back, 2 is lost while 4 and 5 are in flight. When
    // nothing came back m_lastEcho is -1, so all tracked packets are in flight and the loss is 0
    // %.
    for (int i = 0; i < static_cast<int>(m_came.size()); ++i) {
        if (m_came[static_cast<std::size_t>(i)])
            continue;
        (i < m_lastEcho ? report.lost : report.inFlight)++;
    }
    if (!m_sentAudio.empty() && !m_receivedAudio.empty()) {
        const int lag = CorrelationLag(m_sentAudio, m_receivedAudio, kLongestLag);
        report.snrDb = AlignedSnrDb(m_sentAudio, m_receivedAudio, lag);
        report.delayMs = MedianDelayMs(lag);
    }
    return report;
}
