// "debug --json": the monitor's text as JSON Lines, one object per line of debug output:
// {"command":"debug","ok":true,"time":"2024-05-01 12:34:56.789","sender":"192.168.1.10",
// "text":"..."}. time is the local time the line began to arrive. sender is the address the
// monitor put in front of the line ("192.168.1.10: "), or the one sender all lines come
// from (the phone with --ip-only, the COM port over RS232); a line that continues a piece
// of text keeps the sender of the line before it, and null stands where none is known.
#pragma once

#include "debug/LineStamper.h"

#include <optional>
#include <string>
#include <string_view>

// A line longer than this is printed in parts of this size, so that text without line
// ends cannot grow without bound.
inline constexpr std::size_t kLongestJsonDebugLine = 64 * 1024;

class DebugJsonLines {
public:
    // fixedSender: the sender of every line; none: the prefix of each line names it.
    explicit DebugJsonLines(std::optional<std::string> fixedSender)
        : m_fixedSender(std::move(fixedSender)) {}

    // UTF-8 text as it arrives; the objects of the lines it completes.
    std::string Add(std::string_view text, DebugClock::time_point when);
    // The object of the last line if it has not ended.
    std::string Finish();

private:
    std::string TakeLine();

    std::optional<std::string> m_fixedSender;
    std::optional<std::string> m_lastSender;
    std::string m_line;
    DebugClock::time_point m_lineStart;
    bool m_inLine = false;
};
