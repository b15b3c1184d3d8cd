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

std::span<const DialogTemplate* const> AllDialogTemplates() {
    return kTemplates;
}

const DialogTemplate* FindDialogTemplate(int id) {
    for (const DialogTemplate* dialogTemplate : kTemplates) {
        if (dialogTemplate->id == id)
            return dialogTemplate;
    }
    return nullptr;
}
