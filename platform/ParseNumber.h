#pragma once

#include <cstdint>
#include <string_view>

// Text to a 32-bit integer: "0x" anywhere selects hexadecimal read from the start of the
// text ("0x%x"), otherwise decimal ("%d"); reading stops at the first character that does
// not fit. kNoNumber (the smallest 32-bit integer) when nothing could be read.
inline constexpr std::int32_t kNoNumber = INT32_MIN;
std::int32_t ParseNumber(std::string_view text);
