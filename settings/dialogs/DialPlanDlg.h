// CDialPlanDlg (dialog 156, "Dial Plan Settings"): dial plan, area and country codes, inner
// line, digit map, call forwarding, call waiting and ring timeout. Reads its keys of the
// "PhoneSettings" section when it opens and writes them only by OK.
#pragma once

#include "gui/DataExchange.h"
#include "gui/Dialog.h"
#include "settings/dialogs/FieldTable.h"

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
    CFieldValues m_fields;
};
