#include "testsupport/RunProgram.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// Drains both pipes together: if one were read to its end first, a child blocked on the other,
// full pipe would never finish. A descriptor is closed at its end of file and set to -1, which
// poll skips.
void ReadBoth(int outFd, int errFd, std::string& out, std::string& err) {
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* sinks[2] = {&out, &err};
    int open = 2;
    while (open > 0) {
        if (poll(fds, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i) {
            // A pipe whose writer has gone and which holds no data reports POLLHUP without POLLIN;
            // the read then returns 0 and ends that side.
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP)))
                continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                sinks[i]->append(buffer, static_cast<std::size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
}

// The argument and environment vectors of a program to spawn.
class CommandLine {
public:
    CommandLine(const std::string& program, const std::vector<std::string>& args,
                const std::vector<std::string>& extraEnv)
        : m_args{program} {
        m_args.insert(m_args.end(), args.begin(), args.end());
        for (char** e = environ; *e; ++e)
            m_env.emplace_back(*e);
        m_env.insert(m_env.end(), extraEnv.begin(), extraEnv.end());
        // Pointers are taken only once the string vectors are complete, because growing a vector
        // moves its strings and would leave earlier pointers dangling.
        for (std::string& arg : m_args)
            m_argv.push_back(arg.data());
        m_argv.push_back(nullptr);
        for (std::string& entry : m_env)
            m_envp.push_back(entry.data());
        m_envp.push_back(nullptr);
    }
    char* const* Argv() { return m_argv.data(); }
    char* const* Envp() { return m_envp.data(); }

private:
    std::vector<std::string> m_args, m_env;
    std::vector<char*> m_argv, m_envp;
};

// An exit with 3 gives 3; a death by SIGKILL gives 128 + 9 = 137.
int ExitStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::string FileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The condition is tested before the deadline, so it runs at least once even with a timeout of 0;
// Wait(0) relies on this to poll.
bool WaitUntil(int timeoutMs, const auto& condition) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

} // namespace

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir, const std::vector<std::string>& extraEnv) {
    ProgramResult result;
    int outPipe[2], errPipe[2];
    // Close-on-exec keeps the original pipe ends out of the child, which gets just the copies made
    // as descriptors 1 and 2.
    if (pipe2(outPipe, O_CLOEXEC) != 0 || pipe2(errPipe, O_CLOEXEC) != 0)
        return result;

    CommandLine line(program, args, extraEnv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outPipe[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errPipe[1], 2);
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str());

    pid_t pid = -1;
    int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, line.Argv(), line.Envp());
    posix_spawn_file_actions_destroy(&actions);
    // The parent has to drop its write ends, or the pipes would never reach end of file and
    // ReadBoth would not return.
    close(outPipe[1]);
    close(errPipe[1]);
    if (spawned != 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        result.err = "cannot start " + program;
        return result;
    }
    ReadBoth(outPipe[0], errPipe[0], result.out, result.err);
    int status = 0;
    rusage usage{};
    // Comes after the draining, since a child stuck on a full pipe would never exit. wait4 also
    // yields the resource use of this one child, with ru_maxrss in kilobytes on Linux.
    wait4(pid, &status, 0, &usage);
    result.peakKb = usage.ru_maxrss;
    result.status = ExitStatus(status);
    return result;
}

std::string BuiltProgram(const std::string& relativePath) {
    // The environment variable, when set, takes precedence over the folder compiled in.
    const char* binaryDir = std::getenv("VORTOOL_BINARY_DIR");
    return std::string(binaryDir ? binaryDir : VORTOOL_BINARY_DIR) + "/" + relativePath;
}

BackgroundProgram::BackgroundProgram(const std::string& program,
                                     const std::vector<std::string>& args,
                                     const std::vector<std::string>& extraEnv,
                                     StdoutKind stdoutKind) {
    CommandLine line(program, args, extraEnv);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    int programEnd = -1;
    if (stdoutKind == StdoutKind::Pipe) {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC) == 0) {
            m_stdout = ends[0];
            programEnd = ends[1];
        }
    } else if (stdoutKind == StdoutKind::Terminal) {
        m_stdout = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        if (m_stdout >= 0 && grantpt(m_stdout) == 0 && unlockpt(m_stdout) == 0)
            programEnd = open(ptsname(m_stdout), O_RDWR | O_NOCTTY | O_CLOEXEC);
    }
    if (programEnd >= 0)
        posix_spawn_file_actions_adddup2(&actions, programEnd, 1);
    else
        posix_spawn_file_actions_addopen(&actions, 1, (m_folder / "out").c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, (m_folder / "err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, line.Argv(), line.Envp()) == 0)
        m_pid = pid;
    posix_spawn_file_actions_destroy(&actions);
    if (programEnd >= 0)
        close(programEnd);
}

void BackgroundProgram::CloseStdout() {
    if (m_stdout >= 0)
        close(m_stdout);
    m_stdout = -1;
}

std::string BackgroundProgram::ReadStdoutUntil(const std::string& text, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (m_stdout >= 0 && m_read.find(text) == std::string::npos) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd wait{m_stdout, POLLIN, 0};
        if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) <= 0)
            break;
        char buffer[4096];
        const ssize_t n = read(m_stdout, buffer, sizeof buffer);
        if (n <= 0)
            break;
        m_read.append(buffer, static_cast<std::size_t>(n));
    }
    return m_read;
}

BackgroundProgram::~BackgroundProgram() {
    CloseStdout();
    if (Wait(0) >= 0 || m_pid <= 0)
        return;
    kill(m_pid, SIGKILL);
    int status = 0;
    waitpid(m_pid, &status, 0);
}

bool BackgroundProgram::Signal(int signal) const {
    // Once a child is reaped its pid may be reused, so a known status blocks the signal.
    return m_pid > 0 && m_status < 0 && kill(m_pid, signal) == 0;
}

int BackgroundProgram::Wait(int timeoutMs) {
    // A child can be reaped only once, so a stored status is returned without asking the kernel
    // again. A program that never started gives -1.
    if (m_pid <= 0 || m_status >= 0)
        return m_status;
    WaitUntil(timeoutMs, [this] {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) != m_pid)
            return false;
        m_status = ExitStatus(status);
        return true;
    });
    return m_status;
}

std::string BackgroundProgram::Out() const {
    return FileText(m_folder.Path() / "out");
}

std::string BackgroundProgram::Err() const {
    return FileText(m_folder.Path() / "err");
}

// Reads the whole file again at each try, so text that arrives in several writes is still found.
bool BackgroundProgram::WaitForErr(const std::string& text, int timeoutMs) const {
    return WaitUntil(timeoutMs, [&] { return Err().find(text) != std::string::npos; });
}

bool BackgroundProgram::WaitForOutSize(std::size_t size, int timeoutMs) const {
    return WaitUntil(timeoutMs, [&] { return Out().size() >= size; });
}
