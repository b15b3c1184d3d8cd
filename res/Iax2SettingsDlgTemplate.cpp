// Resource 148, "IAX2 Settings" (see ProtocolDlgTemplates.h).
#include "res/ProtocolDlgTemplates.h"

namespace {

using namespace protocol_dlg;
using namespace protocol_ids;

// The "local port" field uses IDC_RAS_PORT, the number that the H323 dialog shows as "ras port";
// code that handles this number serves both captions. A FieldLabel call repeats the left edge, top
// and kind of the field in the next row, so the two rows are edited as a pair. The first column's
// fields are 112 wide and the other two columns' are 117, so a field moved between columns needs a
// new width as well.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CIax2SettingsDlg", "Protocol Settings"),
     1, 4, 543, 104},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "use service"), 5, 74, 18,
               ControlKind::CheckBox),
    {IDC_USE_SERVICE, ControlKind::CheckBox, "", 74, 18, kCheckWidth, kCheckHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "service addr"), 189, 249, 16,
               ControlKind::Edit),
    {IDC_SERVICE_DNS, ControlKind::Edit, "", 249, 16, 117, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "register ttl"), 369, 423, 16,
               ControlKind::Edit),
    {IDC_REGISTER_TTL, ControlKind::Edit, "", 423, 16, 117, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "phone number"), 5, 74, 40, ControlKind::Edit),
    {IDC_PHONE_NUMBER, ControlKind::Edit, "", 74, 40, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "account"), 189, 249, 40, ControlKind::Edit),
    {IDC_ACCOUNT, ControlKind::Edit, "", 249, 40, 117, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "pin"), 369, 423, 40, ControlKind::Edit),
    {IDC_PIN, ControlKind::Edit, "", 423, 40, 117, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "local port"), 5, 74, 65, ControlKind::Edit),
    {IDC_RAS_PORT, ControlKind::Edit, "", 74, 65, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "dtmf"), 189, 249, 66,
               ControlKind::DropDownList),
    {IDC_DTMF, ControlKind::DropDownList, "", 249, 66, 117, kDtmfDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "tos"), 369, 423, 65, ControlKind::Edit),
    {IDC_TOS, ControlKind::Edit, "", 423, 65, 117, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "remote dialplan"), 5, 74, 92,
               ControlKind::CheckBox),
    {IDC_REMOTE_DIALPLAN, ControlKind::CheckBox, "", 74, 92, kCheckWidth, kCheckHeight},
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CIax2SettingsDlg", "Advanced Settings"),
     1, 114, 543, 34},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "super password"), 5, 74, 126,
               ControlKind::Edit),
    {IDC_SUPER_PASSWORD, ControlKind::Edit, "", 74, 126, 112, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CIax2SettingsDlg", "debug"), 189, 249, 129,
               ControlKind::DropDownList),
    {IDC_DEBUG, ControlKind::DropDownList, "", 249, 129, 117, kDebugDrop},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CIax2SettingsDlg", "OK"), 179, 154, 50,
     22},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CIax2SettingsDlg", "Back"), 319, 154, 50,
     22},
};

} // namespace

// The columns end at 74 + 112 = 186, 249 + 117 = 366 and 423 + 117 = 540, the last just inside the
// frames that end at 544 in a dialog 547 wide. The frames run from 4 to 108 and from 114 to 148.
// The buttons end at 154 + 22 = 176 of 191, so there are 15 units to spare below them, less than
// one more row of fields takes.
const DialogTemplate kIax2SettingsDlgTemplate = {
    IDD_IAX2_SETTINGS,
    "CIax2SettingsDlg",
    QT_TRANSLATE_NOOP("CIax2SettingsDlg", "IAX2 Settings"),
    547,
    191,
    "MS Sans Serif",
    8,
    kControls};
