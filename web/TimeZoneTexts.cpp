#include "web/TimeZoneTexts.h"

#include "settings/TimeZoneNames.h"
#include "web/WebLists.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

// The Chinese list names the same zones; until its other texts are supplied, it shows the
// English ones between its first and last zone.
constexpr std::string_view kChineseFirst = "(GMT-12:00)\xc8\xd5\xbd\xe7\xcf\xdf\xce\xf7";
constexpr std::string_view kChineseLast = "(GMT+13:00)\xc5\xac\xbf\xe2\xb0\xa2\xc2\xe5\xb7\xa8";

// The Czech list has another set of zones: 75 and an empty last option. Until its texts are
// supplied, the zones between the first and the last are numbered ("pásmo", zone).
constexpr std::string_view kCzechFirst = "(GMT-12:00) Eniwetok,Kwajalein";
constexpr std::string_view kCzechLast = "(GMT+13:00) Nuku'alofa";

const std::vector<std::string>& NumberedCzechZones() {
    static const std::vector<std::string> zones = [] {
        std::vector<std::string> numbered;
        for (std::size_t i = 1; i + 2 < kTimeZoneCount; ++i)
            numbered.push_back("p\xe1smo " + std::to_string(i));
        return numbered;
    }();
    return zones;
}

} // namespace

std::vector<std::string_view> TimeZoneTexts(int language) {
    const auto english = EnglishTimeZoneNames();
    std::vector<std::string_view> zones(english.begin(), english.end());
    if (language == kWebLanguageChinese) {
        zones.front() = kChineseFirst;
        zones.back() = kChineseLast;
    } else if (language == kWebLanguageCzech) {
        zones.front() = kCzechFirst;
        const std::vector<std::string>& numbered = NumberedCzechZones();
        std::copy(numbered.begin(), numbered.end(), zones.begin() + 1);
        zones[kTimeZoneCount - 2] = kCzechLast;
        zones.back() = {};
    }
    return zones;
}
