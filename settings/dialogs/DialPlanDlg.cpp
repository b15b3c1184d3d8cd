#include "settings/dialogs/DialPlanDlg.h"

#include "res/DialPlanDialogResource.h"
#include "settings/dialogs/SettingsLists.h"

#include <QComboBox>

using namespace dial_plan_ids;

namespace {

// What each "use dialplan" choice enables: the four code fields, the dial number.
struct DialPlanEnabling {
    bool codes, dialNumber;
};
// The argument is the index in the list. 0 enables nothing, 1 only the codes, 4 only the dial
// number; 2, 3 and -1 (no selection) reach the default and enable both.
DialPlanEnabling EnablingOf(int dialPlan) {
    switch (dialPlan) {
    case 0: // disable
        return {false, false};
    case 1: // enable
        return {true, false};
    case 4: // hotline
        return {false, true};
    default: // dialnum, prefix, or no selection
        return {true, true};
    }
}

using enum SettingFieldKind;

// In the order of the data exchange.
constexpr SettingField kFields[] = {
    {IDC_USE_DIALPLAN, "UseDialPlan", Choice},
    {IDC_DIAL_NUMBER, "DialNumber", Text, 0, 16},
    {IDC_DDD_CODE, "DDDCode", Text, 0, 4, 0, "0"},
    {IDC_IDD_CODE, "IDDCode", Text, 0, 4, 0, "00"},
    {IDC_IDD_PREFIX, "IDDPrefix", Text, 0, 4, 0, "86"},
    {IDC_DDD_PREFIX, "DDDPrefix", Text, 0, 3, 0, "10"},
    {IDC_INNER_LINE, "InnerLine", Choice},
    {IDC_INNER_LINE_PREFIX, "InnerLinePrefix", Text, 0, 2, 0, "0"},
    {IDC_USE_DIGITMAP, "UseDigitMap", Check, 0, 0, 1},
    {IDC_FWD_NUMBER, "ForwardNumber", Text, 0, 24},
    {IDC_FWD_POWEROFF, "FwdPoweroff", Check},
    {IDC_FWD_NOANSWER, "FwdNoanswer", Check},
    {IDC_FWD_ALWAYS, "FwdAlways", Check},
    {IDC_FWD_BUSY, "FwdBusy", Check},
    {IDC_ANSWER, "RingTimeout", Number, 0, 60, 5},
    {IDC_CALL_WAITING, "CallWaiting", Check},
};

} // namespace

CDialPlanDlg::CDialPlanDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kDialPlanDialogTemplate, prompt, parent), m_profile(profile), m_fields(kFields) {
    MapSelChange(IDC_USE_DIALPLAN, [this] { TransferThen(&CDialPlanDlg::ApplyDialPlanEnabling); });
    MapSelChange(IDC_INNER_LINE, [this] { TransferThen(&CDialPlanDlg::ApplyInnerLineEnabling); });
    for (int id : {IDC_FWD_ALWAYS, IDC_FWD_BUSY, IDC_FWD_NOANSWER, IDC_FWD_POWEROFF})
        MapClicked(id, [this] { TransferThen(&CDialPlanDlg::ApplyForwardEnabling); });
}

void CDialPlanDlg::OnInitDialog() {
    const ListLanguage language = ListLanguageOf(GetDlgItemText(IDOK), "OK", "确  定");
    FillList(Item<QComboBox>(IDC_USE_DIALPLAN), DialPlanList(), language);
    FillList(Item<QComboBox>(IDC_INNER_LINE), InnerLineList(), language);

    m_fields.Read(m_profile, *this);

    CDialog::OnInitDialog();
    ApplyDialPlanEnabling();
    ApplyInnerLineEnabling();
    ApplyForwardEnabling();
}

void CDialPlanDlg::DoDataExchange(CDataExchange& dx) {
    m_fields.Exchange(dx);
}

void CDialPlanDlg::OnOK() {
    if (!UpdateData(true))
        return;
    m_fields.Write(m_profile, *this);
    EndDialog(IDOK);
}

void CDialPlanDlg::TransferThen(void (CDialPlanDlg::*apply)()) {
    // The enabling is applied whether or not the transfer succeeds, as the Apply methods look at
    // the controls themselves.
    UpdateData(true);
    (this->*apply)();
}

void CDialPlanDlg::ApplyDialPlanEnabling() {
    const DialPlanEnabling enabling = EnablingOf(Item<QComboBox>(IDC_USE_DIALPLAN)->currentIndex());
    for (int id : {IDC_DDD_CODE, IDC_IDD_CODE, IDC_IDD_PREFIX, IDC_DDD_PREFIX})
        EnableDlgItem(id, enabling.codes);
    EnableDlgItem(IDC_DIAL_NUMBER, enabling.dialNumber);
}

void CDialPlanDlg::ApplyInnerLineEnabling() {
    // Without a selection the index is -1, which differs from 0 and leaves the prefix enabled.
    EnableDlgItem(IDC_INNER_LINE_PREFIX, Item<QComboBox>(IDC_INNER_LINE)->currentIndex() != 0);
}

void CDialPlanDlg::ApplyForwardEnabling() {
    const bool noAnswer = IsDlgButtonChecked(IDC_FWD_NOANSWER);
    // One checked box is enough to enable the number, while the ring timeout depends on "no
    // answer" alone: with only "busy" checked, the number is enabled and the timeout is not.
    EnableDlgItem(IDC_FWD_NUMBER, IsDlgButtonChecked(IDC_FWD_ALWAYS) ||
                                      IsDlgButtonChecked(IDC_FWD_BUSY) || noAnswer ||
                                      IsDlgButtonChecked(IDC_FWD_POWEROFF));
    EnableDlgItem(IDC_ANSWER, noAnswer);
}
