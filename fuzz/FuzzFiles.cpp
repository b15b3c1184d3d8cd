/*
 * Makes the scratch folder when a path is first asked for and keeps its name for later calls, so a
 * file name used again overwrites the previous input's file.
 */
#include "fuzz/FuzzFiles.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

std::string g_folder; // without the separator

void RemoveFolder() {
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
}

} // namespace

std::string FuzzFolder() {
    static const std::string folder = [] {
        // In memory where the system has it: the harnesses write a file for every input.
        const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : std::getenv("TMPDIR");
        g_folder = std::string(base ? base : "/tmp") + "/vortool-fuzz-XXXXXX";
        // mkdtemp writes the folder's real name over the X's in g_folder itself, which is where
        // RemoveFolder finds it at exit.
        if (!mkdtemp(g_folder.data()))
            std::abort();
        std::atexit(RemoveFolder);
        return g_folder + "/";
    }();
    return folder;
}

std::string FuzzPath(const std::string& name) {
    return FuzzFolder() + name;
}

std::string FuzzFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
    const std::string path = FuzzPath(name);
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
        std::abort();
    // An empty input skips fwrite and still leaves an empty file to read.
    if (size && std::fwrite(data, 1, size, file) != size)
        std::abort();
    std::fclose(file);
    return path;
}
