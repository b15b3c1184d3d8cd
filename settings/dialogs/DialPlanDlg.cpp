/*
 * Edits the dial plan, inner line, forwarding and call waiting keys of the profile. OnInitDialog
 * fills the two lists and reads the keys into members, which the base class shows through
 * DoDataExchange; OnOK runs the same exchange the other way and then writes the keys. In between,
 * a changed list or a clicked forwarding box goes through TransferThen, which refreshes the
 * members and then calls the Apply method for the dependent fields. Those methods read the
 * controls, not the members.
 */
#include "settings/dialogs/DialPlanDlg.h"

#include "res/DialPlanDialogResource.h"
#include "settings/dialogs/SettingsKeys.h"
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

} // namespace

CDialPlanDlg::CDialPlanDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
    : CDialog(kDialPlanDialogTemplate, prompt, parent), m_profile(profile) {
    MapSelChange(IDC_USE_DIALPLAN, [this] { TransferThen(&CDialPlanDlg::ApplyDialPlanEnabling); });
    MapSelChange(IDC_INNER_LINE, [this] { TransferThen(&CDialPlanDlg::ApplyInnerLineEnabling); });
    // The four boxes share one handler, since the forward number depends on all of them together.
    for (int id : {IDC_FWD_ALWAYS, IDC_FWD_BUSY, IDC_FWD_NOANSWER, IDC_FWD_POWEROFF})
        MapClicked(id, [this] { TransferThen(&CDialPlanDlg::ApplyForwardEnabling); });
}

void CDialPlanDlg::OnInitDialog() {
    // The language of the lists is taken from the caption of the OK button, so that caption and
    // the two texts here must be kept in step.
    const ListLanguage language = ListLanguageOf(GetDlgItemText(IDOK), "OK", "确  定");
    FillList(Item<QComboBox>(IDC_USE_DIALPLAN), DialPlanList(), language);
    FillList(Item<QComboBox>(IDC_INNER_LINE), InnerLineList(), language);

    // With none of the keys stored, the dialog opens with the digit map on, a ring timeout of 5
    // and all forwarding off.
    const SettingsKeys keys(m_profile);
    m_nUseDialPlan = keys.Number("UseDialPlan", 0);
    m_strDialNumber = keys.Text("DialNumber", "");
    m_strDDDCode = keys.Text("DDDCode", "0");
    m_strIDDCode = keys.Text("IDDCode", "00");
    m_strIDDPrefix = keys.Text("IDDPrefix", "86");
    m_strDDDPrefix = keys.Text("DDDPrefix", "10");
    m_nInnerLine = keys.Number("InnerLine", 0);
    m_strInnerLinePrefix = keys.Text("InnerLinePrefix", "0");
    m_bUseDigitMap = keys.Number("UseDigitMap", 1);
    m_strForwardNumber = keys.Text("ForwardNumber", "");
    m_bFwdPoweroff = keys.Number("FwdPoweroff", 0);
    m_bFwdNoanswer = keys.Number("FwdNoanswer", 0);
    m_bFwdAlways = keys.Number("FwdAlways", 0);
    m_bFwdBusy = keys.Number("FwdBusy", 0);
    m_nRingTimeout = keys.Number("RingTimeout", 5);
    m_bCallWaiting = keys.Number("CallWaiting", 0);

    // Puts the members into the controls. The lists must be filled before it, and the Apply
    // methods must follow it because they read the controls.
    CDialog::OnInitDialog();
    ApplyDialPlanEnabling();
    ApplyInnerLineEnabling();
    ApplyForwardEnabling();
}

void CDialPlanDlg::DoDataExchange(CDataExchange& dx) {
    DDX_CBIndex(dx, IDC_USE_DIALPLAN, m_nUseDialPlan);
    DDX_Text(dx, IDC_DIAL_NUMBER, m_strDialNumber);
    // Each check stands after the transfer of its field, because it tests the member that the
    // transfer has just set.
    DDV_MaxChars(dx, m_strDialNumber, 16);
    DDX_Text(dx, IDC_DDD_CODE, m_strDDDCode);
    DDV_MaxChars(dx, m_strDDDCode, 4);
    DDX_Text(dx, IDC_IDD_CODE, m_strIDDCode);
    DDV_MaxChars(dx, m_strIDDCode, 4);
    DDX_Text(dx, IDC_IDD_PREFIX, m_strIDDPrefix);
    DDV_MaxChars(dx, m_strIDDPrefix, 4);
    DDX_Text(dx, IDC_DDD_PREFIX, m_strDDDPrefix);
    DDV_MaxChars(dx, m_strDDDPrefix, 3);
    DDX_CBIndex(dx, IDC_INNER_LINE, m_nInnerLine);
    DDX_Text(dx, IDC_INNER_LINE_PREFIX, m_strInnerLinePrefix);
    DDV_MaxChars(dx, m_strInnerLinePrefix, 2);
    DDX_Check(dx, IDC_USE_DIGITMAP, m_bUseDigitMap);
    DDX_Text(dx, IDC_FWD_NUMBER, m_strForwardNumber);
    DDV_MaxChars(dx, m_strForwardNumber, 24);
    DDX_Check(dx, IDC_FWD_POWEROFF, m_bFwdPoweroff);
    DDX_Check(dx, IDC_FWD_NOANSWER, m_bFwdNoanswer);
    DDX_Check(dx, IDC_FWD_ALWAYS, m_bFwdAlways);
    DDX_Check(dx, IDC_FWD_BUSY, m_bFwdBusy);
    DDX_Text(dx, IDC_ANSWER, m_nRingTimeout);
    DDV_MinMaxInt(dx, m_nRingTimeout, 0, 60);
    DDX_Check(dx, IDC_CALL_WAITING, m_bCallWaiting);
}

void CDialPlanDlg::OnOK() {
    // A refused value keeps the dialog open and leaves the stored keys as they were, since nothing
    // is written before this test.
    if (!UpdateData(true))
        return;
    SettingsKeys keys(m_profile);
    // Values of disabled fields are written as well, so a dial number typed earlier is kept when
    // the dial plan is set to 0.
    keys.SetNumber("UseDialPlan", m_nUseDialPlan);
    keys.SetText("DialNumber", m_strDialNumber);
    keys.SetText("DDDCode", m_strDDDCode);
    keys.SetText("DDDPrefix", m_strDDDPrefix);
    keys.SetNumber("InnerLine", m_nInnerLine);
    keys.SetText("InnerLinePrefix", m_strInnerLinePrefix);
    keys.SetText("IDDCode", m_strIDDCode);
    keys.SetText("IDDPrefix", m_strIDDPrefix);
    keys.SetNumber("UseDigitMap", m_bUseDigitMap);
    keys.SetText("ForwardNumber", m_strForwardNumber);
    keys.SetNumber("FwdAlways", m_bFwdAlways);
    keys.SetNumber("FwdBusy", m_bFwdBusy);
    keys.SetNumber("FwdNoanswer", m_bFwdNoanswer);
    keys.SetNumber("FwdPoweroff", m_bFwdPoweroff);
    keys.SetNumber("CallWaiting", m_bCallWaiting);
    keys.SetNumber("RingTimeout", m_nRingTimeout);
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
