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
    // The dialog's value of a key of PhoneSettingsFields.h (direct controls keep theirs).
    struct Value {
        const PhoneSettingField* field;
        int number = 0;
        std::string text;
    };

    void ReadProfile();
    void WriteProfile();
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
    std::vector<Value> m_values; // in the order of PhoneSettingFields()
};
