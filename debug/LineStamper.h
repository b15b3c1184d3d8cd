// Timestamps for a stream of debug text: each line that starts in the text gets the local
// time of its arrival, to the millisecond, in front of it ("2024-05-01 12:34:56.789 ").
// The stamper remembers whether the last text ended a line, so a line that arrives in two
// pieces is stamped once.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

using DebugClock = std::chrono::system_clock;

// "YYYY-MM-DD HH:MM:SS.mmm " in the local time zone.
std::string FormatTimestamp(DebugClock::time_point when);

class CLineStamper {
public:
    std::string Stamp(std::string_view text, DebugClock::time_point when);

private:
    bool m_atLineStart = true;
};
