/*
 * Runs a program as a child process and learns about it from the log file its output goes to. The
 * constructor spawns it and polls that log until the child reports itself ready, has ended or the
 * time is up; Logged polls the same way later. m_pid is positive only while there is a child left
 * to reap, so Signal and the destructor test it first.
 */
#include "tools/phonesim/PhoneSimProcess.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

bool WaitUntil(const auto& condition, std::chrono::seconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // One last look after the deadline, so that something that happened during the final sleep
    // still counts.
    return condition();
}

} // namespace

PhoneSimProcess::PhoneSimProcess(const std::string& program, const std::string& state,
                                 const std::string& logPath, const std::vector<std::string>& args)
    : m_logPath(logPath) {
    std::vector<std::string> words = {program,     "--state", state, "--address",
                                      "127.0.0.2", "--port",  "0"};
    words.insert(words.end(), args.begin(), args.end());
    // The pointers lead into the strings of words, which must not change or go away before
    // posix_spawn returns.
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // Truncating drops the lines of an earlier run, so an old "ready" is not taken for this
    // child's.
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Comes after the log is opened as descriptor 1; sharing it keeps both outputs at one file
    // position.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    const int spawned = posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        m_pid = -1;
        return;
    }
    WaitUntil(
        [this] {
            // Read from the beginning in each pass, so a line caught half written before "ready"
            // is taken again in full.
            std::istringstream lines(Log());
            std::string line;
            while (std::getline(lines, line)) {
                if (line.rfind("tcp 127.0.0.2 ", 0) == 0)
                    m_port = std::stoi(line.substr(14));
                else if (line.rfind("rs232 ", 0) == 0)
                    m_serialDevice = line.substr(6);
                else if (line == "ready")
                    m_ready = true;
            }
            if (m_ready)
                return true;
            // A simulator that ended at start is reaped here; its pid is then free for reuse
            // and must not be signalled later.
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) != m_pid)
                return false;
            m_pid = -1;
            return true;
        },
        std::chrono::seconds(20));
}

PhoneSimProcess::~PhoneSimProcess() {
    if (m_pid <= 0)
        return;
    kill(m_pid, SIGTERM);
    int status = 0;
    // Waits without a limit, so the child is gone and reaped when the destructor returns.
    waitpid(m_pid, &status, 0);
}

std::string PhoneSimProcess::Log() const {
    std::ifstream in(m_logPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool PhoneSimProcess::Logged(const std::string& text) const {
    return WaitUntil([&] { return Log().find(text) != std::string::npos; },
                     std::chrono::seconds(10));
}

bool PhoneSimProcess::Signal(int signal) const {
    return m_pid > 0 && kill(m_pid, signal) == 0;
}
