/*
 * Carries a report's chart data to a separate drawing program as text: "p" lines for packets, then
 * "s" lines for seconds. PlotData writes the form that ParsePlotData reads, so the two must change
 * together. WriteUdpAudioPlot starts the program, feeds it the text through a pipe on its standard
 * input and waits for its exit status.
 */
#include "audio/UdpAudioPlotData.h"

#include "platform/DataFiles.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr std::size_t kLongestRunSeconds = 86400;

} // namespace

std::string PlotData(const UdpAudioReport& report) {
    std::string data;
    char line[96];
    for (const UdpAudioReport::Point& point : report.points) {
        std::snprintf(line, sizeof line, "p %lld %d\n", point.sentMs, point.delayMs);
        data += line;
    }
    for (const UdpAudioSecond& second : report.perSecond) {
        // The SNR in the C locale's form whatever the user's locale, as the reader expects.
        char snr[32];
        // Writes no terminator, hence the explicit length below. An unmeasured or lossless second
        // becomes nan or inf, which from_chars reads back.
        const char* snrEnd =
            std::to_chars(snr, snr + sizeof snr, second.snrDb, std::chars_format::fixed, 2).ptr;
        std::snprintf(line, sizeof line, "s %d %d %.*s\n", second.sent, second.lost,
                      static_cast<int>(snrEnd - snr), snr);
        data += line;
    }
    return data;
}

// Adds to whatever report holds and stops at the first bad line, so after false the report may be
// partly filled.
bool ParsePlotData(const std::string& data, UdpAudioReport& report) {
    std::istringstream lines(data);
    std::string line;
    while (std::getline(lines, line)) {
        long long sentMs = 0;
        int delay = 0, sent = 0, lost = 0, used = 0;
        char snr[32] = "";
        // The count from %n must cover the whole line, which refuses trailing text: "p 20 35x"
        // converts both numbers but uses 7 of 8 characters. Delays go down to -2 because -1 means
        // lost and -2 in flight.
        if (std::sscanf(line.c_str(), "p %lld %d%n", &sentMs, &delay, &used) == 2 &&
            used == static_cast<int>(line.size()) && delay >= -2 && sentMs >= 0 &&
            report.points.size() < CUdpAudioMeter::kKeptPackets) {
            report.points.push_back({sentMs, delay});
        } else if (std::sscanf(line.c_str(), "s %d %d %31s%n", &sent, &lost, snr, &used) == 3 &&
                   used == static_cast<int>(line.size()) && sent >= 0 && lost >= 0 &&
                   report.perSecond.size() < kLongestRunSeconds) {
            double value = 0;
            const char* snrEnd = snr + std::strlen(snr);
            if (const auto [end, error] = std::from_chars(snr, snrEnd, value);
                error != std::errc() || end != snrEnd)
                return false;
            report.perSecond.push_back({sent, lost, value});
        } else {
            return false;
        }
    }
    return true;
}

bool WriteUdpAudioPlot(const UdpAudioReport& report, const std::string& path, std::string& error) {
    const std::string program = HelperFile(kUdpAudioPlotProgram).string();
    int pipeEnds[2];
    // Close-on-exec keeps the child from inheriting the write end, which would hide the end of its
    // input. The copy made on standard input does not carry the flag.
    if (program.empty() || pipe2(pipeEnds, O_CLOEXEC) != 0) {
        error = std::string("The chart cannot be drawn: no ") + kUdpAudioPlotProgram;
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[0], STDIN_FILENO);
    std::string programArg = program, pathArg = path;
    char* argv[] = {programArg.data(), pathArg.data(), nullptr};
    pid_t child = -1;
    const int spawned = posix_spawn(&child, program.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // With the parent's read end closed, writing to a program that has exited fails instead of
    // filling the pipe and blocking.
    close(pipeEnds[0]);
    if (spawned != 0) {
        close(pipeEnds[1]);
        error = "The chart cannot be drawn: " + program + ": " + std::strerror(spawned);
        return false;
    }
    // The program reads everything before it draws; a write it refuses shows in its status.
    const std::string data = PlotData(report);
    // Otherwise a program that exits early would end this process by signal at the next write. The
    // setting is process-wide and stays.
    std::signal(SIGPIPE, SIG_IGN);
    for (std::size_t at = 0; at < data.size();) {
        const ssize_t n = write(pipeEnds[1], data.data() + at, data.size() - at);
        if (n <= 0)
            break;
        at += static_cast<std::size_t>(n);
    }
    // Closing marks the end of the input; it must come before the wait, or a program reading to
    // the end and this process would wait for each other.
    close(pipeEnds[1]);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A failure of the program itself gives false with error left unchanged.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
