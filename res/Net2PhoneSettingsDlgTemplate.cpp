// Resource 149, "Net2Phone Settings" (see ProtocolDlgTemplates.h).
#include "res/ProtocolDlgTemplates.h"

namespace {

using namespace protocol_dlg;
using namespace protocol_ids;

// The columns stand at x 67, 241 and 416, each field 115 wide, so the offsets of the MGCP dialog
// do not fit here. The "register ttl" label gets x 359, width 54 (416 - 3 - 359) and y 19 (16 +
// 3). IDC_PIN carries ES_PASSWORD because it holds a pin in this dialog, whereas MGCP shows the
// same number as a plain "domain". "voice port" is IDC_RTP_PORT under another label.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox,
     QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "Protocol Settings"), 1, 4, 533, 82},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "service addr"), 5, 67, 16,
               ControlKind::Edit),
    {IDC_SERVICE_DNS, ControlKind::Edit, "", 67, 16, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "service id"), 185, 241, 15,
               ControlKind::Edit),
    {IDC_SERVICE_ID, ControlKind::Edit, "", 241, 15, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "register ttl"), 359, 416, 16,
               ControlKind::Edit),
    {IDC_REGISTER_TTL, ControlKind::Edit, "", 416, 16, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "account"), 5, 67, 43, ControlKind::Edit),
    {IDC_ACCOUNT, ControlKind::Edit, "", 67, 43, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "pin"), 185, 241, 41, ControlKind::Edit),
    {IDC_PIN, ControlKind::Edit, "", 241, 41, 115, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "register port"), 5, 67, 65,
               ControlKind::Edit),
    {IDC_RAS_PORT, ControlKind::Edit, "", 67, 65, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "voice port"), 185, 241, 65,
               ControlKind::Edit),
    {IDC_RTP_PORT, ControlKind::Edit, "", 241, 65, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "dtmf"), 359, 416, 65,
               ControlKind::DropDownList),
    {IDC_DTMF, ControlKind::DropDownList, "", 416, 65, 115, kDtmfDrop},
    {IDC_STATIC, ControlKind::GroupBox,
     QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "Advanced Settings"), 1, 93, 533, 34},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "super password"), 5, 67, 106,
               ControlKind::Edit),
    {IDC_SUPER_PASSWORD, ControlKind::Edit, "", 67, 106, 115, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "debug"), 185, 241, 107,
               ControlKind::DropDownList),
    {IDC_DEBUG, ControlKind::DropDownList, "", 241, 107, 115, kDebugDrop},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "OK"), 167, 133,
     50, 19},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "Back"), 320,
     133, 50, 19},
};

} // namespace

// The group boxes end at x 534 (1 + 533) of 537 and the buttons at y 152 (133 + 19) of 155, so a
// new row needs more height. The unnamed namespace keeps this kControls apart from the arrays of
// the same name in the other templates.
const DialogTemplate kNet2PhoneSettingsDlgTemplate = {
    IDD_NET2PHONE_SETTINGS,
    "CNet2PhoneSettingsDlg",
    QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "Net2Phone Settings"),
    537,
    155,
    "MS Sans Serif",
    8,
    kControls};
