// What a byte of the settings area belongs to, in words, for messages that point at one.
#pragma once

#include <cstddef>
#include <string>

inline constexpr std::size_t kCarriedBytesOffset = 3712; // after the phone book

// "PhoneNumber", "Mac", "UseHighRate/UseVAD/UseAGC/UseAEC" (a flag byte), "a kept byte of
// the record", "phone book entry 3, name", or "the carried bytes after the phone book".
std::string AreaByteName(std::size_t offset);
