/*
 * Holds the entries of the drop-down lists and fills combo boxes with them in the language a
 * dialog recognises from a button caption. A dialog calls ListLanguageOf once, then passes the
 * result to FillList for each two-language list. Because the profile stores an entry's index and
 * not its text, the order of entries is part of the stored format.
 */
#include "settings/dialogs/SettingsLists.h"

#include <QComboBox>
#include <QString>

namespace {

// New codecs belong at the end: stored indexes and the default of 5 (iLBC) count positions here.
constexpr const char* kCodecs[] = {"g729", "g7231", "g711u", "g711a", "gsm", "iLBC", "null"};

// The Phone Settings dialog switches on these positions to enable its fields, so both versions
// have to keep this order.
constexpr const char* kIpTypes[] = {"static", "dhcp", "pppoe", "modem"};
constexpr const char* kIpTypesZh[] = {"静态ip", "dhcp", "pppoe", "modem"};

constexpr const char* kUpgradeTypes[] = {"disable", "all",     "mac",
                                         "ppp id",  "account", "phonenumber"};
constexpr const char* kUpgradeTypesZh[] = {"不使用", "all", "mac", "ppp id", "帐号", "电话号码"};

constexpr const char* kDialPlans[] = {"disable", "enable", "dialnum", "prefix", "hotline"};
constexpr const char* kDialPlansZh[] = {"不使用", "使用", "dialnum", "prefix", "hotline"};

constexpr const char* kInnerLines[] = {"disable", "enable", "omit prefix"};
constexpr const char* kInnerLinesZh[] = {"不使用", "使用", "omit prefix"};

constexpr const char* kDualModes[] = {"disable", "pstn first", "ip first"};
constexpr const char* kDualModesZh[] = {"不使用", "pstn优先", "ip优先"};

constexpr const char* kRingTypes[] = {"dtmf", "not disturb", "user define", "advanced"};

// The lists only view the arrays above. Both languages of a list need the same length, since an
// index stored under one is shown under the other.
const LanguageList kIpTypeList{kIpTypes, kIpTypesZh};
const LanguageList kUpgradeTypeList{kUpgradeTypes, kUpgradeTypesZh};
const LanguageList kDialPlanList{kDialPlans, kDialPlansZh};
const LanguageList kInnerLineList{kInnerLines, kInnerLinesZh};
const LanguageList kDualModeList{kDualModes, kDualModesZh};

} // namespace

// Compares the whole caption exactly, blanks included, so a text that differs by a single blank
// gives Unknown.
ListLanguage ListLanguageOf(const QString& buttonText, const char* englishText,
                            const char* chineseText) {
    if (buttonText == QString::fromUtf8(chineseText))
        return ListLanguage::Chinese;
    if (buttonText == QString::fromUtf8(englishText))
        return ListLanguage::English;
    return ListLanguage::Unknown;
}

// Appends without clearing, so filling the same combo twice would double its entries and leave the
// later indexes out of step.
void FillList(QComboBox* combo, std::span<const char* const> entries) {
    for (const char* entry : entries)
        combo->addItem(QString::fromUtf8(entry));
}

// Unknown matches neither branch: the combo stays without entries and its current index is -1.
void FillList(QComboBox* combo, const LanguageList& list, ListLanguage language) {
    if (language == ListLanguage::English)
        FillList(combo, list.english);
    else if (language == ListLanguage::Chinese)
        FillList(combo, list.chinese);
}

std::span<const char* const> CodecEntries() {
    return kCodecs;
}

const LanguageList& IpTypeList() {
    return kIpTypeList;
}

const LanguageList& UpgradeTypeList() {
    return kUpgradeTypeList;
}

const LanguageList& DialPlanList() {
    return kDialPlanList;
}

const LanguageList& InnerLineList() {
    return kInnerLineList;
}

const LanguageList& DualModeList() {
    return kDualModeList;
}

std::span<const char* const> RingTypeEntries() {
    return kRingTypes;
}
