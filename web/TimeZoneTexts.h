// The time zone list of the pages, one text per option number: Chinese in GB2312, the others
// in Windows-1250.
#pragma once

#include "settings/TimeZoneNames.h"

#include <string_view>
#include <vector>

// The options in a language (an index of WebLanguages()); Polish and the others without a
// list of their own show the English one.
std::vector<std::string_view> TimeZoneTexts(int language);
