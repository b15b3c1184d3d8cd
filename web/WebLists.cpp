/*
 * Holds the generator's fixed choices in constant tables and looks entries up by exact,
 * case-sensitive comparison. An entry's position is its number everywhere else, so reordering a
 * table changes the meaning of numbers already in use.
 */
#include "web/WebLists.h"

#include <iterator>

namespace {

// Web types 1 to 4 name customers' variants of the pages.
constexpr std::string_view kWebTypeNames[] = {"common", "customer1", "customer2", "customer3",
                                              "customer4"};

// The kWebLanguage constants of the header are positions in this table: Chinese 1, Czech 2, Polish
// 9. A language inserted before one of them shifts it.
constexpr WebLanguage kLanguages[] = {
    {"Brazil", "br"},  {"Chinese", "cn"},  {"Czech", "cz"},
    {"Germany", "de"}, {"Spanish", "es"},  {"Catalonian(Spanish)", "es_c"},
    {"France", "fr"},  {"Italy", "it"},    {"Netherlands", "nl"},
    {"Poland", "pl"},  {"Portugal", "pt"}, {"United States", "us"},
};

// By protocol type.
constexpr std::string_view kSectionNames[] = {"settings_h323", "settings_sip",  "settings_mgcp",
                                              "settings_n2p",  "settings_iax2", "settings_wp",
                                              "settings_epn"};

} // namespace

std::span<const std::string_view> WebTypeNames() {
    return kWebTypeNames;
}

std::span<const WebLanguage> WebLanguages() {
    return kLanguages;
}

int FindWebLanguage(std::string_view code) {
    for (std::size_t i = 0; i < std::size(kLanguages); ++i)
        if (kLanguages[i].code == code)
            return static_cast<int>(i);
    return -1;
}

int SectionProtocolType(std::string_view sectionName) {
    for (std::size_t i = 0; i < std::size(kSectionNames); ++i)
        if (kSectionNames[i] == sectionName)
            return static_cast<int>(i);
    return -1;
}
