#include "AllDialogs.h"

#include "ProgressDialogResource.h"
#include "ProgressDlg.h"
#include "ProtocolDialogs.h"
#include "SettingsDialogs.h"
#include "ToolDialogResource.h"
#include "ToolDlg.h"

namespace {

// The progress window half way through a transfer of two blocks, as it looks in use.
std::unique_ptr<CDialog> MakeProgressWindow(const DialogContext& context) {
    CProgressDlg progress(context.prompt);
    progress.Open(context.parent);
    progress.SetStep(128);
    progress.SetRange(0, 256);
    progress.SetStatus("Loading data 1");
    progress.StepIt();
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
    return registry;
}

} // namespace

const CDialogRegistry& AllDialogs() {
    static const CDialogRegistry registry = MakeRegistry();
    return registry;
}
