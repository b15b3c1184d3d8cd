/*
 * Keeps one translator for the whole process; the static pointer is non-null just while the
 * catalogue is installed, which makes repeated calls harmless.
 */
#include "ProtocolTranslations.h"

#include "Trace.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace {

std::unique_ptr<QTranslator>& Catalogue() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

} // namespace

bool InstallProtocolDialogTranslations(bool chinese) {
    std::unique_ptr<QTranslator>& catalogue = Catalogue();
    if (!chinese) {
        if (catalogue)
            QCoreApplication::removeTranslator(catalogue.get());
        catalogue.reset();
        return true;
    }
    if (catalogue)
        return true;
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral("protocol_dialogs_zh_CN"), QStringLiteral(":/i18n"))) {
        TraceLine("Translation protocol_dialogs_zh_CN not found in :/i18n\n");
        return false;
    }
    // Stored only after a successful load, so a failure leaves the pointer null and a later call
    // tries again. Qt does not take ownership.
    catalogue = std::move(translator);
    QCoreApplication::installTranslator(catalogue.get());
    return true;
}
