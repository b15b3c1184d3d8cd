/*
 * Connects protocol type values with the dialogs that edit them. One table holds, for each
 * protocol, the template, the maker function and a title. RunProtocolDialog searches it to open a
 * single dialog, and RegisterProtocolDialogs passes the same entries to the dialog registry, so a
 * row added to the table reaches both.
 */
#include "settings/protocols/ProtocolDialogs.h"

#include "gui/DialogRegistry.h"
#include "platform/Trace.h"
#include "res/ProtocolDlgResource.h"
#include "settings/Protocols.h"
#include "settings/protocols/ProtocolSettingsDlgs.h"

namespace {

struct ProtocolDialog {
    int protocolType;
    RegisteredDialog registered;
};

// The lookup goes by protocolType and not by position, so the rows may stand in any order.
const ProtocolDialog kDialogs[] = {
    {kProtocolH323, {&kH323SettingsDlgTemplate, MakeDialog<CH323SettingsDlg>, "H323 Settings"}},
    {kProtocolSip, {&kSipSettingsDlgTemplate, MakeDialog<CSipSettingsDlg>, "SIP Settings"}},
    {kProtocolMgcp, {&kMgcpSettingsDlgTemplate, MakeDialog<CMgcpSettingsDlg>, "MGCP Settings"}},
    {kProtocolNet2Phone,
     {&kNet2PhoneSettingsDlgTemplate, MakeDialog<CNet2PhoneSettingsDlg>, "Net2Phone Settings"}},
    {kProtocolIax2, {&kIax2SettingsDlgTemplate, MakeDialog<CIax2SettingsDlg>, "IAX2 Settings"}},
    {kProtocolWp, {&kWpSettingsDlgTemplate, MakeDialog<CWpSettingsDlg>, "WP Settings"}},
    {kProtocolEpn, {&kEpnSettingsDlgTemplate, MakeDialog<CEpnSettingsDlg>, "EPN Settings"}},
};

} // namespace

// The first row with the wanted type decides, and the result of its DoModal is passed on
// unchanged.
int RunProtocolDialog(int protocolType, const DialogContext& context) {
    for (const ProtocolDialog& dialog : kDialogs) {
        if (dialog.protocolType == protocolType)
            return dialog.registered.make(context)->DoModal();
    }
    // The caller sees the same result as for a cancelled dialog; only this trace line tells the
    // two apart.
    TraceLine("No protocol dialog for protocol type %d\n", protocolType);
    return IDCANCEL;
}

void RegisterProtocolDialogs(CDialogRegistry& registry) {
    for (const ProtocolDialog& dialog : kDialogs)
        registry.Add(dialog.registered);
}
