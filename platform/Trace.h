// Trace sink: the diagnostic line output of every subsystem.
// Off unless VORTOOL_TRACE names "-" (stderr) or a file; tests install their own sink.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

using TraceSink = std::function<void(std::string_view)>;

// Replaces the sink (an empty function turns tracing off); returns the previous one.
TraceSink SetTraceSink(TraceSink sink);

// printf-style line of at most 256 bytes including CR LF and the terminating NUL;
// CR LF is appended when the text is empty or does not end in a line feed.
void TraceLine(const char* format, ...) __attribute__((format(printf, 1, 2)));

// "Length = %03d", then the bytes as "%02x " sixteen to a line, each line ended by CR LF.
void TraceHexDump(const std::uint8_t* bytes, std::size_t n);

// RAII capture used by tests: collects every traced byte while it lives.
class TraceCapture {
public:
    TraceCapture();
    ~TraceCapture();
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;
    std::string Text() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
    TraceSink m_previous;
};
