// Resource 150, "WP Settings" (see ProtocolDlgTemplates.h).
#include "res/ProtocolDlgTemplates.h"

namespace {

using namespace protocol_dlg;
using namespace protocol_ids;

// Both group boxes and the fields inside them use the same dialog units, so a change to one frame
// has to be checked against its fields. The upper frame ends at 1 + 502 = 503, and the pin field
// is 111 wide, not 115, so that it ends at 388 + 111 = 499, inside that frame. Each FieldLabel
// call repeats the left, top and kind of the control after it, such as 68, 16 and Edit for
// IDC_SERVICE_DNS; move a field and its label row must change with it. ES_PASSWORD hides what is
// typed in the two secret fields.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CWpSettingsDlg", "Protocol Settings"), 1,
     4, 502, 82},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "service addr"), 5, 68, 16, ControlKind::Edit),
    {IDC_SERVICE_DNS, ControlKind::Edit, "", 68, 16, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "register ttl"), 186, 244, 16,
               ControlKind::Edit),
    {IDC_REGISTER_TTL, ControlKind::Edit, "", 244, 16, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "phone number"), 5, 68, 41, ControlKind::Edit),
    {IDC_PHONE_NUMBER, ControlKind::Edit, "", 68, 41, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "account"), 186, 244, 41, ControlKind::Edit),
    {IDC_ACCOUNT, ControlKind::Edit, "", 244, 41, 115, kEditHeight},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "pin"), 362, 388, 41, ControlKind::Edit),
    {IDC_PIN, ControlKind::Edit, "", 388, 41, 111, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "dtmf"), 5, 68, 66, ControlKind::DropDownList),
    {IDC_DTMF, ControlKind::DropDownList, "", 68, 66, 115, kDtmfDrop},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "voice port"), 186, 244, 66, ControlKind::Edit),
    {IDC_RTP_PORT, ControlKind::Edit, "", 244, 66, 115, kEditHeight},
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CWpSettingsDlg", "Advanced Settings"), 1,
     93, 501, 32},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "super password"), 5, 68, 105,
               ControlKind::Edit),
    {IDC_SUPER_PASSWORD, ControlKind::Edit, "", 68, 105, 115, kEditHeight, ES_PASSWORD},
    FieldLabel(QT_TRANSLATE_NOOP("CWpSettingsDlg", "debug"), 186, 244, 105,
               ControlKind::DropDownList),
    {IDC_DEBUG, ControlKind::DropDownList, "", 244, 105, 115, kDebugDrop},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CWpSettingsDlg", "OK"), 159, 130, 50, 18},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CWpSettingsDlg", "Back"), 297, 130, 50,
     18},
};

} // namespace

// The context string must equal the one in the QT_TRANSLATE_NOOP marks above, since translations
// are filed under context and source text together. The height of 153 leaves 5 units below the
// buttons, which end at 130 + 18 = 148.
const DialogTemplate kWpSettingsDlgTemplate = {IDD_WP_SETTINGS,
                                               "CWpSettingsDlg",
                                               QT_TRANSLATE_NOOP("CWpSettingsDlg", "WP Settings"),
                                               506,
                                               153,
                                               "MS Sans Serif",
                                               8,
                                               kControls};
