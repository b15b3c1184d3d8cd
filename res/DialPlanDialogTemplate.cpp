// Dialog 156: the Dial Plan Settings dialog.
#include "res/DialPlanDialogResource.h"

#include "platform/Prompt.h" // IDOK, IDCANCEL

namespace {

using namespace dial_plan_ids;

// Three columns of label and field. The labels end at 57, 245 and 418 and the fields start four
// units later, at 61, 249 and 422, so a longer label text has to fit its width of 55, 69 or 54.
// Beside edits and lists the label sits three units lower than the field, which lines up the text.
// Check boxes have no caption of their own; the label to their left names them. Only IDC_ANSWER
// has ES_NUMBER and so takes nothing but typed digits, while the other edits accept any character.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "use dialplan"), 2, 11, 55,
     8, SS_RIGHT},
    {IDC_USE_DIALPLAN, ControlKind::DropDownList, "", 61, 8, 111, 96, WS_VSCROLL},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "dial number"), 176, 8, 69,
     8, SS_RIGHT},
    {IDC_DIAL_NUMBER, ControlKind::Edit, "", 249, 5, 111, 15},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "ddd code"), 364, 8, 54, 8,
     SS_RIGHT},
    {IDC_DDD_CODE, ControlKind::Edit, "", 422, 5, 111, 15},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "idd code"), 2, 34, 55, 8,
     SS_RIGHT},
    {IDC_IDD_CODE, ControlKind::Edit, "", 61, 31, 111, 15},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "idd prefix"), 176, 34, 69,
     8, SS_RIGHT},
    {IDC_IDD_PREFIX, ControlKind::Edit, "", 249, 31, 111, 15},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "ddd prefix"), 364, 34, 54,
     8, SS_RIGHT},
    {IDC_DDD_PREFIX, ControlKind::Edit, "", 422, 31, 111, 15},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "inner line"), 2, 61, 55, 8,
     SS_RIGHT},
    {IDC_INNER_LINE, ControlKind::DropDownList, "", 61, 58, 111, 96, WS_VSCROLL},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "inner line prefix"), 176,
     59, 69, 8, SS_RIGHT},
    {IDC_INNER_LINE_PREFIX, ControlKind::Edit, "", 249, 56, 111, 15},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "use digitmap"), 364, 61, 54,
     8, SS_RIGHT},
    {IDC_USE_DIGITMAP, ControlKind::CheckBox, "", 422, 61, 16, 8},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "fwd number"), 2, 84, 55, 8,
     SS_RIGHT},
    {IDC_FWD_NUMBER, ControlKind::Edit, "", 61, 81, 111, 15},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "fwd poweroff"), 176, 85, 69,
     8, SS_RIGHT},
    {IDC_FWD_POWEROFF, ControlKind::CheckBox, "", 249, 84, 10, 10},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "fwd noanswer"), 364, 86, 54,
     8, SS_RIGHT},
    {IDC_FWD_NOANSWER, ControlKind::CheckBox, "", 422, 85, 10, 10},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "fwd always"), 2, 109, 55, 8,
     SS_RIGHT},
    {IDC_FWD_ALWAYS, ControlKind::CheckBox, "", 61, 107, 12, 12},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "fwd busy"), 176, 110, 69, 8,
     SS_RIGHT},
    {IDC_FWD_BUSY, ControlKind::CheckBox, "", 249, 109, 10, 10},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "answer"), 364, 109, 54, 8,
     SS_RIGHT},
    {IDC_ANSWER, ControlKind::Edit, "", 422, 106, 111, 15, ES_NUMBER},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CDialPlanDlg", "call waiting"), 2, 135, 55,
     8, SS_RIGHT},
    {IDC_CALL_WAITING, ControlKind::CheckBox, "", 61, 134, 10, 10},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CDialPlanDlg", "OK"), 157, 145, 50, 17},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CDialPlanDlg", "Back"), 325, 145, 50,
     17},
};

} // namespace

// The last column ends at 422 + 111 = 533 of 537 units. The call waiting box ends at 134 + 10 =
// 144 and the buttons start at 145, so another row fits only if the buttons move down and the
// height of 170 grows. They end at 145 + 17 = 162 now.
const DialogTemplate kDialPlanDialogTemplate = {
    IDD_DIAL_PLAN,
    "CDialPlanDlg",
    QT_TRANSLATE_NOOP("CDialPlanDlg", "Dial Plan Settings"),
    537,
    170,
    "MS Sans Serif",
    8,
    kControls};
