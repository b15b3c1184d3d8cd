#include "testsupport/LinkTestSupport.h"

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <netinet/in.h>
#include <poll.h>
#include <pty.h>
#include <sys/socket.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

bool RecordingProgress::Open() {
    m_open = true;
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

int BaselineThreadCount() {
    std::thread([] {}).join();
    return ThreadCount();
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

PtyPair::PtyPair() {
    // openpty writes the device's name into the string's own buffer: a local array copied
    // into the string afterwards draws a false -Wdangling-pointer from GCC 12 at -O3.
    std::string name(128, '\0');
    if (openpty(&phone, &line, name.data(), nullptr, nullptr) != 0)
        return;
    name.resize(std::strlen(name.c_str()));
    path = std::move(name);
    // Not inherited: a program the test starts must not hold the phone's side open, or the
    // line could never go away under it.
    fcntl(phone, F_SETFD, FD_CLOEXEC);
    fcntl(line, F_SETFD, FD_CLOEXEC);
    termios raw{};
    tcgetattr(line, &raw);
    cfmakeraw(&raw);
    tcsetattr(line, TCSANOW, &raw);
}

PtyPair::~PtyPair() {
    if (phone >= 0)
        close(phone);
    if (line >= 0)
        close(line);
}

std::string PtyPair::Read(std::size_t n) {
    std::string bytes;
    // Asks for no more than is still missing, so later bytes stay queued: n = 300 reads at most
    // 256, then at most 44 if the first came full.
    while (bytes.size() < n) {
        pollfd ready{phone, POLLIN, 0};
        if (poll(&ready, 1, 5000) <= 0)
            break;
        char buffer[256];
        const ssize_t got = read(phone, buffer, std::min(sizeof buffer, n - bytes.size()));
        if (got <= 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

void PtyPair::Write(const std::string& bytes) {
    if (write(phone, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        return;
}
