// Texts kept in the phone (settings, phone book, debug output, web pages) are 8-bit bytes
// in the phone's code page; the GUI shows Unicode. This is the one place that converts:
// GBK for the Chinese UI, Windows-1252 otherwise (UiLanguage sets it; a setting may
// override it).
#pragma once

#include <QString>
#include <optional>
#include <string>
#include <string_view>

// An iconv code page name such as "GBK" or "WINDOWS-1252"; false (and no change) when the
// system does not know it.
bool SetPhoneCodePage(const std::string& name);
const std::string& PhoneCodePage();

// Bytes the code page does not define are shown as the Latin-1 character of that byte.
QString PhoneTextToUi(std::string_view bytes);
// Characters the code page cannot hold become '?'.
std::string UiTextToPhone(const QString& text);
// The bytes of text, or nothing when the code page cannot hold one of its characters.
std::optional<std::string> UiTextToPhoneExactly(const QString& text);
