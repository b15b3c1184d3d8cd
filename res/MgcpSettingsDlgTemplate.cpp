// Resource 147, "MGCP Settings" (see ProtocolDlgTemplates.h).
#include "ProtocolDlgTemplates.h"

namespace {

using namespace protocol_dlg;

constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "Protocol Settings"),
     1, 4, 537, 135},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "service type"), 5, 65, 19,
               ControlKind::DropDownList),
    {1251, ControlKind::DropDownList, "", 65, 19, 113, kServiceTypeDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "ca addr"), 181, 239, 18, ControlKind::Edit),
    {1168, ControlKind::Edit, "", 239, 18, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "register ttl"), 355, 417, 16,
               ControlKind::Edit),
    {1173, ControlKind::Edit, "", 417, 16, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "nat traversal"), 5, 65, 43,
               ControlKind::DropDownList),
    {1130, ControlKind::DropDownList, "", 65, 43, 113, kNatTraversalDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "nat addr"), 181, 239, 40, ControlKind::Edit),
    {1169, ControlKind::Edit, "", 239, 40, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "nat ttl"), 355, 417, 40, ControlKind::Edit),
    {1174, ControlKind::Edit, "", 417, 40, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "phone number"), 5, 65, 66, ControlKind::Edit),
    {1068, ControlKind::Edit, "", 65, 66, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "endpoint id"), 181, 239, 66,
               ControlKind::Edit),
    {1147, ControlKind::Edit, "", 239, 66, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "domain"), 355, 417, 66, ControlKind::Edit),
    {1151, ControlKind::Edit, "", 417, 66, 113, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "register port"), 5, 65, 91,
               ControlKind::Edit),
    {1126, ControlKind::Edit, "", 65, 91, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "rtp port"), 181, 239, 91, ControlKind::Edit),
    {1129, ControlKind::Edit, "", 239, 91, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "tos"), 355, 417, 91, ControlKind::Edit),
    {1171, ControlKind::Edit, "", 417, 91, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "local type"), 5, 65, 119,
               ControlKind::DropDownList),
    {1163, ControlKind::DropDownList, "", 65, 119, 113, kLocalTypeDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "dtmf"), 181, 239, 119,
               ControlKind::DropDownList),
    {1150, ControlKind::DropDownList, "", 239, 119, 113, kDtmfDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "dtmf payload"), 355, 417, 115,
               ControlKind::Edit),
    {1172, ControlKind::Edit, "", 417, 115, 113, kEditHeight},
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "Advanced Settings"),
     1, 144, 537, 36},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "super password"), 5, 65, 157,
               ControlKind::Edit),
    {1230, ControlKind::Edit, "", 65, 157, 113, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "debug"), 181, 239, 160,
               ControlKind::DropDownList),
    {1149, ControlKind::DropDownList, "", 239, 160, 113, kDebugDrop},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "OK"), 185, 187, 50,
     19},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "Back"), 306, 187, 50,
     19},
};

} // namespace

const DialogTemplate kMgcpSettingsDlgTemplate = {
    147,
    "CMgcpSettingsDlg",
    QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "MGCP Settings"),
    541,
    211,
    "MS Sans Serif",
    8,
    kControls};
