/*
 * Counts the datagrams of a test and pairs each echo with the packet it answers, so that delay,
 * loss, jitter and SNR come from the same matches. Sent stores a packet's audio as a piece of one
 * long sample array, and Received puts the decoded echo at the same place in a parallel array. The
 * matcher's packets and the pieces are added together, so one index serves both. Report derives
 * the remaining figures from this state without changing it, so it can be asked for during a run,
 * and ReportLines turns the result into text.
 */
#include "audio/UdpAudioMeter.h"

#include "audio/AudioQuality.h"
#include "audio/CodecTypes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// The codec's own delay between its input and its decoded output, looked for up to this.
constexpr int kLongestCodecLag = 480;
// An unanswered packet is in flight when sent within the delay plus this before the end.
constexpr long long kInFlightMarginMs = 100;

// Takes energies, not amplitudes, hence the factor 10: a ratio of 100 gives 20 dB. Silence is
// tested first, so 0 against 0 is not measured rather than lossless.
double Decibels(double signal, double noise) {
    if (signal == 0)
        return std::numeric_limits<double>::quiet_NaN();
    if (noise == 0)
        return std::numeric_limits<double>::infinity();
    return 10 * std::log10(signal / noise);
}

// The value at a rank rounded down: of 5 values, 95 percent gives index 4 * 95 / 100 = 3, the
// second largest. The vector is a copy because nth_element reorders it. A negative value is raised
// to 0, which leaves -1 to mean that there were no values.
int Percentile(std::vector<long long> values, int percent) {
    if (values.empty())
        return -1;
    const std::size_t at = (values.size() - 1) * static_cast<std::size_t>(percent) / 100;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
    return static_cast<int>(std::max(0LL, values[at]));
}

std::string Decibel(double snrDb) {
    char text[32] = "-";
    if (std::isinf(snrDb))
        std::snprintf(text, sizeof text, "lossless");
    else if (!std::isnan(snrDb))
        std::snprintf(text, sizeof text, "%.1f dB", snrDb);
    return text;
}

} // namespace

std::size_t DecoderRecoverySamples(int codecType) {
    // G.711 and pass-through code each sample alone; ADPCM's step size and G.723.1's
    // predictors adapt slowly; the other frame codecs find their way back within a few
    // frames.
    if (codecType <= kCodecUlaw)
        return 0;
    return codecType == kCodecG721 || codecType == kCodecG7231 ? 1920 : 960;
}

// Packets in flight are in neither count, so they do not weigh on the share: 190 echoed and 10
// lost give 5 percent. With nothing decided yet the result is 0 rather than a division by zero.
double UdpAudioReport::LossPercent() const {
    return echoed + lost > 0 ? 100.0 * lost / (echoed + lost) : 0.0;
}

std::vector<std::string> ReportLines(const UdpAudioReport& report) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "Udp audio report: sent %d, received %d, echoed %d, lost %d (%.1f %%), "
                  "reordered %d, in flight %d, foreign %d, duplicated %d",
                  report.sent, report.received, report.echoed, report.lost, report.LossPercent(),
                  report.reordered, report.inFlight, report.foreign, report.duplicated);
    std::vector<std::string> lines = {line};

    // A dash stands for each figure that was not measured, which the report marks with a negative
    // value.
    char gap[32] = "-", delay[64] = "-", jitter[32] = "-";
    if (report.longestGapMs >= 0)
        std::snprintf(gap, sizeof gap, "%d ms", report.longestGapMs);
    if (report.delayMs >= 0)
        std::snprintf(delay, sizeof delay, "%d ms (95 %% within %d ms)", report.delayMs,
                      report.delay95Ms);
    if (report.jitterMs >= 0)
        std::snprintf(jitter, sizeof jitter, "%.1f ms", report.jitterMs);
    std::snprintf(line, sizeof line,
                  "Udp audio report: longest gap %s, delay %s, jitter %s, SNR %s", gap, delay,
                  jitter, Decibel(report.snrDb).c_str());
    lines.emplace_back(line);
    if (report.recovering > 0 && !std::isnan(report.snrDb))
        lines.back() += " (without the " + std::to_string(report.recovering) +
                        " echoes just after losses, while the decoder recovers)";
    if (report.unmatchedBeyond > 0)
        lines.push_back("Udp audio report: matched over the first " +
                        std::to_string(CUdpAudioMeter::kKeptPackets) + " packets, " +
                        std::to_string(report.unmatchedBeyond) + " more not");
    if (report.emptySent > 0 || report.emptyReceived > 0) {
        std::snprintf(line, sizeof line,
                      "Udp audio report: %d empty datagrams sent and %d received, not audio: "
                      "the codec made nothing of those chunks",
                      report.emptySent, report.emptyReceived);
        lines.emplace_back(line);
    }
    return lines;
}

