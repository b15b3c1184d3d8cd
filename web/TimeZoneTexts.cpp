#include "web/TimeZoneTexts.h"

#include "web/WebLists.h"

#include <algorithm>
#include <iterator>
#include <string>

namespace {

constexpr std::string_view kEnglish[] = {
    "(GMT-12:00)West International Date Line",
    "(GMT-11:00)Midway Island,Samoa",
    "(GMT-10:00)Hawaii",
    "(GMT-09:00)Alaska",
    "(GMT-08:00)Pacific Time(U.S. & Canada),Tijuana",
    "(GMT-07:00)Mountain Time(U.S. & Canada)",
    "(GMT-07:00)Arizona",
    "(GMT-07:00)Chihuahua,La Paz,Mazatlan",
    "(GMT-06:00)Saskatchewan",
    "(GMT-06:00)Central Time(U.S. & Canada)",
    "(GMT-06:00)Central America",
    "(GMT-06:00)Guadalajara,Mexico City,Monterrey",
    "(GMT-05:00)Bogota,Lima,Quito",
    "(GMT-05:00)Eastern Time(U.S. & Canada)",
    "(GMT-05:00)Indiana(East)",
    "(GMT-04:30)Caracas",
    "(GMT-04:00)Atlantic Time(Canada)",
    "(GMT-04:00)La Paz",
    "(GMT-04:00)Santiago",
    "(GMT-03:30)Newfoundland",
    "(GMT-03:00)Brasilia",
    "(GMT-03:00)Buenos Aires,Georgetown",
    "(GMT-03:00)Greenland",
    "(GMT-02:00)Mid-Atlantic",
    "(GMT-01:00)Cape Verde Is.",
    "(GMT-01:00)Azores",
    "(GMT)Greenwich Mean Time:Dublin,Edinburgh,London,Lisbon",
    "(GMT)Casablanca,Monrovia",
    "(GMT+01:00)Amsterdam,Berlin,Berne,Rome,Stockholm",
    "(GMT+01:00)Belgrade,Bratislava,Budapest,Ljubljana",
    "(GMT+01:00)Brussels,Copenhagen,Madrid,Paris",
    "(GMT+01:00)Sarajevo,Skopje,Warsaw,Zagreb",
    "(GMT+01:00)West Central Africa",
    "(GMT+02:00)Bucharest",
    "(GMT+02:00)Harare,Pretoria",
    "(GMT+02:00)Helsinki,Kyiv,Riga,Sofia,Tallinn,Vilnius",
    "(GMT+02:00)Cairo",
    "(GMT+02:00)Athens,Beirut,Istanbul,Minsk",
    "(GMT+02:00)Jerusalem",
    "(GMT+03:00)Baghdad",
    "(GMT+03:00)Kuwait,Riyadh",
    "(GMT+03:00)Moscow,St.Petersburg,Volgograd",
    "(GMT+03:00)Nairobi",
    "(GMT+03:30)Teheran",
    "(GMT+04:00)Abu Dhabi,Muscat",
    "(GMT+04:00)Baku,Tbilisi,Yerevan",
    "(GMT+04:30)Kabul",
    "(GMT+05:00)Ekaterinburg",
    "(GMT+05:00)Islamabad,Karachi,Tashkent",
    "(GMT+05:30)Madras,Calcutta,Bombay,New Delhi",
    "(GMT+05:45)Katmandu",
    "(GMT+06:00)Almaty,Novosibirsk",
    "(GMT+06:00)Alma-Ata,Dacca",
    "(GMT+06:00)Sri Jayawardenepura",
    "(GMT+06:30)Rangoon",
    "(GMT+07:00)Krasnoyarsk",
    "(GMT+07:00)Bangkok,Jakarta,Hanoi",
    "(GMT+08:00)Beijing,Chongqing,Hong Kong,Urumqi",
    "(GMT+08:00)Kuala Lumpur,Singapore",
    "(GMT+08:00)Perth",
    "(GMT+08:00)Taipei",
    "(GMT+08:00)Irkutsk,Ulan Bator",
    "(GMT+09:00)Tokyo,Osaka,Sapporo",
    "(GMT+09:00)Seoul",
    "(GMT+09:00)Yakutsk",
    "(GMT+09:30)Adelaide",
    "(GMT+09:30)Darwin",
    "(GMT+10:00)Brisbane",
    "(GMT+10:00)Vladivostok",
    "(GMT+10:00)Guam,Port Moresby",
    "(GMT+10:00)Hobart",
    "(GMT+10:00)Canberra,Melbourne,Sydney",
    "(GMT+11:00)Magadan,Sol.Is.,New Caledonia",
    "(GMT+12:00)Wellington,Auckland",
    "(GMT+12:00)Fiji,Kamchatka,Marshall Is.",
    "(GMT+13:00)Nuku'alofa",
};
static_assert(std::size(kEnglish) == kTimeZoneCount);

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
    std::vector<std::string_view> zones(std::begin(kEnglish), std::end(kEnglish));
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
