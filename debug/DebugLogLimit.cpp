/*
 * Does the arithmetic of a bounded log: how much is too much, which whole lines go, and what the
 * notice says.
 */
#include "debug/DebugLogLimit.h"

#include "platform/Profile.h"

#include <algorithm>
#include <climits>
#include <cstdio>

CDebugLogLimit::CDebugLogLimit(std::size_t capacity)
    : m_capacity(std::max(capacity, kSmallestLogCapacity)) {}

std::size_t CDebugLogLimit::Excess(std::size_t size) const {
    if (size <= m_capacity)
        return 0;
    // With a capacity of 4096, a size of 4097 gives 4097 - 3584 = 513 to remove.
    return size - m_capacity / 8 * 7;
}

std::string CDebugLogLimit::Notice() const {
    char text[160];
    std::snprintf(text, sizeof text,
                  "-- The log keeps its last %zu bytes: older lines were removed. --\r\n",
                  m_capacity);
    return text;
}

CDebugLogLimit LogLimitFromProfile(const IProfile& profile) {
    const int value =
        profile.GetProfileInt("UdpDebug", "LogCapacity", static_cast<int>(kDefaultLogCapacity));
    return CDebugLogLimit(value > 0 ? static_cast<std::size_t>(value) : kDefaultLogCapacity);
}

std::size_t DropOldestLines(std::string& text, std::size_t excess) {
    std::size_t cut = 0;
    // The cut runs on to a line end: for "ab\ncd\n" and an excess of 4 it moves to 3, then 6. A
    // last line without "\n" goes whole.
    while (cut < excess && cut < text.size()) {
        const std::size_t lineEnd = text.find('\n', cut);
        cut = lineEnd == std::string::npos ? text.size() : lineEnd + 1;
    }
    text.erase(0, cut);
    return cut;
}
