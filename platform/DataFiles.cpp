#include "platform/DataFiles.h"

#include "platform/Trace.h"

namespace fs = std::filesystem;

namespace {

fs::path Resolved(const fs::path& path) {
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(path, error);
    return error ? path.lexically_normal() : resolved;
}

// Compares whole path components: against /b, /b/x gives "x" (inside), while /bx gives "../bx"
// (outside) although the text starts alike. An empty result means no relative path exists.
bool IsInside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_relative(folder);
    return !relative.empty() && *relative.begin() != "..";
}

// The file in the build tree's folder, or in the installed one from the program's folder.
fs::path ShippedFileFor(const fs::path& programPath, const char* buildFolder,
                        const char* fromBinDir, std::string_view name) {
    const fs::path program = Resolved(programPath);
    if (IsInside(program, Resolved(VORTOOL_BINARY_DIR)))
        return fs::path(buildFolder) / name;
    return (program.parent_path() / fromBinDir / name).lexically_normal();
}

fs::path RunningProgram() {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    if (error)
        TraceLine("Can not find the program's own folder: %s\n", error.message().c_str());
    return error ? fs::path() : program;
}

} // namespace

fs::path ShippedDataFileFor(const fs::path& programPath, std::string_view name) {
    return ShippedFileFor(programPath, VORTOOL_BUILD_SHARE_DIR, VORTOOL_SHARE_FROM_BINDIR, name);
}

fs::path ShippedDataFile(std::string_view name) {
    const fs::path program = RunningProgram();
    return program.empty() ? program : ShippedDataFileFor(program, name);
}

fs::path ShippedModuleFor(const fs::path& programPath, std::string_view name) {
    return ShippedFileFor(programPath, VORTOOL_BUILD_MODULE_DIR, VORTOOL_MODULE_FROM_BINDIR, name);
}

fs::path ShippedModule(std::string_view name) {
    const fs::path program = RunningProgram();
    return program.empty() ? program : ShippedModuleFor(program, name);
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
