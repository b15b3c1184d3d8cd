// CAdvancedDlg (dialog 155, "Advanced Settings"): ring type and the speaker levels, for
// phones with a speaker. Reads "RingType", "RingVol" and "SpeakerIn" when it opens, writes
// them by OK.
#pragma once

#include "gui/DataExchange.h"
#include "gui/Dialog.h"
#include "settings/dialogs/FieldTable.h"

class IProfile;

class CAdvancedDlg : public CDialog {
public:
    CAdvancedDlg(IProfile& profile, IPrompt& prompt, QWidget* parent);

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override;

private:
    IProfile& m_profile;
    CFieldValues m_fields;
};
