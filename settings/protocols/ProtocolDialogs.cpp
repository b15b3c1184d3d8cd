#include "ProtocolDialogs.h"

#include "ProtocolDlgResource.h"
#include "ProtocolSettingsDlgs.h"
#include "Protocols.h"
#include "Trace.h"

#include <functional>

namespace {

using Maker = std::unique_ptr<CDialog> (*)(IProfile&, IPrompt&, QWidget*);

template <class Dialog>
std::unique_ptr<CDialog> Make(IProfile& profile, IPrompt& prompt, QWidget* parent) {
    return std::make_unique<Dialog>(profile, prompt, parent);
}

struct ProtocolDialog {
    int protocolType;
    const DialogTemplate& dialogTemplate;
    Maker make;
};

const ProtocolDialog kDialogs[] = {
    {kProtocolH323, kH323SettingsDlgTemplate, Make<CH323SettingsDlg>},
    {kProtocolSip, kSipSettingsDlgTemplate, Make<CSipSettingsDlg>},
    {kProtocolMgcp, kMgcpSettingsDlgTemplate, Make<CMgcpSettingsDlg>},
    {kProtocolNet2Phone, kNet2PhoneSettingsDlgTemplate, Make<CNet2PhoneSettingsDlg>},
    {kProtocolIax2, kIax2SettingsDlgTemplate, Make<CIax2SettingsDlg>},
    {kProtocolWp, kWpSettingsDlgTemplate, Make<CWpSettingsDlg>},
    {kProtocolEpn, kEpnSettingsDlgTemplate, Make<CEpnSettingsDlg>},
};

const ProtocolDialog* Find(const std::function<bool(const ProtocolDialog&)>& matches) {
    for (const ProtocolDialog& dialog : kDialogs) {
        if (matches(dialog))
            return &dialog;
    }
    return nullptr;
}

} // namespace

int RunProtocolDialog(int protocolType, IProfile& profile, IPrompt& prompt, QWidget* parent) {
    const ProtocolDialog* found =
        Find([&](const ProtocolDialog& dialog) { return dialog.protocolType == protocolType; });
    if (found == nullptr) {
        TraceLine("No protocol dialog for protocol type %d\n", protocolType);
        return IDCANCEL;
    }
    return found->make(profile, prompt, parent)->DoModal();
}

std::unique_ptr<CDialog> MakeProtocolDialog(int resourceId, IProfile& profile, IPrompt& prompt,
                                            QWidget* parent) {
    const ProtocolDialog* found =
        Find([&](const ProtocolDialog& dialog) { return dialog.dialogTemplate.id == resourceId; });
    return found == nullptr ? nullptr : found->make(profile, prompt, parent);
}
