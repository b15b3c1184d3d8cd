// The files a program ships with (the settings defaults and the like). An installed program
// reads them from share/vortool/ of its own installation, found from the folder the program
// lives in, so it works wherever the installation was put and whatever the current folder.
// A program inside the build tree (also one installed into a folder of the build tree)
// reads the build tree's share/vortool/ instead. The modules a program opens itself are
// found the same way, in lib/vortool/ (the build tree's lib/vortool/).
#pragma once

#include <filesystem>
#include <string_view>

// Where the running program finds the shipped file name (the file may be missing); empty
// when the program's own path cannot be read.
std::filesystem::path ShippedDataFile(std::string_view name);

// The same for the program at programPath.
std::filesystem::path ShippedDataFileFor(const std::filesystem::path& programPath,
                                         std::string_view name);

// Where the running program finds the helper program name, which an installation keeps in
// libexec/vortool/: beside the program when it is there (as in the build tree), else in
// ../libexec/vortool; empty when the program's own path cannot be read.
std::filesystem::path HelperFile(std::string_view name);
// Where the running program finds the module of this file name; empty when the program's
// own path cannot be read.
std::filesystem::path ShippedModule(std::string_view name);
std::filesystem::path ShippedModuleFor(const std::filesystem::path& programPath,
                                       std::string_view name);
