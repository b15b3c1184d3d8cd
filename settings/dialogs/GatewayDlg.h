// CGatewayDlg (dialog 154, "Gateway Settings"): dual mode and its prefix, for phones that
// are gateways. Reads "DualMode" and "DualModePrefix" when it opens, writes them by OK.
#pragma once

#include "gui/DataExchange.h"
#include "gui/Dialog.h"
#include "settings/dialogs/FieldTable.h"

class IProfile;

class CGatewayDlg : public CDialog {
public:
    CGatewayDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    void ApplyPrefixEnabling();

    IProfile& m_profile;
    CFieldValues m_fields;
};
