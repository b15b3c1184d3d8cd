// The drop-down lists of the Phone Settings, Dial Plan, Gateway and Advanced dialogs
// (index = stored value), and how a dialog picks the language of its lists. Entries are
// UTF-8.
#pragma once

#include <span>

class QComboBox;
class QString;

// A list with an English and a Chinese version, same entries in the same order.
struct LanguageList {
    std::span<const char* const> english;
    std::span<const char* const> chinese;
};

// The language of a dialog's lists, told by the text of one of its own buttons.
enum class ListLanguage { English, Chinese, Unknown };
ListLanguage ListLanguageOf(const QString& buttonText, const char* englishText,
                            const char* chineseText);

// Fills combo with the entries of list in language; Unknown leaves it empty.
void FillList(QComboBox* combo, const LanguageList& list, ListLanguage language);
// Fills combo with a list that is the same in both languages.
void FillList(QComboBox* combo, std::span<const char* const> entries);

// Phone Settings.
std::span<const char* const> CodecEntries();
const LanguageList& IpTypeList();
const LanguageList& UpgradeTypeList();
const LanguageList& TimeZoneList(); // 76 zones
// Dial Plan.
const LanguageList& DialPlanList();
const LanguageList& InnerLineList();
// Gateway.
const LanguageList& DualModeList();
// Advanced.
std::span<const char* const> RingTypeEntries();
