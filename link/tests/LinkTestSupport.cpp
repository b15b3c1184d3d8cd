/*
 * Keeps what a primitive reports to its progress display, and counts live threads by listing
 * /proc/self/task, where Linux has one entry per thread.
 */
#include "LinkTestSupport.h"

#include <chrono>
#include <filesystem>
#include <thread>

bool RecordingProgress::Open() {
    m_open = true;
    // Close leaves this count alone, so 0 proves that no primitive opened the progress.
    ++m_opened;
    return true;
}

void RecordingProgress::SetRange(int low, int high) {
    m_low = low;
    m_high = high;
}

int ThreadCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task"))
        ++count;
    return count;
}

bool ThreadsBackTo(int n) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (ThreadCount() > n) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}
