// Dialog 154: the Gateway Settings dialog.
#include "res/GatewayDialogResource.h"

#include "platform/Prompt.h" // IDOK, IDCANCEL

namespace {

using namespace gateway_ids;

// The list's height of 96 takes it from 16 to 112, across the prefix field and the buttons,
// because it counts the opened list.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CGatewayDlg", "dual mode"), 8, 19, 75, 8,
     SS_RIGHT},
    {IDC_DUAL_MODE, ControlKind::DropDownList, "", 87, 16, 111, 96, WS_VSCROLL},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CGatewayDlg", "dual mode prefix"), 8, 52,
     75, 8, SS_RIGHT},
    {IDC_DUAL_MODE_PREFIX, ControlKind::Edit, "", 87, 49, 111, 15},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CGatewayDlg", "OK"), 29, 85, 50, 18},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CGatewayDlg", "Back"), 126, 85, 50, 18},
};

} // namespace

// The fields end at 87 + 111 = 198 of 221 units and the buttons at 85 + 18 = 103 of 114.
const DialogTemplate kGatewayDialogTemplate = {
    IDD_GATEWAY, "CGatewayDlg", QT_TRANSLATE_NOOP("CGatewayDlg", "Gateway Settings"),
    221,         114,           "MS Sans Serif",
    8,           kControls};
