// The UDP debug monitor under a flood: phonesim sends 200,000 debug datagrams of 100 bytes
// at 20,000 a second (10 s) to the "Udp Debug Output" window's socket. Reports, from the
// same run, datagrams sent against lines shown, the longest time the GUI thread was kept
// from its event loop (a 1 ms timer's longest gap), the kernel's receive-buffer drops, and
// the monitor's CPU time (this process: GUI, debug thread and socket thread) against that
// of `socat -u UDP-RECV:PORT -` taking the same stream into a file.
// Usage: debug_monitor_bench PHONESIM [DATAGRAMS] [RATE]
#include "debug/windows/UdpDebugMonitor.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "testsupport/FreePorts.h"
#include "tools/phonesim/PhoneSimProcess.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <netinet/in.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// POSIX leaves this declaration to the program; it hands this process's environment on to socat.
extern char** environ;

namespace {

// Goes to phonesim as the datagram size and also turns the size of socat's output file back into a
// number of datagrams.
constexpr int kDatagramSize = 100;

double CpuSeconds(const rusage& usage) {
    auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Covers the threads of this process but not its children, so the CPU time of phonesim is not
// charged to the monitor.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return CpuSeconds(usage);
}

// CPU seconds of one thread of this process.
double ThreadCpuSeconds(const std::string& tid) {
    std::ifstream stat("/proc/self/task/" + tid + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    // The thread name stands in parentheses and may itself hold spaces or brackets, so the fields
    // are counted from the last one. If the thread has ended and the file is gone, the text is
    // empty and the result is 0.
    const std::size_t afterName = text.rfind(')');
    if (afterName == std::string::npos)
        return 0;
    // Skips the bracket and the space after it, which puts field 3 first in the stream.
    std::istringstream fields(text.substr(afterName + 2));
    std::string field;
    long long ticks = 0;
    // State is field 3; user and system time are fields 14 and 15.
    for (int i = 3; i <= 15 && fields >> field; ++i)
        if (i >= 14)
            ticks += std::stoll(field);
    // The kernel counts in clock ticks: at 100 ticks a second, 250 ticks are 2.5 s.
    return static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// CPU seconds of the GUI (main) thread and of all other threads of this process.
std::pair<double, double> GuiAndWorkerCpuSeconds() {
    // On Linux the main thread's id equals the process id, and Qt's GUI runs in that thread.
    const std::string gui = std::to_string(getpid());
    double guiSeconds = 0, others = 0;
    // Lists only threads that still run, so the time of one that ended is missing here, though
    // ProcessCpuSeconds includes it.
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) {
        const std::string tid = entry.path().filename().string();
        (tid == gui ? guiSeconds : others) += ThreadCpuSeconds(tid);
    }
    return {guiSeconds, others};
}

// The kernel's count of UDP datagrams dropped for a full receive buffer (all sockets).
long long ReceiveBufferErrors() {
    std::ifstream snmp("/proc/net/snmp");
    std::string header, values;
    // The file holds pairs of lines, first the column names and then the values, so both are read
    // together to stay in step.
    while (std::getline(snmp, header) && std::getline(snmp, values)) {
        // The colon keeps the UdpLite lines from matching.
        if (header.rfind("Udp:", 0) != 0)
            continue;
        // Both lines begin with the same protocol word, so reading word by word keeps each name
        // beside its value.
        std::istringstream names(header), numbers(values);
        std::string name, number;
        while (names >> name && numbers >> number)
            if (name == "RcvbufErrors")
                return std::stoll(number);
    }
    // Without the counter both readings are -1, and their difference shows 0 drops.
    return -1;
}

// Both runs build their arguments here, so the monitor and socat face the same stream and differ
// only in the port.
std::vector<std::string> SimArgs(std::uint16_t port, int datagrams, int rate) {
    return {"--no-discovery", "--no-tcp",
            "--debug-udp",    std::to_string(rate),
            "--debug-count",  std::to_string(datagrams),
            "--debug-size",   std::to_string(kDatagramSize),
            "--debug-port",   std::to_string(port)};
}

// Gives up after 3000 waits of 10 ms, about 30 s; the default flood of 200,000 at 20,000 a second
// needs 10 s.
bool WaitLogged(const PhoneSimProcess& sim, const std::string& text) {
    for (int i = 0; i < 3000; ++i) {
        if (sim.Log().find(text) != std::string::npos)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// The total CPU time comes from getrusage and the split by thread from ticks in /proc, so the two
// parts need not add up exactly to the total.
struct MonitorResult {
    long long shown = 0;
    double longestBlockMs = 0;
    double cpuSeconds = 0;
    double guiCpuSeconds = 0;
    double workerCpuSeconds = 0;
    long long bufferDrops = 0;
    double seconds = 0;
};

MonitorResult RunMonitor(const std::string& phonesim, const std::filesystem::path& folder,
                         int datagrams, int rate) {
    MemoryProfile profile;
    const std::uint16_t port = FreeUdpPort();
    // The settings are in place before the monitor is built from this profile.
    profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
    profile.WriteProfileInt("UdpDebug", "Port", port);
    // Room for the whole flood, so that every line shown stays countable.
    profile.WriteProfileInt("UdpDebug", "LogCapacity", 64 * 1024 * 1024);
    ScriptedPrompt prompt;
    CUdpDebugMonitor monitor(profile, prompt);
    // Datagrams sent before the socket is open would count as lost, so phonesim is started only
    // after this wait.
    monitor.Thread().WaitUntilListening(5000);

    MonitorResult result;
    QElapsedTimer sinceTick;
    QTimer probe;
    // Qt's default timer type may shift its ticks to save wake-ups, which would blur a 1 ms
    // interval.
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(1);
    // The tick can run only when the GUI thread is back in its event loop, so work that holds the
    // thread for 30 ms shows as a gap of about 30 ms. An idle thread still shows about 1 ms.
    QObject::connect(&probe, &QTimer::timeout, [&] {
        result.longestBlockMs = std::max(result.longestBlockMs, sinceTick.nsecsElapsed() / 1e6);
        sinceTick.restart();
    });

    // The starting values are read before phonesim starts, so that the differences at the end
    // cover the whole flood.
    const long long dropsBefore = ReceiveBufferErrors();
    const double cpuBefore = ProcessCpuSeconds();
    const auto [guiBefore, workersBefore] = GuiAndWorkerCpuSeconds();
    QElapsedTimer clock;
    clock.start();
    sinceTick.start();
    probe.start();
    // Declared after the monitor and therefore destroyed before it.
    PhoneSimProcess sim(phonesim, (folder / "monitor-state").string(),
                        (folder / "monitor-sim.log").string(), SimArgs(port, datagrams, rate));
    const QTextDocument& log = *monitor.Window().Edit().document();
    // An empty document already has one block, so three finished lines make four blocks.
    auto shownLines = [&] { return static_cast<long long>(log.blockCount() - 1); };
    // The GUI thread runs its own event loop, as in the program; a check every 20 ms ends it
    // once everything is shown, or when nothing more came for a second after the sender
    // ended.
    bool sent = false;
    // No real count is -1, so the first check always counts as progress and restarts the idle
    // clock.
    long long lastShown = -1;
    QElapsedTimer idle;
    idle.start();
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, [&] {
        // Once found, the text is not searched for again, as the log need not be read after that.
        sent = sent || sim.Log().find("debug: sent") != std::string::npos;
        if (shownLines() != lastShown) {
            lastShown = shownLines();
            idle.restart();
        }
        // With lost datagrams the first condition never holds, and the second ends the loop. That
        // one depends on phonesim logging "debug: sent".
        if (shownLines() >= datagrams || (sent && idle.elapsed() > 1000))
            loop.quit();
    });
    check.start(20);
    loop.exec();
    probe.stop();
    // When datagrams were lost, this time includes the idle second before the loop ended.
    result.seconds = clock.elapsed() / 1000.0;
    result.cpuSeconds = ProcessCpuSeconds() - cpuBefore;
    const auto [guiAfter, workersAfter] = GuiAndWorkerCpuSeconds();
    result.guiCpuSeconds = guiAfter - guiBefore;
    result.workerCpuSeconds = workersAfter - workersBefore;
    result.bufferDrops = ReceiveBufferErrors() - dropsBefore;
    result.shown = shownLines();
    return result;
}

// A CPU time of -1 means that socat could not be started; main then prints a ratio of 0.0.
struct SocatResult {
    long long received = 0;
    double cpuSeconds = -1;
};

SocatResult RunSocat(const std::string& phonesim, const std::filesystem::path& folder,
                     int datagrams, int rate) {
    SocatResult result;
    const std::uint16_t port = FreeUdpPort();
    const std::string output = (folder / "socat.out").string();
    std::string address = "UDP-RECV:" + std::to_string(port);
    std::vector<std::string> words = {"socat", "-u", address, "-"};
    // The pointers lead into the strings of words, so words must not change or go away before the
    // spawn. The list ends with a null pointer, as argv must.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opens the file as descriptor 1 in the child, so what socat writes to "-" lands there while
    // this process keeps its own output.
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    pid_t pid = -1;
    // Looks socat up in PATH and returns an error number directly, with 0 for success.
    const int spawned = posix_spawnp(&pid, "socat", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return result;
    std::this_thread::sleep_for(std::chrono::milliseconds(300)); // socat binds its port
    {
        PhoneSimProcess sim(phonesim, (folder / "socat-state").string(),
                            (folder / "socat-sim.log").string(), SimArgs(port, datagrams, rate));
        WaitLogged(sim, "debug: sent");
        // Gives socat time to write out what still waits in its socket before it is stopped.
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    // A UDP receiver sees no end of the stream, so socat has to be told to stop.
    kill(pid, SIGTERM);
    int status = 0;
    rusage usage{};
    // Returns the usage of this one child, where RUSAGE_CHILDREN would mix in other children
    // already waited for. After it socat has ended, so the file size read next is final.
    wait4(pid, &status, 0, &usage);
    result.cpuSeconds = CpuSeconds(usage);
    // The payloads follow each other without separators: 20,000,000 bytes are 200,000 datagrams.
    result.received = static_cast<long long>(std::filesystem::file_size(output)) / kDatagramSize;
    return result;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: debug_monitor_bench PHONESIM [DATAGRAMS] [RATE]\n");
        return 2;
    }
    // A platform set by the user is kept, so the window can also be watched on a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string phonesim = argv[1];
    const int datagrams = argc > 2 ? std::atoi(argv[2]) : 200000;
    const int rate = argc > 3 ? std::atoi(argv[3]) : 20000;
    // Qt is shown only the program name, not the benchmark's own arguments. QApplication keeps a
    // reference to this variable, so it must live as long as app.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    // The process id in the name keeps runs at the same time out of each other's files.
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("debug-monitor-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);

    // The two runs follow one another, so that the receivers do not compete for the CPU.
    const MonitorResult monitor = RunMonitor(phonesim, folder, datagrams, rate);
    const SocatResult socat = RunSocat(phonesim, folder, datagrams, rate);
    std::filesystem::remove_all(folder);

    std::printf("debug monitor: %d datagrams of %d bytes at %d a second\n", datagrams,
                kDatagramSize, rate);
    std::printf("  sent %d, shown %lld, lost %lld (kernel receive-buffer drops %lld)\n", datagrams,
                monitor.shown, datagrams - monitor.shown, monitor.bufferDrops);
    std::printf("  longest GUI-thread block %.1f ms (goal: under 50 ms)\n", monitor.longestBlockMs);
    std::printf("  monitor CPU: GUI thread %.2f s, debug and socket threads %.2f s\n",
                monitor.guiCpuSeconds, monitor.workerCpuSeconds);
    std::printf("  monitor CPU %.2f s over %.1f s; socat CPU %.2f s (received %lld): ratio %.1f\n",
                monitor.cpuSeconds, monitor.seconds, socat.cpuSeconds, socat.received,
                socat.cpuSeconds > 0 ? monitor.cpuSeconds / socat.cpuSeconds : 0.0);
    // The exit status tells only whether every datagram was shown; the longest block and the CPU
    // ratio are printed but do not change it.
    return monitor.shown == datagrams ? 0 : 1;
}
