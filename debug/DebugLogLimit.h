// The bound of a debug log. A monitor left open for hours must not grow until the window
// gives up: once the log holds more than its capacity, its oldest lines go, and the log
// says so once, in a notice line at its top. Trimming takes the log down to 7/8 of the
// capacity, so it runs once per eighth of the capacity rather than at every append.
#pragma once

#include <cstddef>
#include <string>

class IProfile;

inline constexpr std::size_t kDefaultLogCapacity = 20 * 1024 * 1024;
// The smallest capacity a profile may set: a few lines of the phone's longest pieces.
inline constexpr std::size_t kSmallestLogCapacity = 4096;

class CDebugLogLimit {
public:
    explicit CDebugLogLimit(std::size_t capacity);

    std::size_t Capacity() const { return m_capacity; }
    // How much must go from the start of a log of size characters: 0 while it fits.
    std::size_t Excess(std::size_t size) const;
    // The notice line (with its line end) that tells the log was trimmed.
    std::string Notice() const;

private:
    std::size_t m_capacity;
};

// "UdpDebug"/"LogCapacity" in bytes (default 20 MB); values below the smallest capacity
// are raised to it.
CDebugLogLimit LogLimitFromProfile(const IProfile& profile);

// Drops whole lines from the start of text until it holds at most excess fewer
// characters; a line is text up to and including its "\n". Returns the characters dropped.
std::size_t DropOldestLines(std::string& text, std::size_t excess);
