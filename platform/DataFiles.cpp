#include "platform/DataFiles.h"

#include "platform/Trace.h"

namespace fs = std::filesystem;

namespace {

fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : resolved;
}

bool IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// The running program's own file; empty, and traced, when it cannot be read.
fs::path RunningProgram() {
    std::error_code error;
    fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        TraceLine("Can not find the program's own folder: %s\n", error.message().c_str());
    return error ? fs::path() : program;
}

} // namespace

fs::path ShippedDataFileFor(const fs::path& programPath, std::string_view name) {
    const fs::path program = Resolved(programPath);
    if (IsInside(program, Resolved(VORTOOL_BINARY_DIR)))
        return fs::path(VORTOOL_BUILD_SHARE_DIR) / name;
    return (program.parent_path() / VORTOOL_SHARE_FROM_BINDIR / name).lexically_normal();
}

fs::path ShippedDataFile(std::string_view name) {
    const fs::path program = RunningProgram();
    return program.empty() ? fs::path() : ShippedDataFileFor(program, name);
}

fs::path HelperFile(std::string_view name) {
    const fs::path program = RunningProgram();
    if (program.empty())
        return {};
    fs::path beside = program.parent_path() / name;
    std::error_code error;
    if (fs::exists(beside, error))
        return beside;
    return program.parent_path().parent_path() / "libexec/vortool" / name;
}
