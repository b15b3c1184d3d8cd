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
