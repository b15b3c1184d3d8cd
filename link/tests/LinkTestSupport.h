// Helpers of the link tests: the progress a primitive reported, and the threads alive.
#pragma once

#include "Progress.h"

#include <string>
#include <vector>

class RecordingProgress : public IProgress {
public:
    bool Open() override;
    void SetRange(int low, int high) override;
    void SetStep(int step) override { m_step = step; }
    void SetStatus(std::string_view text) override { m_statuses.emplace_back(text); }
    void StepIt() override { ++m_steps; }
    void Close() override { m_open = false; }

    bool IsOpen() const { return m_open; }
    int Opened() const { return m_opened; }
    int Low() const { return m_low; }
    int High() const { return m_high; }
    int Step() const { return m_step; }
    int Steps() const { return m_steps; }
    const std::vector<std::string>& Statuses() const { return m_statuses; }

private:
    bool m_open = false;
    int m_opened = 0;
    int m_low = 0, m_high = 0, m_step = 0, m_steps = 0;
    std::vector<std::string> m_statuses;
};

// Threads of this process.
int ThreadCount();
// Waits up to 2 s until the process has at most n threads: a joined thread may still be
// listed for a moment while the kernel finishes its exit.
bool ThreadsBackTo(int n);
