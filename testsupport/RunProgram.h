// Test helpers: running a built program as a user would, and scratch folders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct ProgramResult {
    int status = -1; // exit status, or 128 + signal
    std::string out;
    std::string err;
    long peakKb = 0; // the program's peak resident memory
};

// Runs program with args in folder workDir (empty: the current one), with stdin from
// /dev/null and extraEnv ("NAME=value") added to the environment.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& args,
                         const std::string& workDir = {},
                         const std::vector<std::string>& extraEnv = {});

// Path of a program built in this build tree, e.g. BuiltProgram("cli/vortool-cli").
std::string BuiltProgram(const std::string& relativePath);

// The bytes of a file; empty when it cannot be read.
std::string ReadFile(const std::string& path);

// A fresh, empty folder under the system's temporary folder, removed by the destructor.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return (m_path / name).string(); }

private:
    std::filesystem::path m_path;
};

// Where a background program's stdout goes: a file (Out), a pipe or a pseudo-terminal whose
// other end the test holds (StdoutFd).
enum class StdoutKind { File, Pipe, Terminal };

// A program running beside the test, as a user starts one and stops it with Ctrl+C: its
// stdin is /dev/null, its stdout and stderr go to files of a scratch folder of its own
// (stdout, when asked, to a pipe or a terminal instead). The destructor kills it if it
// still runs.
class BackgroundProgram {
public:
    BackgroundProgram(const std::string& program, const std::vector<std::string>& args,
                      const std::vector<std::string>& extraEnv = {},
                      StdoutKind stdoutKind = StdoutKind::File);
    ~BackgroundProgram();
    BackgroundProgram(const BackgroundProgram&) = delete;
    BackgroundProgram& operator=(const BackgroundProgram&) = delete;

    bool Started() const { return m_pid > 0; }
    bool Signal(int signal) const;
    // The exit status (as RunProgram's) once it ended within timeoutMs; -1 while it runs.
    int Wait(int timeoutMs);
    std::string Out() const;
    std::string Err() const;
    // Waits up to timeoutMs until stderr holds text.
    bool WaitForErr(const std::string& text, int timeoutMs) const;
    // Waits up to timeoutMs until stdout holds at least size bytes.
    bool WaitForOutSize(std::size_t size, int timeoutMs) const;

    // The test's end of a pipe or terminal stdout (-1 for a file); CloseStdout closes it, as
    // a reader that goes away does.
    int StdoutFd() const { return m_stdout; }
    void CloseStdout();
    // What the pipe or terminal carries, until it holds text or timeoutMs passed.
    std::string ReadStdoutUntil(const std::string& text, int timeoutMs);

private:
    ScratchDir m_folder;
    int m_pid = -1;
    int m_status = -1;
    int m_stdout = -1;
    std::string m_read;
};
