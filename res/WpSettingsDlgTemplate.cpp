// Resource 150, "WP Settings" (see ProtocolDlgTemplates.h).
#include "ProtocolDlgTemplates.h"

namespace {

using namespace protocol_dlg;

constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CWpSettingsDlg", "Protocol Settings"), 1,
     4, 502, 82},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "service addr"), 5, 68, 16, ControlKind::Edit),
    {1168, ControlKind::Edit, "", 68, 16, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "register ttl"), 186, 244, 16,
               ControlKind::Edit),
    {1173, ControlKind::Edit, "", 244, 16, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "phone number"), 5, 68, 41, ControlKind::Edit),
    {1068, ControlKind::Edit, "", 68, 41, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "account"), 186, 244, 41, ControlKind::Edit),
    {1147, ControlKind::Edit, "", 244, 41, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "pin"), 362, 388, 41, ControlKind::Edit),
    {1151, ControlKind::Edit, "", 388, 41, 111, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "dtmf"), 5, 68, 66, ControlKind::DropDownList),
    {1150, ControlKind::DropDownList, "", 68, 66, 115, kDtmfDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "voice port"), 186, 244, 66, ControlKind::Edit),
    {1129, ControlKind::Edit, "", 244, 66, 115, kEditHeight},
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CWpSettingsDlg", "Advanced Settings"), 1,
     93, 501, 32},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "super password"), 5, 68, 105,
               ControlKind::Edit),
    {1230, ControlKind::Edit, "", 68, 105, 115, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "debug"), 186, 244, 105,
               ControlKind::DropDownList),
    {1149, ControlKind::DropDownList, "", 244, 105, 115, kDebugDrop},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CWpSettingsDlg", "OK"), 159, 130, 50, 18},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CWpSettingsDlg", "Back"), 297, 130, 50,
     18},
};

} // namespace

const DialogTemplate kWpSettingsDlgTemplate = {150,
                                               "CWpSettingsDlg",
                                               QT_TRANSLATE_NOOP("CWpSettingsDlg", "WP Settings"),
                                               506,
                                               153,
                                               "MS Sans Serif",
                                               8,
                                               kControls};
