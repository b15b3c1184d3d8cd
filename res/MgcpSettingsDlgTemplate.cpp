// Resource 147, "MGCP Settings" (see ProtocolDlgTemplates.h).
#include "res/ProtocolDlgTemplates.h"

namespace {

using namespace protocol_dlg;
using namespace protocol_ids;

// Fields stand in three columns at x 65, 239 and 417, each 113 wide. The numbers after a
// FieldLabel text are the label's left edge and then the field's own x and y, so moving a field
// means changing both entries. For "service type", 5, 65, 19 give a label at x 5, 57 wide (65 - 3
// - 5), at y 22 (19 + 3). The control number and not the label ties a field to its profile key:
// here IDC_ACCOUNT is shown as "endpoint id" and IDC_PIN, unmasked, as "domain".
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "Protocol Settings"),
     1, 4, 537, 135},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "service type"), 5, 65, 19,
               ControlKind::DropDownList),
    {IDC_SERVICE_TYPE, ControlKind::DropDownList, "", 65, 19, 113, kServiceTypeDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "ca addr"), 181, 239, 18, ControlKind::Edit),
    {IDC_SERVICE_DNS, ControlKind::Edit, "", 239, 18, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "register ttl"), 355, 417, 16,
               ControlKind::Edit),
    {IDC_REGISTER_TTL, ControlKind::Edit, "", 417, 16, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "nat traversal"), 5, 65, 43,
               ControlKind::DropDownList),
    {IDC_NAT_TRAVERSAL, ControlKind::DropDownList, "", 65, 43, 113, kNatTraversalDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "nat addr"), 181, 239, 40, ControlKind::Edit),
    {IDC_NAT_ADDR, ControlKind::Edit, "", 239, 40, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "nat ttl"), 355, 417, 40, ControlKind::Edit),
    {IDC_NAT_TTL, ControlKind::Edit, "", 417, 40, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "phone number"), 5, 65, 66, ControlKind::Edit),
    {IDC_PHONE_NUMBER, ControlKind::Edit, "", 65, 66, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "endpoint id"), 181, 239, 66,
               ControlKind::Edit),
    {IDC_ACCOUNT, ControlKind::Edit, "", 239, 66, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "domain"), 355, 417, 66, ControlKind::Edit),
    {IDC_PIN, ControlKind::Edit, "", 417, 66, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "register port"), 5, 65, 91,
               ControlKind::Edit),
    {IDC_RAS_PORT, ControlKind::Edit, "", 65, 91, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "rtp port"), 181, 239, 91, ControlKind::Edit),
    {IDC_RTP_PORT, ControlKind::Edit, "", 239, 91, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "tos"), 355, 417, 91, ControlKind::Edit),
    {IDC_TOS, ControlKind::Edit, "", 417, 91, 113, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "local type"), 5, 65, 119,
               ControlKind::DropDownList),
    {IDC_LOCAL_TYPE, ControlKind::DropDownList, "", 65, 119, 113, kLocalTypeDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "dtmf"), 181, 239, 119,
               ControlKind::DropDownList),
    {IDC_DTMF, ControlKind::DropDownList, "", 239, 119, 113, kDtmfDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "dtmf payload"), 355, 417, 115,
               ControlKind::Edit),
    {IDC_DTMF_PAYLOAD, ControlKind::Edit, "", 417, 115, 113, kEditHeight},
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "Advanced Settings"),
     1, 144, 537, 36},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "super password"), 5, 65, 157,
               ControlKind::Edit),
    {IDC_SUPER_PASSWORD, ControlKind::Edit, "", 65, 157, 113, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "debug"), 181, 239, 160,
               ControlKind::DropDownList),
    {IDC_DEBUG, ControlKind::DropDownList, "", 239, 160, 113, kDebugDrop},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "OK"), 185, 187, 50,
     19},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "Back"), 306, 187, 50,
     19},
};

} // namespace

// The size must enclose the controls above: the group boxes end at x 538 (1 + 537) of 541, and the
// buttons at y 206 (187 + 19) of 211. A further row of fields therefore needs a taller first
// group, a lower second group and lower buttons, and a greater height here. QT_TRANSLATE_NOOP only
// marks a text for extraction and yields the English, so a lookup must use the same context,
// "CMgcpSettingsDlg". The extern declaration in the included header gives this const object
// external linkage; otherwise it would be private to this source file.
const DialogTemplate kMgcpSettingsDlgTemplate = {
    IDD_MGCP_SETTINGS,
    "CMgcpSettingsDlg",
    QT_TRANSLATE_NOOP("CMgcpSettingsDlg", "MGCP Settings"),
    541,
    211,
    "MS Sans Serif",
    8,
    kControls};
