// The time zone list of the pages, one text per option number. Chinese in GB2312, the others
// in Windows-1250.
#pragma once

#include <array>
#include <string_view>

inline constexpr std::size_t kTimeZoneCount = 76;

extern const std::array<std::string_view, kTimeZoneCount> kTimeZonesEnglish;
extern const std::array<std::string_view, kTimeZoneCount> kTimeZonesChinese;
extern const std::array<std::string_view, kTimeZoneCount> kTimeZonesCzech;
