#include "UiLanguage.h"

#include "PhoneText.h"
#include "Profile.h"
#include "Trace.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <string>

namespace {

UiLanguage g_language = UiLanguage::English;

std::unique_ptr<QTranslator>& ToolCatalogue() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator>& QtCatalogue() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

void Replace(std::unique_ptr<QTranslator>& slot, std::unique_ptr<QTranslator> translator) {
    if (slot)
        QCoreApplication::removeTranslator(slot.get());
    slot = std::move(translator);
    if (slot)
        QCoreApplication::installTranslator(slot.get());
}

std::unique_ptr<QTranslator> Load(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (translator->load(name, folder))
        return translator;
    TraceLine("Translation %s not found in %s\n", qPrintable(name), qPrintable(folder));
    return nullptr;
}

} // namespace

bool ParseUiLanguage(std::string_view text, UiLanguage& language) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view code = std::string_view(lower).substr(0, lower.find_first_of("_-."));
    if (code == "en") {
        language = UiLanguage::English;
        return true;
    }
    if (code == "zh") {
        language = UiLanguage::Chinese;
        return true;
    }
    return false;
}

UiLanguage ChooseUiLanguage(std::string_view option, const IProfile& profile,
                            const QLocale& locale) {
    UiLanguage language = UiLanguage::English;
    if (ParseUiLanguage(option, language))
        return language;
    if (ParseUiLanguage(profile.GetProfileString("Ui", "Language"), language))
        return language;
    return locale.language() == QLocale::Chinese ? UiLanguage::Chinese : UiLanguage::English;
}

void InstallUiLanguage(UiLanguage language, const IProfile& profile) {
    g_language = language;
    const bool chinese = language == UiLanguage::Chinese;
    Replace(ToolCatalogue(),
            chinese ? Load(QStringLiteral("vortool_zh_CN"), QStringLiteral(":/i18n")) : nullptr);
    Replace(QtCatalogue(), chinese ? Load(QStringLiteral("qtbase_zh_CN"),
                                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                                   : nullptr);

    std::string codePage = profile.GetProfileString("Ui", "CodePage");
    if (!codePage.empty() && SetPhoneCodePage(codePage))
        return;
    if (!codePage.empty())
        TraceLine("Unknown code page %s in the profile\n", codePage.c_str());
    SetPhoneCodePage(chinese ? "GBK" : "WINDOWS-1252");
}

UiLanguage CurrentUiLanguage() {
    return g_language;
}
