// Texts kept in the phone (firmware names, numbers, debug output) are 8-bit bytes in the
// phone's code page: GBK for a Chinese user, Windows-1252 otherwise, or the one "Ui"/
// "CodePage" names. Their conversion to UTF-8, for the window and the command line alike.
#pragma once

#include <string>
#include <string_view>

class IProfile;

// Bytes the code page does not define become the Latin-1 character of that byte, so the
// result is always valid UTF-8. An unknown code page is taken as Latin-1.
std::string PhoneBytesToUtf8(std::string_view bytes, const std::string& codePage);

// "Ui"/"CodePage" when iconv knows it; else GBK when the language (a locale name such as
// "zh_CN.UTF-8", or "Ui"/"Language") is Chinese, else WINDOWS-1252.
std::string PhoneCodePageFor(const IProfile& profile, std::string_view locale);
