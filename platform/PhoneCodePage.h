// The phone keeps its texts (logo, settings, phone book, firmware names, debug output) as
// 8-bit bytes of one code page: "Ui"/"CodePage" of the profile when the system knows it,
// otherwise the default of the user interface's language, GBK for Chinese and WINDOWS-1252
// for English. Their conversions, without Qt, for the window and the command line alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>

class IProfile;

// Bytes the code page does not define become the Latin-1 character of that byte, so the
// result is always valid UTF-8. An unknown code page is taken as Latin-1.
std::string PhoneBytesToUtf8(std::string_view bytes, const std::string& codePage);

// Whether iconv converts UTF-8 to the code page name.
bool IsKnownCodePage(const std::string& name);
// The phone's code page for a user interface in Chinese or not.
std::string ChoosePhoneCodePage(const IProfile& profile, bool chineseUi);
// Whether the user interface is Chinese: "Ui"/"Language" of the profile ("zh..." or
// "en..."), else the locale's language (LC_ALL, LC_MESSAGES, LANG).
bool ChineseUiFor(const IProfile& profile);

// The character set of the user's locale as iconv names it; UTF-8 for the C locale, whose
// ASCII is UTF-8's first half.
std::string LocaleCharset();
// text, in code page from, as bytes of code page to; nothing when text is not valid in from
// or holds a character that to cannot store.
std::optional<std::string> ConvertExactly(std::string_view text, const std::string& from,
                                          const std::string& to);
