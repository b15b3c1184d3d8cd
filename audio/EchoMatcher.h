// Which sent packet a received one echoes. The phone's packets carry no sequence numbers,
// so a packet is known by its bytes and its time together: among the sent packets of the
// same bytes that have not come back, the earliest whose send time makes a delay close to
// the delays seen so far. Runs of equal packets (silence, a codec's repeated frames) are so
// matched in the order and at the spacing they were sent, and a loss inside such a run is
// left where it happened instead of being pushed to the run's end.
#pragma once

#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

struct EchoedPacket {
    long long sentMs;
    std::uint64_t print;   // its bytes, hashed with their length
    long long backMs = -1; // when it came back; -1: not (yet)
};

class CEchoMatcher {
public:
    // A received packet with no sent packet of its bytes.
    static constexpr int kForeign = -1;
    // A received packet whose bytes were sent, but no such packet waits for them: a duplicate,
    // or an echo later than any plausible delay.
    static constexpr int kStray = -2;
    // Echoes later than this are not looked for.
    static constexpr long long kLongestDelayMs = 3000;

    // The index of the new sent packet.
    int AddSent(long long ms, const std::uint8_t* bytes, int length);
    // The index of the sent packet that the packet received at ms echoes, now marked as come
    // back; or kForeign, kStray.
    int Match(long long ms, const std::uint8_t* bytes, int length);

    const std::vector<EchoedPacket>& Packets() const { return m_packets; }

private:
    // The sent packets of one fingerprint, oldest first; those before head came back or
    // waited longer than kLongestDelayMs.
    struct Run {
        std::vector<int> indices;
        std::size_t head = 0;
    };
    bool Plausible(long long delay) const;
    void Learn(long long delay);

    std::vector<EchoedPacket> m_packets;
    std::unordered_map<std::uint64_t, Run> m_runs;
    std::deque<long long> m_recentDelays; // of the latest matches
    long long m_expectedMs = -1;          // their median; -1: nothing matched yet
    long long m_slackMs = 0;              // how far a delay may stray from it
    int m_latest = -1;                    // the latest sent packet that came back
};
