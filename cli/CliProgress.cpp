#include "cli/CliProgress.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr auto kBarInterval = std::chrono::milliseconds(100);
constexpr auto kPlainInterval = std::chrono::seconds(1);
constexpr int kDefaultColumns = 80;
constexpr int kShortestBar = 10;

// Ctrl+C (or SIGTERM) while a bar is drawn ends its line before the program ends.
volatile std::sig_atomic_t g_barLineOpen = 0;
int g_barOutput = STDERR_FILENO;

extern "C" void EndBarLineAndStop(int signal) {
    if (g_barLineOpen) {
        [[maybe_unused]] const ssize_t written = write(g_barOutput, "\n", 1);
    }
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

double Seconds(CliProgress::Clock::duration duration) {
    return std::chrono::duration<double>(duration).count();
}

} // namespace

std::string GroupedNumber(long long value) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
        digits.insert(static_cast<std::size_t>(at), ",");
    return (value < 0 ? "-" : "") + digits;
}

std::string RateText(double bytesPerSecond) {
    char text[32];
    if (bytesPerSecond < 1024)
        std::snprintf(text, sizeof text, "%.0f B/s", bytesPerSecond);
    else if (bytesPerSecond < 1024 * 1024)
        std::snprintf(text, sizeof text, "%.1f KiB/s", bytesPerSecond / 1024);
    else
        std::snprintf(text, sizeof text, "%.1f MiB/s", bytesPerSecond / (1024 * 1024));
    return text;
}

std::string TransferSummary(bool wrote, long long bytes, std::string_view peer, double seconds) {
    char time[32];
    std::snprintf(time, sizeof time, "%.1f s", seconds);
    std::string line = std::string(wrote ? "Wrote " : "Read ") + GroupedNumber(bytes) + " bytes " +
                       (wrote ? "to " : "from ") + std::string(peer) + " in " + time;
    if (seconds > 0)
        line += " (" + RateText(static_cast<double>(bytes) / seconds) + ")";
    return line;
}

CliProgress::CliProgress(ProgressMode mode, std::FILE* out, Now now, int columns)
    : m_mode(mode), m_out(out), m_now(std::move(now)), m_columns(columns) {
    if (m_mode == ProgressMode::Bar && m_out == stderr) {
        g_barOutput = fileno(m_out);
        std::signal(SIGINT, EndBarLineAndStop);
        std::signal(SIGTERM, EndBarLineAndStop);
    }
}

CliProgress::~CliProgress() {
    Close();
    if (m_mode == ProgressMode::Bar && m_out == stderr) {
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
    }
}

bool CliProgress::Open() {
    m_open = true;
    m_pos = m_low;
    m_draws = 0;
    m_start = m_now();
    m_lastDraw = {};
    m_changed = true;
    return true;
}

void CliProgress::SetRange(int low, int high) {
    m_low = low;
    m_high = high;
    m_pos = low;
    m_changed = true;
}

int CliProgress::Percent() const {
    if (m_high <= m_low)
        return 100;
    const long long done = static_cast<long long>(m_pos - m_low) * 100 / (m_high - m_low);
    return static_cast<int>(std::clamp(done, 0LL, 100LL));
}

// The link's transfers step a block of bytes at a time; a sector erase steps one sector.
bool CliProgress::CountsBytes() const {
    return m_step > 1;
}

void CliProgress::SetStatus(std::string_view text) {
    if (text != m_status) {
        m_status = text;
        m_changed = true;
    }
    Show(false);
}

void CliProgress::StepIt() {
    m_pos = std::min(m_pos + m_step, m_high);
    m_changed = true;
    Show(false);
}

std::string CliProgress::Figures() const {
    char text[96];
    std::snprintf(text, sizeof text, "%3d%%", Percent());
    std::string figures = text;
    const double elapsed = Seconds(m_now() - m_start);
    if (CountsBytes()) {
        const long long done = m_pos - m_low;
        figures += " " + GroupedNumber(done) + "/" + GroupedNumber(m_high - m_low) + " bytes";
        if (elapsed > 0 && done > 0)
            figures += " " + RateText(static_cast<double>(done) / elapsed);
    } else {
        figures += " " + std::to_string(m_pos - m_low) + "/" + std::to_string(m_high - m_low);
    }
    std::snprintf(text, sizeof text, " %.1f s", elapsed);
    return figures + text;
}

int CliProgress::Columns() const {
    if (m_columns > 0)
        return m_columns;
    winsize size{};
    if (ioctl(fileno(m_out), TIOCGWINSZ, &size) == 0 && size.ws_col > 0)
        return size.ws_col;
    if (const char* columns = std::getenv("COLUMNS"); columns && std::atoi(columns) > 0)
        return std::atoi(columns);
    return kDefaultColumns;
}

void CliProgress::Show(bool force) {
    if (!m_open || m_mode == ProgressMode::None || !m_changed)
        return;
    const Clock::time_point now = m_now();
    const bool first = m_draws == 0;
    const auto interval = m_mode == ProgressMode::Bar
                              ? kBarInterval
                              : std::chrono::duration_cast<Clock::duration>(kPlainInterval);
    if (!first && !force && now - m_lastDraw < interval)
        return;
    m_lastDraw = now;
    m_changed = false;
    ++m_draws;
    const std::string figures = Figures();
    if (m_mode == ProgressMode::Plain) {
        std::fprintf(m_out, "%s%s%s\n", m_status.c_str(), m_status.empty() ? "" : " ",
                     figures.c_str());
        return;
    }
    // [####      ] figures status, in one line a column short of the width (so that the
    // terminal does not wrap it).
    const int width = Columns() - 1;
    const int text = static_cast<int>(figures.size()) + 1 +
                     (m_status.empty() ? 0 : static_cast<int>(m_status.size()) + 1);
    const int bar = std::max(kShortestBar, std::min(30, width - 2 - text));
    const int filled = Percent() * bar / 100;
    std::string line = "[" + std::string(static_cast<std::size_t>(filled), '#') +
                       std::string(static_cast<std::size_t>(bar - filled), ' ') + "] " + figures;
    if (!m_status.empty())
        line += " " + m_status;
    line.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
    std::fprintf(m_out, "\r%s", line.c_str());
    std::fflush(m_out);
    m_lineOpen = true;
    g_barLineOpen = 1;
}

void CliProgress::BreakLine() {
    if (!m_lineOpen)
        return;
    std::fputc('\n', m_out);
    std::fflush(m_out);
    m_lineOpen = false;
    g_barLineOpen = 0;
}

void CliProgress::Close() {
    if (!m_open)
        return;
    // The bar ends at the figures it reached.
    if (m_mode == ProgressMode::Bar && m_lineOpen)
        Show(true);
    if (CountsBytes())
        m_transferSeconds += Seconds(m_now() - m_start);
    BreakLine();
    m_open = false;
}
