// CConvertDlg (dialog 131, "Convert Files"): the converters, image builds, IVR batch and logo
// modifier of a firmware build tree. Each button runs its function of ConvertButtons.h over
// the dialog's session, which starts from the profile whenever the dialog opens and keeps
// the audio options the IVR batch sets until it closes.
#pragma once

#include "convert/ConvertSession.h"
#include "gui/Dialog.h"

class IProfile;

class CConvertDlg : public CDialog {
public:
    CConvertDlg(IProfile& profile, IPrompt& prompt, QWidget* parent = nullptr);

    const ConvertSession& Session() const { return m_session; }

protected:
    void OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;

private:
    // A button's work between the controls read into the session and the session shown.
    template <class Work> void RunButton(Work work);
    void OnChooseBuildDir();

    IProfile& m_profile;
    ConvertSession m_session;
};
