// The 76 time zones of the phone, in the order of its time zone numbers (record byte 354,
// bits 0 to 6), as their English names; the Phone Settings dialog lists them, and the web
// pages' time zone options are made from them.
#pragma once

#include <cstddef>
#include <span>

inline constexpr std::size_t kTimeZoneCount = 76;

std::span<const char* const, kTimeZoneCount> EnglishTimeZoneNames();
