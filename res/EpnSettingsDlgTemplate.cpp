// Resource 151, "EPN Settings" (see ProtocolDlgTemplates.h).
#include "res/ProtocolDlgTemplates.h"

namespace {

using namespace protocol_dlg;
using namespace protocol_ids;

// In a FieldLabel call the first number is the label's left edge; the next two repeat the left
// edge and top of the field in the following row, and the last argument repeats its kind. Both
// rows must change together, or the label no longer lines up: "dtmf" passes 63, 69 and
// DropDownList, just as IDC_DTMF has them. ES_PASSWORD on the pin and the super password masks
// what is shown and leaves the text itself unchanged.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CEpnSettingsDlg", "Protocol Settings"),
     2, 4, 531, 82},
    FieldLabel(QT_TRANSLATE_NOOP("CEpnSettingsDlg", "service addr"), 6, 63, 16, ControlKind::Edit),
    {IDC_SERVICE_DNS, ControlKind::Edit, "", 63, 16, 119, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CEpnSettingsDlg", "register ttl"), 185, 243, 16,
               ControlKind::Edit),
    {IDC_REGISTER_TTL, ControlKind::Edit, "", 243, 16, 119, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CEpnSettingsDlg", "phone number"), 6, 63, 40, ControlKind::Edit),
    {IDC_PHONE_NUMBER, ControlKind::Edit, "", 63, 40, 119, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CEpnSettingsDlg", "account"), 185, 243, 40, ControlKind::Edit),
    {IDC_ACCOUNT, ControlKind::Edit, "", 243, 40, 119, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CEpnSettingsDlg", "pin"), 365, 410, 40, ControlKind::Edit),
    {IDC_PIN, ControlKind::Edit, "", 410, 40, 119, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CEpnSettingsDlg", "dtmf"), 6, 63, 69, ControlKind::DropDownList),
    {IDC_DTMF, ControlKind::DropDownList, "", 63, 69, 119, kDtmfDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CEpnSettingsDlg", "rtp port"), 185, 243, 67, ControlKind::Edit),
    {IDC_RTP_PORT, ControlKind::Edit, "", 243, 67, 119, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CEpnSettingsDlg", "tos"), 365, 410, 67, ControlKind::Edit),
    {IDC_TOS, ControlKind::Edit, "", 410, 67, 119, kEditHeight},
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CEpnSettingsDlg", "Advanced Settings"),
     1, 92, 531, 36},
    FieldLabel(QT_TRANSLATE_NOOP("CEpnSettingsDlg", "super password"), 6, 63, 107,
               ControlKind::Edit),
    {IDC_SUPER_PASSWORD, ControlKind::Edit, "", 63, 107, 119, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CEpnSettingsDlg", "debug"), 185, 243, 107,
               ControlKind::DropDownList),
    {IDC_DEBUG, ControlKind::DropDownList, "", 243, 107, 119, kDebugDrop},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CEpnSettingsDlg", "OK"), 178, 135, 50,
     19},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CEpnSettingsDlg", "Back"), 319, 135, 50,
     19},
};

} // namespace

// The third column ends at 410 + 119 = 529, inside the group frame that ends at 533, and the
// dialog is 538 wide. The buttons end at 135 + 19 = 154 of 157, so a new row needs a taller
// dialog.
const DialogTemplate kEpnSettingsDlgTemplate = {
    IDD_EPN_SETTINGS,
    "CEpnSettingsDlg",
    QT_TRANSLATE_NOOP("CEpnSettingsDlg", "EPN Settings"),
    538,
    157,
    "MS Sans Serif",
    8,
    kControls};
