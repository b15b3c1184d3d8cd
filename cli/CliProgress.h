// Progress of a vortool-cli run on stderr: a redrawn bar on a terminal, or nothing, or
// (plain) lines of the status and its percentage: the first of each transfer, then at most
// one a second or per tenth of the range, so that a log holds a few lines per transfer
// rather than one per block.
#pragma once

#include "platform/Progress.h"

#include <chrono>
#include <string>

enum class ProgressMode { Bar, Plain, None };

class CliProgress : public IProgress {
public:
    explicit CliProgress(ProgressMode mode) : m_mode(mode) {}
    bool Open() override;
    void SetRange(int low, int high) override;
    void SetStep(int step) override { m_step = step; }
    void SetStatus(std::string_view text) override;
    void StepIt() override;
    void Close() override;

private:
    using Clock = std::chrono::steady_clock;
    void Draw();
    void PrintLine(int percent);
    int Percent() const;

    ProgressMode m_mode;
    bool m_open = false;
    int m_low = 0, m_high = 100, m_step = 10, m_pos = 0;
    int m_lastTenth = -1;
    Clock::time_point m_lastLine;
    std::string m_status;
    std::string m_lastStatus; // the status of the last plain line
};
