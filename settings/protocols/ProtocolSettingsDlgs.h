// The seven protocol settings dialogs, each its template (res/ProtocolDlgResource.h) and
// its lists (ProtocolChoiceLists.h) over the shared CProtocolSettingsDlg.
#pragma once

#include "settings/protocols/ProtocolSettingsDlg.h"

// The profile is held by reference in the base, so it must outlive the dialog.
class CH323SettingsDlg : public CProtocolSettingsDlg {
public:
    CH323SettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);
};

// The box labelled "outbound proxy" edits the key "UseFaststart", not a key of its own.
class CSipSettingsDlg : public CProtocolSettingsDlg {
public:
    CSipSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);
};

// Two labels differ from their keys: "domain" edits "Pin" and "endpoint id" edits "Account". For
// that reason "Pin" is shown in clear text here.
class CMgcpSettingsDlg : public CProtocolSettingsDlg {
public:
    CMgcpSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);
};

class CIax2SettingsDlg : public CProtocolSettingsDlg {
public:
    CIax2SettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);
};

class CNet2PhoneSettingsDlg : public CProtocolSettingsDlg {
public:
    CNet2PhoneSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);
};

class CWpSettingsDlg : public CProtocolSettingsDlg {
public:
    CWpSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);
};

class CEpnSettingsDlg : public CProtocolSettingsDlg {
public:
    CEpnSettingsDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);
};
