// Progress of a vortool-cli run on stderr: a bar redrawn in place on a terminal, plain lines
// for logs, or nothing. The bar redraws at most ten times a second and fits the terminal's
// width; plain lines come at most once a second. Both show the bytes done of the total,
// the rate and the time since the transfer began. A message (CliPrompt) first ends a bar's
// line, and so does Ctrl+C, so that neither lands in the middle of a bar.
#pragma once

#include "platform/Progress.h"

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

enum class ProgressMode { Bar, Plain, None };

class CliProgress : public IProgress {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;

    // columns: the width of the bar's line; 0 asks the terminal of out.
    explicit CliProgress(ProgressMode mode, std::FILE* out = stderr, Now now = Clock::now,
                         int columns = 0);
    ~CliProgress() override;
    CliProgress(const CliProgress&) = delete;
    CliProgress& operator=(const CliProgress&) = delete;

    bool Open() override;
    void SetRange(int low, int high) override;
    void SetStep(int step) override { m_step = step; }
    void SetStatus(std::string_view text) override;
    void StepIt() override;
    void Close() override;

    // Ends a drawn bar's line, so that what is printed next starts on a line of its own.
    void BreakLine();
    // The seconds the byte transfers of the run took, from each one's Open to its Close.
    double TransferSeconds() const { return m_transferSeconds; }
    ProgressMode Mode() const { return m_mode; }
    // How often the bar or the plain lines were printed since Open.
    int Draws() const { return m_draws; }

private:
    void Show(bool force);
    std::string Figures() const;
    int Percent() const;
    bool CountsBytes() const;
    int Columns() const;

    ProgressMode m_mode;
    std::FILE* m_out;
    Now m_now;
    int m_columns;
    bool m_open = false;
    bool m_lineOpen = false; // a bar is drawn and its line not ended
    bool m_changed = false;  // the figures moved since the last draw
    int m_low = 0, m_high = 100, m_step = 10, m_pos = 0;
    int m_draws = 0;
    Clock::time_point m_start, m_lastDraw;
    double m_transferSeconds = 0;
    std::string m_status;
};

// "65,536".
std::string GroupedNumber(long long value);
// "20.1 KiB/s" (B/s, KiB/s or MiB/s).
std::string RateText(double bytesPerSecond);
// The line a finished transfer ends with: "Wrote 65,536 bytes to 127.0.0.2 in 3.2 s
// (20.1 KiB/s)", or "Read ... from ...".
std::string TransferSummary(bool wrote, long long bytes, std::string_view peer, double seconds);
