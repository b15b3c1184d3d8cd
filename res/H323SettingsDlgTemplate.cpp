// Resource 145, "H323 Settings" (see ProtocolDlgTemplates.h).
#include "res/ProtocolDlgTemplates.h"

namespace {

using namespace protocol_dlg;
using namespace protocol_ids;

// Each FieldLabel call is tied to the row after it: its second and third numbers are that field's
// left edge and top, and its last argument is the field's kind. Moving "nat addr" means changing
// 253, 64 in both rows. Tops differ within a line on purpose of the kinds: the list for nat
// traversal is at 67 while the edits beside it are at 64. The control numbers come from
// protocol_ids, which the EPN and IAX2 dialogs use too, so a number such as IDC_NAT_ADDR existing
// there does not mean that each of those dialogs has the control.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CH323SettingsDlg", "Protocol Settings"),
     1, 4, 536, 179},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "use service"), 5, 73, 18,
               ControlKind::CheckBox),
    {IDC_USE_SERVICE, ControlKind::CheckBox, "", 73, 18, kCheckWidth, kCheckHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "register ttl"), 188, 253, 15,
               ControlKind::Edit),
    {IDC_REGISTER_TTL, ControlKind::Edit, "", 253, 15, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "service type"), 5, 73, 42,
               ControlKind::DropDownList),
    {IDC_SERVICE_TYPE, ControlKind::DropDownList, "", 73, 42, 112, kServiceTypeDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "service addr"), 188, 253, 39,
               ControlKind::Edit),
    {IDC_SERVICE_DNS, ControlKind::Edit, "", 253, 39, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "nat traversal"), 5, 73, 67,
               ControlKind::DropDownList),
    {IDC_NAT_TRAVERSAL, ControlKind::DropDownList, "", 73, 67, 112, kNatTraversalDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "nat addr"), 188, 253, 64, ControlKind::Edit),
    {IDC_NAT_ADDR, ControlKind::Edit, "", 253, 64, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "nat ttl"), 368, 417, 64, ControlKind::Edit),
    {IDC_NAT_TTL, ControlKind::Edit, "", 417, 64, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "phone number"), 5, 73, 90, ControlKind::Edit),
    {IDC_PHONE_NUMBER, ControlKind::Edit, "", 73, 90, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "account"), 188, 253, 90, ControlKind::Edit),
    {IDC_ACCOUNT, ControlKind::Edit, "", 253, 90, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "pin"), 368, 417, 90, ControlKind::Edit),
    {IDC_PIN, ControlKind::Edit, "", 417, 90, 112, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "ras port"), 5, 73, 114, ControlKind::Edit),
    {IDC_RAS_PORT, ControlKind::Edit, "", 73, 114, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "q931 port"), 188, 253, 114,
               ControlKind::Edit),
    {IDC_Q931_PORT, ControlKind::Edit, "", 253, 114, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "h245 port"), 368, 417, 114,
               ControlKind::Edit),
    {IDC_H245_PORT, ControlKind::Edit, "", 417, 114, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "rtp port"), 5, 73, 138, ControlKind::Edit),
    {IDC_RTP_PORT, ControlKind::Edit, "", 73, 138, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "tos"), 188, 253, 138, ControlKind::Edit),
    {IDC_TOS, ControlKind::Edit, "", 253, 138, 112, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "local type"), 5, 73, 162,
               ControlKind::DropDownList),
    {IDC_LOCAL_TYPE, ControlKind::DropDownList, "", 73, 162, 112, kLocalTypeDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "dtmf"), 188, 253, 162,
               ControlKind::DropDownList),
    {IDC_DTMF, ControlKind::DropDownList, "", 253, 162, 112, kDtmfDrop},
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CH323SettingsDlg", "Advanced Settings"),
     1, 187, 536, 33},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "super password"), 5, 73, 199,
               ControlKind::Edit),
    {IDC_SUPER_PASSWORD, ControlKind::Edit, "", 73, 199, 112, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CH323SettingsDlg", "debug"), 188, 253, 200,
               ControlKind::DropDownList),
    {IDC_DEBUG, ControlKind::DropDownList, "", 253, 200, 112, kDebugDrop},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CH323SettingsDlg", "OK"), 183, 224, 50,
     19},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CH323SettingsDlg", "Back"), 311, 224, 50,
     19},
};

} // namespace

// Fields are 112 wide in three columns that start at 73, 253 and 417. The first two end at 185 and
// 365, three units before the next label, and the last ends at 529, inside the frames that end at
// 537. The frames run from 4 to 183 and from 187 to 220, and the buttons from 224 to 243 of 248. A
// further protocol row of about 24 units therefore means raising the first frame's height, moving
// the second frame, its fields and the buttons down, and raising the dialog's height by the same
// amount.
const DialogTemplate kH323SettingsDlgTemplate = {
    IDD_H323_SETTINGS,
    "CH323SettingsDlg",
    QT_TRANSLATE_NOOP("CH323SettingsDlg", "H323 Settings"),
    543,
    248,
    "MS Sans Serif",
    8,
    kControls};
