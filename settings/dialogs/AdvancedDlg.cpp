#include "settings/dialogs/AdvancedDlg.h"

#include "res/AdvancedDialogResource.h"
#include "settings/dialogs/SettingsLists.h"

#include <QComboBox>

using namespace advanced_ids;

namespace {

using enum SettingFieldKind;

constexpr SettingField kFields[] = {
    {IDC_RING_TYPE, "RingType", Choice},
    {IDC_SPEAKER_OUTPUT, "RingVol", Slider, 0, 31, 31},
    {IDC_SPEAKER_INPUT, "SpeakerIn", Slider, 0, 15, 15},
};

} // namespace

CAdvancedDlg::CAdvancedDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kAdvancedDialogTemplate, prompt, parent), m_profile(profile), m_fields(kFields) {}

void CAdvancedDlg::OnInitDialog() {
    FillList(Item<QComboBox>(IDC_RING_TYPE), RingTypeEntries());
    m_fields.Read(m_profile, *this);
    CDialog::OnInitDialog();
}

void CAdvancedDlg::DoDataExchange(CDataExchange& dx) {
    m_fields.Exchange(dx);
}

void CAdvancedDlg::OnOK() {
    if (!UpdateData(true))
        return;
    m_fields.Write(m_profile, *this);
    EndDialog(IDOK);
}
