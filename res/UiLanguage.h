// The language of the user interface: English (the texts of the templates) or Simplified
// Chinese (every catalogue res/*_zh_CN.ts built into the program under ":/i18n", and Qt's
// own). It follows the locale unless the command line (--lang) or the profile
// ("Ui"/"Language") names one; "Ui"/"CodePage" overrides the phone's code page that goes
// with it (GBK for Chinese, Windows-1252 otherwise).
#pragma once

#include <string_view>

class IProfile;
class QLocale;

enum class UiLanguage { English, Chinese };

// "en", "en_US", "zh", "zh_CN" and the like; false for anything else.
bool ParseUiLanguage(std::string_view text, UiLanguage& language);
// option (from --lang; empty when not given), else the profile's choice, else the locale.
UiLanguage ChooseUiLanguage(std::string_view option, const IProfile& profile,
                            const QLocale& locale);
// Loads the catalogues of the tool and of Qt for language into the application and sets
// the phone's code page. Call it once the application object exists.
void InstallUiLanguage(UiLanguage language, const IProfile& profile);
UiLanguage CurrentUiLanguage();
