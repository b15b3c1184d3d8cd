/*
 * Edits the dual mode and its prefix: the profile's values go into members, the base dialog
 * exchanges them with the controls, and OK writes them back. The prefix field is disabled only
 * while the first entry of the mode list is selected.
 */
#include "settings/dialogs/GatewayDlg.h"

#include "res/GatewayDialogResource.h"
#include "settings/dialogs/SettingsKeys.h"
#include "settings/dialogs/SettingsLists.h"

#include <QComboBox>

using namespace gateway_ids;

CGatewayDlg::CGatewayDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kGatewayDialogTemplate, prompt, parent), m_profile(profile) {
    MapSelChange(IDC_DUAL_MODE, [this] { ApplyPrefixEnabling(); });
}

void CGatewayDlg::OnInitDialog() {
    FillList(Item<QComboBox>(IDC_DUAL_MODE), DualModeList(),
             ListLanguageOf(GetDlgItemText(IDOK), "OK", "确  定"));
    const SettingsKeys keys(m_profile);
    m_nDualMode = keys.Number("DualMode", 0);
    m_strDualModePrefix = keys.Text("DualModePrefix", "0");
    // The list must be filled before this call selects the entry of m_nDualMode, and the enabling
    // must come after it, as it reads that selection.
    CDialog::OnInitDialog();
    ApplyPrefixEnabling();
}

void CGatewayDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_DUAL_MODE, m_nDualMode);
    DDX_Text(dx, IDC_DUAL_MODE_PREFIX, m_strDualModePrefix);
    DDV_MaxChars(dx, m_strDualModePrefix, 2);
}

void CGatewayDlg::OnOK() {
    // When the transfer fails, for example on a prefix longer than 2 characters, both keys keep
    // their values and the dialog stays open.
    if (!UpdateData(true))
        return;
    SettingsKeys keys(m_profile);
    keys.SetNumber("DualMode", m_nDualMode);
    keys.SetText("DualModePrefix", m_strDualModePrefix);
    EndDialog(IDOK);
}

// By the list's selection: an empty list (unknown language) has none, which is not 0.
void CGatewayDlg::ApplyPrefixEnabling() {
    EnableDlgItem(IDC_DUAL_MODE_PREFIX, Item<QComboBox>(IDC_DUAL_MODE)->currentIndex() != 0);
}
