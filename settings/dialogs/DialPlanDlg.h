// CDialPlanDlg (dialog 156, "Dial Plan Settings"): dial plan, area and country codes, inner
// line, digit map, call forwarding, call waiting and ring timeout. Reads its keys of the
// "PhoneSettings" section when it opens and writes them only by OK.
#pragma once

#include "gui/DataExchange.h"
#include "gui/Dialog.h"

#include <string>

class IProfile;

class CDialPlanDlg : public CDialog {
public:
    CDialPlanDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void ApplyDialPlanEnabling();
    void ApplyInnerLineEnabling();
    void ApplyForwardEnabling();
    // Handlers take the controls' values first, as every handler of this dialog does.
    void TransferThen(void (CDialPlanDlg::*apply)());

    IProfile& m_profile;

    int m_nUseDialPlan = 0;
    std::string m_strDialNumber;
    std::string m_strDDDCode;
    std::string m_strIDDCode;
    std::string m_strIDDPrefix;
    std::string m_strDDDPrefix;
    int m_nInnerLine = 0;
    std::string m_strInnerLinePrefix;
    int m_bUseDigitMap = 0;
    std::string m_strForwardNumber;
    int m_bFwdPoweroff = 0;
    int m_bFwdNoanswer = 0;
    int m_bFwdAlways = 0;
    int m_bFwdBusy = 0;
    int m_nRingTimeout = 0;
    int m_bCallWaiting = 0;
};
