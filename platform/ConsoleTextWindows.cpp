#include "platform/ConsoleText.h"
#include "platform/WindowsText.h"

#include <algorithm>
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!wide)
        return std::vector<std::string>(argv + std::min(argc, 1), argv + argc);
    std::vector<std::string> args;
    for (int i = 1; i < count; ++i)
        args.push_back(NarrowToUtf8(wide[i]));
    LocalFree(wide);
    return args;
}

std::string ConsoleText(std::string_view text) {
    if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; }) ||
        !IsUtf8(text))
        return std::string(text);
    // Without a console (output to a file or pipe of a program that has none) the system's
    // code page, as the C library's own conversions use.
    UINT codePage = GetConsoleOutputCP();
    if (codePage == 0)
        codePage = GetACP();
    const std::wstring wide = WidenUtf8(text);
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(codePage, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string shown(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(codePage, 0, wide.data(), size, shown.data(), length, nullptr, nullptr);
    return shown;
}
