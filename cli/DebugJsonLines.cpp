#include "cli/DebugJsonLines.h"

#include "cli/Command.h"

#include <arpa/inet.h>

namespace {

// "A.B.C.D: " at the start of the line: the address, and the length of the prefix.
std::optional<std::string> SenderPrefix(std::string_view line, std::size_t& length) {
    const std::size_t colon = line.find(": ");
    if (colon == std::string_view::npos || colon > 15)
        return std::nullopt;
    const std::string address(line.substr(0, colon));
    in_addr parsed{};
    if (inet_pton(AF_INET, address.c_str(), &parsed) != 1)
        return std::nullopt;
    length = colon + 2;
    return address;
}

} // namespace

std::string DebugJsonLines::Add(std::string_view text, DebugClock::time_point when) {
    std::string objects;
    while (!text.empty()) {
        if (!m_inLine) {
            m_inLine = true;
            m_lineStart = when;
        }
        const std::size_t end = text.find('\n');
        const std::size_t room = kLongestJsonDebugLine - m_line.size();
        const std::size_t take = std::min(end == std::string_view::npos ? text.size() : end, room);
        m_line.append(text.substr(0, take));
        text.remove_prefix(take);
        if (!text.empty() && text.front() == '\n')
            text.remove_prefix(1);
        else if (m_line.size() < kLongestJsonDebugLine)
            break; // the line goes on in later text
        objects += TakeLine();
    }
    return objects;
}

std::string DebugJsonLines::Finish() {
    return m_inLine ? TakeLine() : std::string();
}

std::string DebugJsonLines::TakeLine() {
    std::string_view line = m_line;
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    std::optional<std::string> sender = m_fixedSender;
    if (!sender) {
        std::size_t prefix = 0;
        if (auto named = SenderPrefix(line, prefix)) {
            m_lastSender = std::move(named);
            line.remove_prefix(prefix);
        }
        sender = m_lastSender;
    }
    std::string time = FormatTimestamp(m_lineStart);
    while (time.ends_with(' '))
        time.pop_back();
    const std::string object = "{\"command\":\"debug\",\"ok\":true,\"time\":" + JsonString(time) +
                               ",\"sender\":" + (sender ? JsonString(*sender) : "null") +
                               ",\"text\":" + JsonString(line) + "}\n";
    m_line.clear();
    m_inLine = false;
    return object;
}
