#include "convert/dialogs/ConvertDlg.h"

#include "convert/ConvertButtons.h"
#include "gui/DataExchange.h"
#include "res/ConvertDialogResource.h"

using namespace convert_ids;

CConvertDlg::CConvertDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kConvertDialogTemplate, prompt, parent), m_profile(profile) {
    for (const ConvertButton& button : ConvertDialogButtons())
        MapClicked(button.id, [this, &button] {
            RunButton([this, &button] { button.run(m_session, m_profile, Prompt()); });
        });
    MapClicked(IDC_CHOOSE_BUILD_DIR, [this] { RunButton([this] { OnChooseBuildDir(); }); });
}

void CConvertDlg::OnInitDialog() {
    m_session = ReadConvertSession(m_profile);
    CDialog::OnInitDialog();
}

void CConvertDlg::DoDataExchange(CDataExchange& dx) {
    // The build folder and the image name only show what "Build Dir:" and "Browse:" chose.
    if (!dx.m_saveAndValidate) {
        SetDlgItemText(IDC_BUILD_DIR, QString::fromStdString(m_session.buildFolder));
        SetDlgItemText(IDC_IMAGE_NAME, QString::fromStdString(m_session.logoFileName));
    }
    // The logo goes into the firmware in the phone's code page.
    DDX_Text(dx, IDC_NEW_LOGO, m_session.newLogo);
}

template <class Work> void CConvertDlg::RunButton(Work work) {
    // A refused entry ends the command: its message has been shown, its control has the
    // focus, and nothing is done with the value it replaced.
    if (!UpdateData(true))
        return;
    work();
    UpdateData(false);
}

void CConvertDlg::OnChooseBuildDir() {
    if (const std::optional<std::string> folder = Prompt().ChooseFile({.folder = true}))
        SetBuildFolder(m_session, *folder, m_profile);
}
