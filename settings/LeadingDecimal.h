#pragma once

#include <cstdlib>
#include <string>
#include <string_view>

// The value of text as the C library's decimal conversion reads it: leading white space
// and a sign are accepted, reading stops at the first character that is not a digit, no
// digits give 0; values beyond the range of long long saturate.
inline long long LeadingDecimal(std::string_view text) {
    const std::string terminated(text);
    return std::strtoll(terminated.c_str(), nullptr, 10);
}
