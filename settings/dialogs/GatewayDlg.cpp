#include "settings/dialogs/GatewayDlg.h"

#include "res/GatewayDialogResource.h"
#include "settings/dialogs/SettingsLists.h"

#include <QComboBox>

using namespace gateway_ids;

namespace {

using enum SettingFieldKind;

constexpr SettingField kFields[] = {
    {IDC_DUAL_MODE, "DualMode", Choice},
    {IDC_DUAL_MODE_PREFIX, "DualModePrefix", Text, 0, 2, 0, "0"},
};

} // namespace

CGatewayDlg::CGatewayDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kGatewayDialogTemplate, prompt, parent), m_profile(profile), m_fields(kFields) {
    MapSelChange(IDC_DUAL_MODE, [this] { ApplyPrefixEnabling(); });
}

void CGatewayDlg::OnInitDialog() {
    FillList(Item<QComboBox>(IDC_DUAL_MODE), DualModeList(),
             ListLanguageOf(GetDlgItemText(IDOK), "OK", "确  定"));
    m_fields.Read(m_profile, *this);
    CDialog::OnInitDialog();
    ApplyPrefixEnabling();
}

void CGatewayDlg::DoDataExchange(CDataExchange& dx) {
    m_fields.Exchange(dx);
}

void CGatewayDlg::OnOK() {
    if (!UpdateData(true))
        return;
    m_fields.Write(m_profile, *this);
    EndDialog(IDOK);
}

// By the list's selection: an empty list (unknown language) has none, which is not 0.
void CGatewayDlg::ApplyPrefixEnabling() {
    EnableDlgItem(IDC_DUAL_MODE_PREFIX, Item<QComboBox>(IDC_DUAL_MODE)->currentIndex() != 0);
}
