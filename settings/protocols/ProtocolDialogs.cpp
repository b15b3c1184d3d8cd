#include "ProtocolDialogs.h"

#include "Prompt.h"
#include "ProtocolSettingsDlgs.h"
#include "Protocols.h"
#include "Trace.h"

namespace {

template <class Dialog> int Run(IProfile& profile, IPrompt& prompt, QWidget* parent) {
    Dialog dialog(profile, prompt, parent);
    return dialog.DoModal();
}

} // namespace

int RunProtocolDialog(int protocolType, IProfile& profile, IPrompt& prompt, QWidget* parent) {
    switch (protocolType) {
    case kProtocolH323:
        return Run<CH323SettingsDlg>(profile, prompt, parent);
    case kProtocolSip:
        return Run<CSipSettingsDlg>(profile, prompt, parent);
    case kProtocolMgcp:
        return Run<CMgcpSettingsDlg>(profile, prompt, parent);
    case kProtocolNet2Phone:
        return Run<CNet2PhoneSettingsDlg>(profile, prompt, parent);
    case kProtocolIax2:
        return Run<CIax2SettingsDlg>(profile, prompt, parent);
    case kProtocolWp:
        return Run<CWpSettingsDlg>(profile, prompt, parent);
    case kProtocolEpn:
        return Run<CEpnSettingsDlg>(profile, prompt, parent);
    default:
        TraceLine("No protocol dialog for protocol type %d\n", protocolType);
        return IDCANCEL;
    }
}
