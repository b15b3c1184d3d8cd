/*
 * Loads the ring type and the two levels from the profile into members, lets the base dialog
 * exchange them with the controls, and writes them back only after a successful transfer on OK.
 */
#include "settings/dialogs/AdvancedDlg.h"

#include "res/AdvancedDialogResource.h"
#include "settings/dialogs/SettingsKeys.h"
#include "settings/dialogs/SettingsLists.h"

#include <QComboBox>
#include <QSlider>

using namespace advanced_ids;

CAdvancedDlg::CAdvancedDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kAdvancedDialogTemplate, prompt, parent), m_profile(profile) {}

void CAdvancedDlg::OnInitDialog() {
    FillList(Item<QComboBox>(IDC_RING_TYPE), RingTypeEntries());
    Item<QSlider>(IDC_SPEAKER_OUTPUT)->setRange(0, 31);
    Item<QSlider>(IDC_SPEAKER_INPUT)->setRange(0, 15);
    const SettingsKeys keys(m_profile);
    m_nRingType = keys.Number("RingType", 0);
    // Without stored values both levels start at the top of their slider's range, 31 and 15.
    m_nRingVol = keys.Number("RingVol", 31);
    m_nSpeakerIn = keys.Number("SpeakerIn", 15);
    // Puts the members into the controls, so entries, ranges and members must be set before: an
    // empty combo box cannot take an index.
    CDialog::OnInitDialog();
}

void CAdvancedDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_RING_TYPE, m_nRingType);
    DDX_Slider(dx, IDC_SPEAKER_OUTPUT, m_nRingVol);
    DDX_Slider(dx, IDC_SPEAKER_INPUT, m_nSpeakerIn);
}

void CAdvancedDlg::OnOK() {
    if (!UpdateData(true))
        return;
    SettingsKeys keys(m_profile);
    keys.SetNumber("RingType", m_nRingType);
    keys.SetNumber("RingVol", m_nRingVol);
    keys.SetNumber("SpeakerIn", m_nSpeakerIn);
    EndDialog(IDOK);
}
