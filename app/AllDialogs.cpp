#include "app/AllDialogs.h"

#include "app/ProgressDlg.h"
#include "app/ToolDlg.h"
#include "convert/dialogs/ConvertDialogs.h"
#include "res/ProgressDialogResource.h"
#include "res/ToolDialogResource.h"
#include "settings/dialogs/SettingsDialogs.h"
#include "settings/protocols/ProtocolDialogs.h"
#include "web/dialogs/WebDialogs.h"

namespace {

// The progress window half way through a transfer of two blocks, as it looks in use.
std::unique_ptr<CDialog> MakeProgressWindow(const DialogContext& context) {
    CProgressDlg progress(context.prompt);
    progress.Open(context.parent);
    progress.SetStep(128);
    progress.SetRange(0, 256);
    progress.SetStatus("Loading data 1");
    progress.StepIt();
    // Taken out because progress would destroy its window on leaving this function. One step of
    // 128 from 0 in the range 0 to 256 has left it at 50%.
    return progress.TakeWindow();
}

void RegisterToolDialogs(CDialogRegistry& registry) {
    registry.Add({&kToolDialogTemplate, MakeDialog<CToolDlg>, "main window"});
    registry.Add({&kProgressDialogTemplate, MakeProgressWindow, "progress window"});
}

CDialogRegistry MakeRegistry() {
    CDialogRegistry registry;
    RegisterToolDialogs(registry);
    RegisterSettingsDialogs(registry);
    RegisterProtocolDialogs(registry);
    RegisterConvertDialogs(registry);
    RegisterWebDialogs(registry);
    return registry;
}

} // namespace

const CDialogRegistry& AllDialogs() {
    static const CDialogRegistry registry = MakeRegistry();
    return registry;
}
