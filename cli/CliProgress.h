// Progress of a vortool-cli run on stderr: a redrawn bar on a terminal, one line per status
// change and per tenth of the range otherwise, or nothing.
#pragma once

#include "platform/Progress.h"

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
    void Draw();
    int Percent() const;

    ProgressMode m_mode;
    bool m_open = false;
    int m_low = 0, m_high = 100, m_step = 10, m_pos = 0;
    int m_lastTenth = -1;
    std::string m_status;
};
