/*
 * Collects the addresses of the dialog templates into one static list for callers that walk
 * through them.
 */
#include "DialogTemplates.h"

#include "ProgressDialogResource.h"
#include "ToolDialogResource.h"

namespace {

// One line per template.
const DialogTemplate* const kTemplates[] = {
    &kToolDialogTemplate,
    &kProgressDialogTemplate,
};

} // namespace

// The entries are pointers, so the templates themselves are not copied.
std::span<const DialogTemplate* const> AllDialogTemplates() {
    return kTemplates;
}
