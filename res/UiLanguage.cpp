#include "res/UiLanguage.h"

#include "gui/PhoneText.h"
#include "platform/PhoneCodePage.h"
#include "platform/Profile.h"
#include "platform/Trace.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>
#include <string>
#include <vector>

namespace {

UiLanguage g_language = UiLanguage::English;

// The catalogues installed for the current language.
std::vector<std::unique_ptr<QTranslator>>& Installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

void Install(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    // A missing catalogue is only traced; its texts stay in English and the other catalogues still
    // load.
    if (!translator->load(name, folder)) {
        TraceLine("Translation %s not found in %s\n", qPrintable(name), qPrintable(folder));
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    // installTranslator takes no ownership, so the list has to keep the translator alive while it
    // is in use.
    Installed().push_back(std::move(translator));
}

} // namespace

bool ParseUiLanguage(std::string_view text, UiLanguage& language) {
    std::string lower(text);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Only the part before the first separator counts: "zh_CN.UTF-8" gives "zh". Without a
    // separator the whole text is compared, so "english" is refused.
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
    // An empty option gives an empty code, which fails to parse and leaves the decision to the
    // profile.
    if (ParseUiLanguage(option, language))
        return language;
    if (ParseUiLanguage(profile.GetProfileString("Ui", "Language"), language))
        return language;
    return locale.language() == QLocale::Chinese ? UiLanguage::Chinese : UiLanguage::English;
}

void InstallUiLanguage(UiLanguage language, const IProfile& profile) {
    g_language = language;
    const bool chinese = language == UiLanguage::Chinese;
    for (const auto& translator : Installed())
        QCoreApplication::removeTranslator(translator.get());
    Installed().clear();
    if (chinese) {
        // Every catalogue built into the program: the tool's own and those of subsystems.
        const QString folder = QStringLiteral(":/i18n");
        for (const QString& file : QDir(folder).entryList({QStringLiteral("*_zh_CN.qm")}))
            Install(file, folder);
        Install(QStringLiteral("qtbase_zh_CN"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    }

    const std::string chosen = profile.GetProfileString("Ui", "CodePage");
    if (!chosen.empty() && !IsKnownCodePage(chosen))
        TraceLine("Unknown code page %s in the profile\n", chosen.c_str());
    SetPhoneCodePage(ChoosePhoneCodePage(profile, chinese));
}

UiLanguage CurrentUiLanguage() {
    return g_language;
}