void CUdpAudioMeter::Sent(long long ms, const std::uint8_t* packet, int length,
                          const std::uint8_t* pcm, int pcmBytes) {
    // The run starts at the first datagram either way, even an empty one; seconds and plotted
    // times count from here.
    if (m_startMs < 0)
        m_startMs = ms;
    if (length <= 0) {
        ++m_emptySent;
        return;
    }
    ++m_sent;
    // Past the limit a packet still counts as sent but gets no matcher entry and no piece, so the
    // two lists stay equally long.
    if (m_pieces.size() >= kKeptPackets) {
        ++m_unmatchedBeyond;
        return;
    }
    m_matcher.AddSent(ms, packet, length);
    Piece piece;
    piece.start = m_sentAudio.size();
    // The stored audio never exceeds kKeptSamples, so the subtraction cannot wrap. Once the store
    // is full, pieces have 0 samples: their packets are still matched for delay and loss but add
    // nothing to the SNR. An odd last byte is dropped.
    piece.samples =
        std::min(static_cast<std::size_t>(std::max(pcmBytes, 0)) / 2, kKeptSamples - piece.start);
    m_sentAudio.resize(piece.start + piece.samples);
    if (piece.samples > 0)
        std::memcpy(m_sentAudio.data() + piece.start, pcm, piece.samples * 2);
    m_pieces.push_back(piece);
}

void CUdpAudioMeter::Received(long long ms, bool fromPeer, const std::uint8_t* payload, int length,
                              const std::uint8_t* pcm, int pcmBytes) {
    if (m_startMs < 0)
        m_startMs = ms;
    if (length <= 0) {
        ++m_emptyReceived;
        return;
    }
    ++m_received;
    // Tested before matching, so that a stranger's datagram with the same bytes cannot use up a
    // sent packet's match.
    if (!fromPeer) {
        ++m_foreign;
        return;
    }
    // Whatever the matcher answers, exactly one counter moves. After the limit, an unknown payload
    // goes to the unmatched count, which therefore holds sent and received datagrams together.
    const int index = m_matcher.Match(ms, payload, length);
    if (index == CEchoMatcher::kForeign && m_unmatchedBeyond > 0)
        ++m_unmatchedBeyond; // perhaps the echo of a packet not kept
    else if (index == CEchoMatcher::kForeign)
        ++m_foreign;
    else if (index == CEchoMatcher::kStray)
        ++m_duplicated;
    else
        OnEcho(index, ms, pcm, pcmBytes);
}

void CUdpAudioMeter::OnEcho(int index, long long ms, const std::uint8_t* pcm, int pcmBytes) {
    ++m_echoed;
    // Echoes of packets 0, 2, 1 count one reordering: 1 arrives when the latest is already 2. The
    // latest index never goes back, so a following echo of 3 is in order.
    if (index < m_latestEcho)
        ++m_reordered;
    m_latestEcho = std::max(m_latestEcho, index);
    // RFC 3550's interarrival jitter: the change of the transit time from one echo to the
    // next, smoothed over 16.
    const long long transit = ms - m_matcher.Packets()[static_cast<std::size_t>(index)].sentMs;
    // The first echo only sets the reference. With transit times of 40, 56 and 56 ms the jitter is
    // 16 / 16 = 1 after the second echo, then 1 + (0 - 1) / 16 = 0.9375.
    if (m_lastEchoMs >= 0) {
        m_longestGapMs = std::max(m_longestGapMs, static_cast<int>(ms - m_lastEchoMs));
        const double change = static_cast<double>(std::llabs(transit - m_lastTransit));
        m_jitter = m_jitter < 0 ? change / 16 : m_jitter + (change - m_jitter) / 16;
    }
    m_lastEchoMs = ms;
    m_lastTransit = transit;

    // The echo's audio goes where the audio of its sent packet is.
    const Piece& piece = m_pieces[static_cast<std::size_t>(index)];
    // Limited to the piece, since a longer decoded echo would run into the next packet's place.
    const std::size_t samples =
        std::min(piece.samples, static_cast<std::size_t>(std::max(pcmBytes, 0)) / 2);
    if (samples == 0)
        return;
    // Grows only as far as the audio sent so far. The new samples are zero and marked unheard, so
    // Report can tell a gap from an echo of silence.
    if (m_echoAudio.size() < m_sentAudio.size()) {
        m_echoAudio.resize(m_sentAudio.size());
        m_heard.resize(m_sentAudio.size());
    }
    std::memcpy(m_echoAudio.data() + piece.start, pcm, samples * 2);
    std::fill_n(m_heard.begin() + static_cast<long>(piece.start), samples, 1);
}

