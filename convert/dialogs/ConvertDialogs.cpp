#include "convert/dialogs/ConvertDialogs.h"

#include "convert/dialogs/ConvertDlg.h"
#include "gui/DialogRegistry.h"
#include "res/ConvertDialogResource.h"

void RegisterConvertDialogs(CDialogRegistry& registry) {
    registry.Add({&kConvertDialogTemplate, MakeDialog<CConvertDlg>, "Convert Files"});
}
