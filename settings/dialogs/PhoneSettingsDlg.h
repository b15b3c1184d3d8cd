// CPhoneSettingsDlg (dialog 130): network, audio and other settings of the phone as keys of
// the "PhoneSettings" section, read when it opens and written only by OK; its buttons open
// the protocol, dial plan, attribute and phone book dialogs, as the settings image of the
// last read from the phone says.
#pragma once

#include "DataExchange.h"
#include "Dialog.h"

#include <array>
#include <string>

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

    std::array<std::string, 6> m_strMac;
    int m_nMicVol = 0;
    int m_nSpkVol = 0;
    int m_nG7231Frames = 0;
    std::string m_strPassword;
    std::string m_strPPPoEID;
    std::string m_strPPPoEPin;
    std::string m_strUpgradeAddr;
    int m_bHighRate = 0;
    int m_bVAD = 0;
    int m_bAGC = 0;
    int m_bAEC = 0;
    int m_bDaylight = 0;
    int m_nJitterSize = 0;
    std::array<int, 6> m_nCodec{};
    int m_nIlbcPayload = 0;
    int m_bVlanEnable = 0;
    int m_nVlanID = 0;
    int m_nSubVersion = 0;
};