UdpAudioReport CUdpAudioMeter::Report(long long endMs) const {
    UdpAudioReport report;
    report.sent = m_sent;
    report.received = m_received;
    report.echoed = m_echoed;
    report.reordered = m_reordered;
    report.foreign = m_foreign;
    report.duplicated = m_duplicated;
    report.emptySent = m_emptySent;
    report.emptyReceived = m_emptyReceived;
    report.unmatchedBeyond = m_unmatchedBeyond;
    report.longestGapMs = m_longestGapMs;
    report.jitterMs = m_jitter;
    report.seconds = m_startMs >= 0 ? static_cast<double>(endMs - m_startMs) / 1000 : 0;

    const std::vector<EchoedPacket>& packets = m_matcher.Packets();
    std::vector<long long> delays;
    for (const EchoedPacket& packet : packets)
        if (packet.backMs >= 0)
            delays.push_back(packet.backMs - packet.sentMs);
    report.delayMs = Percentile(delays, 50);
    report.delay95Ms = Percentile(delays, 95);
    // With the end at 10000 ms and a median delay of 60 ms this is 9840: an unanswered packet sent
    // at 9841 is in flight, one sent at 9840 is lost. Without any echo the delay counts as 0 and
    // only the margin remains.
    const long long inFlightFrom = endMs - std::max(report.delayMs, 0) - kInFlightMarginMs;

    // The codec's own delay, from the audio of the echoes at their places.
    const std::size_t heard = std::min(m_echoAudio.size(), m_sentAudio.size());
    // One lag for the whole run, added to a sent sample's position to find its echo. It is 0 when
    // no audio came back.
    const int lag = heard > 0 ? CorrelationLag(m_sentAudio, std::span(m_echoAudio).first(heard),
                                               kLongestCodecLag)
                              : 0;
    double signal = 0, noise = 0;
    std::vector<double> secondSignal, secondNoise;
    report.points.reserve(packets.size());
    // With 80-sample packets and a recovery of 960, losing the packet at 800 sets this to 880 +
    // 960 = 1840, so the next 12 echoes are left out. Another missing packet, lost or in flight,
    // moves it on.
    std::size_t recoverUntil = 0; // the first sample after the recovery from a loss
    for (std::size_t i = 0; i < packets.size(); ++i) {
        const EchoedPacket& packet = packets[i];
        // Needs times that do not run backwards: a send time before the start would give a huge
        // index.
        const std::size_t second = static_cast<std::size_t>(packet.sentMs - m_startMs) / 1000;
        // The three vectors grow together; a second in which nothing was sent keeps zero counts
        // and an unmeasured SNR.
        if (report.perSecond.size() <= second) {
            report.perSecond.resize(second + 1);
            secondSignal.resize(second + 1);
            secondNoise.resize(second + 1);
        }
        UdpAudioSecond& figures = report.perSecond[second];
        ++figures.sent;
        int delay = static_cast<int>(packet.backMs - packet.sentMs);
        if (packet.backMs < 0) {
            const bool inFlight = packet.sentMs > inFlightFrom;
            (inFlight ? report.inFlight : report.lost)++;
            figures.lost += inFlight ? 0 : 1;
            delay = inFlight ? -2 : -1;
        }
        report.points.push_back({packet.sentMs - m_startMs, delay});
        const Piece& piece = m_pieces[i];
        if (packet.backMs < 0) {
            recoverUntil = piece.start + piece.samples + m_recoverySamples;
            continue;
        }
        if (piece.start < recoverUntil) {
            ++report.recovering;
            continue;
        }
        // The packet's samples whose echo was heard, at the codec's delay.
        for (std::size_t s = piece.start; s < piece.start + piece.samples; ++s) {
            // The lag can point into a neighbouring packet's place or outside the array, so the
            // mark is checked at the shifted position.
            const long long at = static_cast<long long>(s) + lag;
            if (at < 0 || at >= static_cast<long long>(heard) ||
                !m_heard[static_cast<std::size_t>(at)])
                continue;
            const double x = m_sentAudio[s];
            const double d = x - m_echoAudio[static_cast<std::size_t>(at)];
            secondSignal[second] += x * x;
            secondNoise[second] += d * d;
        }
    }
    // The overall SNR comes from the summed energies, not from averaging the seconds' decibels, so
    // loud seconds weigh more and silent ones do not spoil it.
    for (std::size_t s = 0; s < report.perSecond.size(); ++s) {
        report.perSecond[s].snrDb = Decibels(secondSignal[s], secondNoise[s]);
        signal += secondSignal[s];
        noise += secondNoise[s];
    }
    report.snrDb = Decibels(signal, noise);
    return report;
}
