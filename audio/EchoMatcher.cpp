#include "audio/EchoMatcher.h"

#include <algorithm>

namespace {

// The delays the expectation follows, and the least room it leaves around them: more than
// a loaded computer's scheduling, less than the 240 ms between two of the test's bursts.
constexpr std::size_t kRecentDelays = 15;
constexpr long long kLeastSlackMs = 40;

std::uint64_t Fingerprint(const std::uint8_t* bytes, int length) {
    std::uint64_t hash = 14695981039346656037ull;
    for (int i = 0; i < length; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash ^ static_cast<std::uint64_t>(length);
}

} // namespace

int CEchoMatcher::AddSent(long long ms, const std::uint8_t* bytes, int length) {
    const int index = static_cast<int>(m_packets.size());
    const std::uint64_t print = Fingerprint(bytes, length);
    m_packets.push_back({ms, print});
    m_runs[print].indices.push_back(index);
    return index;
}

bool CEchoMatcher::Plausible(long long delay) const {
    return delay >= m_expectedMs - m_slackMs;
}

int CEchoMatcher::Match(long long ms, const std::uint8_t* bytes, int length) {
    auto found = m_runs.find(Fingerprint(bytes, length));
    if (found == m_runs.end())
        return kForeign;
    Run& run = found->second;
    auto waiting = [&](std::size_t k) {
        return m_packets[static_cast<std::size_t>(run.indices[k])].backMs < 0;
    };
    auto delayOf = [&](std::size_t k) {
        return ms - m_packets[static_cast<std::size_t>(run.indices[k])].sentMs;
    };
    while (run.head < run.indices.size() &&
           (!waiting(run.head) || delayOf(run.head) > kLongestDelayMs))
        ++run.head;
    for (std::size_t k = run.head; k < run.indices.size(); ++k) {
        if (!waiting(k))
            continue;
        const long long delay = delayOf(k);
        if (delay < 0)
            break; // this one and all after it were sent later
        if (m_expectedMs >= 0 && delay > m_expectedMs + m_slackMs) {
            // Left over from earlier (its own echo was lost) when a later one fits.
            std::size_t next = k + 1;
            while (next < run.indices.size() && !waiting(next))
                ++next;
            if (next < run.indices.size() && delayOf(next) >= 0 && Plausible(delayOf(next)))
                continue;
        }
        // Equal packets sent at the same moment cannot be told apart: the one that keeps the
        // order is taken, so that a loss among them is not also a reordering.
        if (run.indices[k] < m_latest)
            for (std::size_t same = k + 1; same < run.indices.size() && delayOf(same) == delay;
                 ++same)
                if (waiting(same) && run.indices[same] > m_latest) {
                    k = same;
                    break;
                }
        const int index = run.indices[k];
        m_packets[static_cast<std::size_t>(index)].backMs = ms;
        m_latest = std::max(m_latest, index);
        Learn(delay);
        return index;
    }
    return kStray;
}

void CEchoMatcher::Learn(long long delay) {
    m_recentDelays.push_back(delay);
    if (m_recentDelays.size() > kRecentDelays)
        m_recentDelays.pop_front();
    std::vector<long long> sorted(m_recentDelays.begin(), m_recentDelays.end());
    std::sort(sorted.begin(), sorted.end());
    const std::size_t n = sorted.size();
    m_expectedMs = sorted[n / 2];
    // The middle half's width: a few late or reordered packets do not widen it.
    m_slackMs = std::max(kLeastSlackMs, 2 * (sorted[n * 3 / 4] - sorted[n / 4]));
}
