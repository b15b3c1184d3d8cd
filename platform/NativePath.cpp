/*
 * Turns both kinds of slash into the platform's separator, so on Linux "inc\version.h" becomes
 * "inc/version.h".
 */
#include "platform/NativePath.h"

#include <filesystem>

std::string NativePath(std::string_view backslashName) {
    std::string path(backslashName);
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    for (char& c : path)
        if (c == '\\' || c == '/')
            c = separator;
    return path;
}
