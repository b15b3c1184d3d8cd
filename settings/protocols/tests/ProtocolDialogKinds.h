// The seven protocol dialogs for the tests: how to make each, and its protocol type.
#pragma once

#include "platform/Profile.h"
#include "settings/Protocols.h"
#include "settings/protocols/ProtocolSettingsDlgs.h"

#include <functional>
#include <memory>

struct ProtocolDialogKind {
    const char* name;
    int protocolType;
    const char* caption;
    std::function<std::unique_ptr<CProtocolSettingsDlg>(IProfile&, IPrompt&)> make;
};

// Gives each dialog class the same function signature for the table. The parent is null, so the
// returned pointer is the only owner.
template <class Dialog>
std::unique_ptr<CProtocolSettingsDlg> MakeDialog(IProfile& profile, IPrompt& prompt) {
    return std::make_unique<Dialog>(profile, prompt, nullptr);
}

// The order matters: DialogKind() uses the protocol type as the index, so entry i must be the
// dialog of type i. Net2Phone therefore stands before IAX2, although their resource numbers run
// the other way.
inline const ProtocolDialogKind kProtocolDialogKinds[] = {
    {"H.323", kProtocolH323, "H323 Settings", MakeDialog<CH323SettingsDlg>},
    {"SIP", kProtocolSip, "SIP Settings", MakeDialog<CSipSettingsDlg>},
    {"MGCP", kProtocolMgcp, "MGCP Settings", MakeDialog<CMgcpSettingsDlg>},
    {"Net2Phone", kProtocolNet2Phone, "Net2Phone Settings", MakeDialog<CNet2PhoneSettingsDlg>},
    {"IAX2", kProtocolIax2, "IAX2 Settings", MakeDialog<CIax2SettingsDlg>},
    {"WP", kProtocolWp, "WP Settings", MakeDialog<CWpSettingsDlg>},
    {"EPN", kProtocolEpn, "EPN Settings", MakeDialog<CEpnSettingsDlg>},
};

// The index is not checked; protocolType must be 0 to 6.
inline const ProtocolDialogKind& DialogKind(int protocolType) {
    return kProtocolDialogKinds[protocolType];
}
