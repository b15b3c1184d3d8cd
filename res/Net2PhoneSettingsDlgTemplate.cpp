// Resource 149, "Net2Phone Settings" (see ProtocolDlgTemplates.h).
#include "ProtocolDlgTemplates.h"

namespace {

using namespace protocol_dlg;

constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox,
     QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "Protocol Settings"), 1, 4, 533, 82},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "service addr"), 5, 67, 16,
               ControlKind::Edit),
    {1168, ControlKind::Edit, "", 67, 16, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "service id"), 185, 241, 15,
               ControlKind::Edit),
    {1315, ControlKind::Edit, "", 241, 15, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "register ttl"), 359, 416, 16,
               ControlKind::Edit),
    {1173, ControlKind::Edit, "", 416, 16, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "account"), 5, 67, 43, ControlKind::Edit),
    {1147, ControlKind::Edit, "", 67, 43, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "pin"), 185, 241, 41, ControlKind::Edit),
    {1151, ControlKind::Edit, "", 241, 41, 115, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "register port"), 5, 67, 65,
               ControlKind::Edit),
    {1126, ControlKind::Edit, "", 67, 65, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "voice port"), 185, 241, 65,
               ControlKind::Edit),
    {1129, ControlKind::Edit, "", 241, 65, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "dtmf"), 359, 416, 65,
               ControlKind::DropDownList),
    {1150, ControlKind::DropDownList, "", 416, 65, 115, kDtmfDrop},
    {IDC_STATIC, ControlKind::GroupBox,
     QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "Advanced Settings"), 1, 93, 533, 34},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "super password"), 5, 67, 106,
               ControlKind::Edit),
    {1230, ControlKind::Edit, "", 67, 106, 115, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "debug"), 185, 241, 107,
               ControlKind::DropDownList),
    {1149, ControlKind::DropDownList, "", 241, 107, 115, kDebugDrop},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "OK"), 167, 133,
     50, 19},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "Back"), 320,
     133, 50, 19},
};

} // namespace

const DialogTemplate kNet2PhoneSettingsDlgTemplate = {
    149,
    "CNet2PhoneSettingsDlg",
    QT_TRANSLATE_NOOP("CNet2PhoneSettingsDlg", "Net2Phone Settings"),
    537,
    155,
    "MS Sans Serif",
    8,
    kControls};
