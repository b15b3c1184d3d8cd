/*
 * Keeps the shared button and title texts in a static table, marked for translation but not yet
 * translated.
 */
#include "res/CommonDialogTexts.h"

#include <QtGlobal>

namespace {

const char* const kTexts[] = {
    QT_TRANSLATE_NOOP("Dialog", "OK"),
    QT_TRANSLATE_NOOP("Dialog", "Cancel"),
    QT_TRANSLATE_NOOP("Dialog", "Back"),
    QT_TRANSLATE_NOOP("Dialog", "Phone Book"),
};

} // namespace

// The view stays valid for the whole run, as the table is static.
std::span<const char* const> CommonDialogTexts() {
    return kTexts;
}
