// CPhoneSettingsDlg (dialog 130): network, audio and other settings of the phone as keys of
// the "PhoneSettings" section (one table, PhoneSettingsFields.h), read when it opens and
// written only by OK; its buttons open the protocol, dial plan, attribute and phone book
// dialogs, as the settings image of the last read from the phone says.
#pragma once

#include "gui/DataExchange.h"
#include "gui/Dialog.h"
#include "settings/dialogs/PhoneSettingsFields.h"

#include <string>
#include <vector>

class CSettingsImage;
class IProfile;

class CPhoneSettingsDlg : public CDialog {
public:
    CPhoneSettingsDlg(IProfile& profile, CSettingsImage& settings, IPrompt& prompt,
                      QWidget* parent);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void ApplyIpTypeEnabling();
    void ApplyVlanEnabling();

    void OnIpType();
    void OnVlanSupport();
    void OnProtocol();
    void OnDialPlan();
    void OnAttribute();
    void OnPhoneBook();

    IProfile& m_profile;
    CSettingsImage& m_settings;
    CFieldValues m_fields{PhoneSettingFields()};
};
