// UTF-8 and the wide characters of the Windows API (Windows builds only).
#pragma once

#include <string>
#include <string_view>

std::wstring WidenUtf8(std::string_view utf8);
std::string NarrowToUtf8(std::wstring_view wide);
// Whether text is well-formed UTF-8 (ASCII is).
bool IsUtf8(std::string_view text);
