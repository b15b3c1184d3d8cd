/*
 * Writes a C source into a scratch folder, compiles it with gcc and runs the result, stopping at
 * the first step that fails.
 */
#include "testsupport/GccOracle.h"

#include "platform/TextFile.h"

bool HaveGcc() {
    const std::string gcc = GCC_PROGRAM;
    // CMake's find_program leaves a value ending in NOTFOUND when it finds nothing.
    return !gcc.empty() && gcc.find("NOTFOUND") == std::string::npos;
}

bool CompileAndRun(const ScratchDir& folder, const std::string& source, std::string& output,
                   std::string& error, const std::vector<std::string>& flags) {
    const std::string program = folder / "check";
    if (!WriteWholeFile(folder / "check.c", source)) {
        error = "can not write check.c";
        return false;
    }
    std::vector<std::string> arguments = {"-std=c99", "-Wall", "-Werror"};
    // The caller's flags follow the fixed ones, so a later -std replaces c99.
    arguments.insert(arguments.end(), flags.begin(), flags.end());
    arguments.insert(arguments.end(), {"-o", program, folder / "check.c"});
    const ProgramResult compiled = RunProgram(GCC_PROGRAM, arguments, folder.Path().string());
    if (compiled.status != 0) {
        error = "gcc: " + compiled.err;
        return false;
    }
    const ProgramResult run = RunProgram(program, {});
    if (run.status != 0) {
        error = "check program: " + run.err;
        return false;
    }
    // Set on success only; after a failure output keeps its old value.
    output = run.out;
    return true;
}
