/*
 * Enters the generator's dialog in the registry with its template and creating function.
 */
#include "web/WebDialogs.h"

#include "gui/DialogRegistry.h"
#include "res/GenHttpDialogResource.h"
#include "web/GenHttpDlg.h"

void RegisterWebDialogs(CDialogRegistry& registry) {
    registry.Add({&kGenHttpDialogTemplate, MakeDialog<CGenHttpDlg>, "Generate Http Files"});
}
