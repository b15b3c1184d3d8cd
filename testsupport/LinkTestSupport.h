// Helpers of the link tests: the progress a primitive reported, and the threads alive.
#pragma once

#include "platform/Progress.h"
#include "testsupport/FreePorts.h"

#include <cstdint>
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
// The count a test starts from. A first thread makes some runtimes (ThreadSanitizer's)
// start a helper thread of their own, so one is run and joined before counting.
int BaselineThreadCount();
// Waits up to 2 s until the process has at most n threads: a joined thread may still be
// listed for a moment while the kernel finishes its exit.
bool ThreadsBackTo(int n);

// A pseudo-terminal pair: the tool opens path, the test plays the phone on the other side.
// The tool's side is held open too, so the pair outlives the tool's port.
struct PtyPair {
    int phone = -1;
    int line = -1;
    std::string path;

    PtyPair();
    ~PtyPair();
    PtyPair(const PtyPair&) = delete;
    PtyPair& operator=(const PtyPair&) = delete;
    // Up to n bytes from the tool, waiting up to 5 s for each piece.
    std::string Read(std::size_t n);
    void Write(const std::string& bytes);
};
