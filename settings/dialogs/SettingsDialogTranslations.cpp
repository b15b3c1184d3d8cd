/*
 * Switches the application between the Chinese catalogue and none, with a static pointer owning
 * the installed translator between calls; it is set only after a successful load, so a failed call
 * leaves it empty and a later one tries again.
 */
#include "SettingsDialogTranslations.h"

#include "Trace.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

bool InstallSettingsDialogTranslations(bool chinese) {
    static std::unique_ptr<QTranslator> catalogue;
    if (!chinese) {
        if (catalogue)
            QCoreApplication::removeTranslator(catalogue.get());
        catalogue.reset();
        return true;
    }
    if (catalogue)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("settings_dialogs_zh_CN"), QStringLiteral(":/i18n"))) {
        TraceLine("Translation settings_dialogs_zh_CN not found in :/i18n\n");
        return false;
    }
    catalogue = std::move(translator);
    QCoreApplication::installTranslator(catalogue.get());
    return true;
}
