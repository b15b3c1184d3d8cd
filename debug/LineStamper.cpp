/*
 * Puts the time of arrival before each line of a text stream that comes in arbitrary pieces. Stamp
 * must get the pieces in order, because m_atLineStart carries over from one call to the next.
 */
#include "debug/LineStamper.h"

#include <cstdio>
#include <ctime>

std::string FormatTimestamp(DebugClock::time_point when) {
    const std::time_t seconds = DebugClock::to_time_t(when);
    // The remainder after the whole seconds, so that the fraction and the date come from the same
    // instant.
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                                  when.time_since_epoch() - std::chrono::seconds(seconds))
                                  .count();
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03d ", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(milliseconds));
    return text;
}

std::string CLineStamper::Stamp(std::string_view text, DebugClock::time_point when) {
    if (text.empty())
        return {};
    const std::string stamp = FormatTimestamp(when);
    std::string stamped;
    stamped.reserve(text.size() + stamp.size());
    std::size_t start = 0;
    while (start < text.size()) {
        // For "a\nb" and then "c\n", a and b are stamped but c is not: the first call ended inside
        // b's line.
        if (m_atLineStart)
            stamped += stamp;
        const std::size_t lineEnd = text.find('\n', start);
        const std::size_t next = lineEnd == std::string_view::npos ? text.size() : lineEnd + 1;
        stamped.append(text, start, next - start);
        m_atLineStart = lineEnd != std::string_view::npos;
        start = next;
    }
    return stamped;
}
