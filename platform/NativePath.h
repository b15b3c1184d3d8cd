#pragma once

#include <string>
#include <string_view>

// Relative names of the firmware build tree are written with backslashes
// ("page0\page0.hex", "inc\version.h"); this gives the same name with the native separator.
std::string NativePath(std::string_view backslashName);
