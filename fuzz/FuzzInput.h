// Reading a fuzz input as the harnesses need it: leading choice bytes, then pieces and lines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

    bool Empty() const { return m_used >= m_size; }
    // The next byte (0 once the input is used up).
    std::uint8_t Byte() { return Empty() ? 0 : m_data[m_used++]; }
    // Up to n of the next bytes.
    std::span<const std::uint8_t> Bytes(std::size_t n) {
        const std::size_t taken = n < m_size - m_used ? n : m_size - m_used;
        const std::span<const std::uint8_t> bytes(m_data + m_used, taken);
        m_used += taken;
        return bytes;
    }
    // What is left, as bytes and as text.
    const std::uint8_t* Rest() const { return m_data + m_used; }
    std::size_t RestSize() const { return m_size - m_used; }
    std::string_view RestText() const {
        return {reinterpret_cast<const char*>(Rest()), RestSize()};
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_used = 0;
};

// The lines of text, without their line feeds (a CR stays, as a text reader of a file with
// LF ends leaves it to the parser).
inline std::vector<std::string_view> FuzzLines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}
