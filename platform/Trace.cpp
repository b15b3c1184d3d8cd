/*
 * Formats diagnostic lines and passes them to one sink shared by the whole process. TraceLine and
 * TraceHexDump return early while the sink is empty; otherwise their text goes to Emit, which
 * calls the sink under g_sinkMutex. The mutex is held during that call, so a sink must not trace
 * or replace the sink itself. TraceCapture swaps in a collecting sink and later puts the previous
 * one back.
 */
#include "platform/Trace.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>

namespace {

std::mutex g_sinkMutex;

TraceSink SinkFromEnvironment() {
    const char* target = std::getenv("VORTOOL_TRACE");
    if (!target || !*target)
        return {};
    if (std::string_view(target) == "-")
        return [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stderr); };
    std::FILE* file = std::fopen(target, "ab");
    if (!file)
        return {};
    std::setvbuf(file, nullptr, _IOLBF, 0);
    return [file](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), file);
        std::fflush(file);
    };
}

TraceSink& Sink() {
    // The environment is read once, at the first use; if that is a SetTraceSink call, the
    // environment's sink is what it returns.
    static TraceSink sink = SinkFromEnvironment();
    return sink;
}

void Emit(std::string_view line) {
    std::lock_guard lock(g_sinkMutex);
    if (Sink())
        Sink()(line);
}

bool Enabled() {
    std::lock_guard lock(g_sinkMutex);
    return static_cast<bool>(Sink());
}

constexpr std::size_t kLineSize = 256;

} // namespace

TraceSink SetTraceSink(TraceSink sink) {
    std::lock_guard lock(g_sinkMutex);
    TraceSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void TraceLine(const char* format, ...) {
    if (!Enabled())
        return;
    char line[kLineSize];
    // Room is left for CR LF and the NUL.
    std::va_list args;
    va_start(args, format);
    int written = std::vsnprintf(line, kLineSize - 2, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would need: 300 is cut to the 253 characters
    // stored, and CR LF makes it 255.
    std::size_t length = written < 0 ? 0 : std::min<std::size_t>(written, kLineSize - 3);
    if (length == 0 || line[length - 1] != '\n') {
        line[length++] = '\r';
        line[length++] = '\n';
    }
    Emit(std::string_view(line, length));
}

void TraceHexDump(const std::uint8_t* bytes, std::size_t n) {
    if (!Enabled())
        return;
    TraceLine("Length = %03d", static_cast<int>(n));
    std::string row;
    for (std::size_t i = 0; i < n; ++i) {
        char cell[4];
        std::snprintf(cell, sizeof cell, "%02x ", bytes[i]);
        row += cell;
        // Twenty bytes give a row of 16 at i = 15 and a row of 4 at i = 19.
        if (i % 16 == 15 || i + 1 == n) {
            row += "\r\n";
            Emit(row);
            row.clear();
        }
    }
}

struct TraceCapture::State {
    std::mutex mutex;
    std::string text;
};

TraceCapture::TraceCapture() : m_state(std::make_unique<State>()) {
    State* state = m_state.get();
    m_previous = SetTraceSink([state](std::string_view line) {
        std::lock_guard lock(state->mutex);
        state->text.append(line);
    });
}

TraceCapture::~TraceCapture() {
    // The swap waits for g_sinkMutex, so no call of the collecting sink is still using State when
    // it is freed after this. Nested captures must end in reverse order.
    SetTraceSink(std::move(m_previous));
}

std::string TraceCapture::Text() const {
    std::lock_guard lock(m_state->mutex);
    return m_state->text;
}
