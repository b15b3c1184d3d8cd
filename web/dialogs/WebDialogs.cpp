/*
 * Ties the generator dialog's template, factory and name together as one registry entry.
 */
#include "web/dialogs/WebDialogs.h"

#include "gui/DialogRegistry.h"
#include "res/GenHttpDialogResource.h"
#include "web/dialogs/GenHttpDlg.h"

void RegisterWebDialogs(CDialogRegistry& registry) {
    registry.Add({&kGenHttpDialogTemplate, MakeDialog<CGenHttpDlg>, "Generate Http Files"});
}
