/*
 * Builds each protocol dialog by handing the shared base class its own template and its own choice
 * lists, with profile, prompt and parent passed through unchanged. The constructors have empty
 * bodies, so what sets one dialog apart from another here is just that pair of arguments.
 */
#include "settings/protocols/ProtocolSettingsDlgs.h"

#include "res/ProtocolDlgResource.h"

// The base keeps the lists as a span, which owns nothing, so H323Lists() has to refer to storage
// that outlives the dialog.
CH323SettingsDlg::CH323SettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CProtocolSettingsDlg(kH323SettingsDlgTemplate, H323Lists(), profile, prompt, parent) {}

CSipSettingsDlg::CSipSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CProtocolSettingsDlg(kSipSettingsDlgTemplate, SipLists(), profile, prompt, parent) {}

CMgcpSettingsDlg::CMgcpSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CProtocolSettingsDlg(kMgcpSettingsDlgTemplate, MgcpLists(), profile, prompt, parent) {}

CIax2SettingsDlg::CIax2SettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CProtocolSettingsDlg(kIax2SettingsDlgTemplate, Iax2Lists(), profile, prompt, parent) {}

CNet2PhoneSettingsDlg::CNet2PhoneSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CProtocolSettingsDlg(kNet2PhoneSettingsDlgTemplate, Net2PhoneLists(), profile, prompt,
                           parent) {}

CWpSettingsDlg::CWpSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CProtocolSettingsDlg(kWpSettingsDlgTemplate, WpLists(), profile, prompt, parent) {}

CEpnSettingsDlg::CEpnSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CProtocolSettingsDlg(kEpnSettingsDlgTemplate, EpnLists(), profile, prompt, parent) {}
