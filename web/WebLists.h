// The choices of the web page generator: the variants of the pages (web types), the page
// languages, and the settings-page sections that name a phone protocol.
#pragma once

#include <span>
#include <string_view>

struct WebLanguage {
    std::string_view name; // shown in the language list
    std::string_view code; // part of every output file name
};

// Web type 0 is the common page set; the others are customers' variants. A web type other
// than 0 adds its name to the output file names.
std::span<const std::string_view> WebTypeNames();
std::span<const WebLanguage> WebLanguages();

// The languages whose option texts differ from the English ones.
inline constexpr int kWebLanguageChinese = 1;
inline constexpr int kWebLanguageCzech = 2;
inline constexpr int kWebLanguagePolish = 9;

// The index of the language with this file-name code, or -1.
int FindWebLanguage(std::string_view code);

// The protocol type (0 H.323 to 6 EPN) a settings-page section name stands for, or -1.
int SectionProtocolType(std::string_view sectionName);
