// File names as the tool holds them: strings of UTF-8 on Windows and of the system's own
// bytes elsewhere, handed to the system in the form it takes (wide characters on Windows).
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

// fopen for a name held as above.
std::FILE* OpenFile(const std::string& name, const char* mode);

// Whether the two names reach one file (after following links); false when either is absent.
bool IsSameFile(const std::string& first, const std::string& second);

// The path of a name held as above, and back. A char8_t string is taken as UTF-8 on Windows
// and as the name's bytes elsewhere, so that no code page comes between.
inline std::filesystem::path FilePath(std::string_view name) {
    return std::filesystem::path(std::u8string(name.begin(), name.end()));
}
inline std::string FileNameOf(const std::filesystem::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}
