// Dialog 135: the Generate Http Files dialog.
#include "res/GenHttpDialogResource.h"

#include "platform/Prompt.h" // IDCANCEL

namespace {

using namespace gen_http_ids;

// clang-format off
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CGenHttpDlg", "Web Type:"), 7, 10, 44, 8},
    {IDC_WEB_TYPE, ControlKind::DropDownList, "", 55, 7, 90, 80, WS_VSCROLL},
    {IDC_REPLACE_TITLE, ControlKind::CheckBox, QT_TRANSLATE_NOOP("CGenHttpDlg", "Replace Title"), 160, 9, 83, 10},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CGenHttpDlg", "Language:"), 7, 28, 44, 8},
    {IDC_WEB_LANGUAGE, ControlKind::DropDownList, "", 55, 25, 90, 120, WS_VSCROLL},
    {IDC_HIDE_PASSWORD, ControlKind::CheckBox, QT_TRANSLATE_NOOP("CGenHttpDlg", "Hid Password"), 160, 27, 83, 10},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CGenHttpDlg", "Page Num:"), 7, 46, 44, 8},
    {IDC_PAGE_NUM, ControlKind::Edit, "", 55, 43, 30, 14, ES_NUMBER},
    {IDC_CHOOSE_OUTPUT_DIR, ControlKind::PushButton, QT_TRANSLATE_NOOP("CGenHttpDlg", "Output Folder"), 7, 64, 60, 14},
    {IDC_OUTPUT_DIR, ControlKind::Edit, "", 71, 64, 172, 14},
    {IDC_BROWSE_SOURCE, ControlKind::PushButton, QT_TRANSLATE_NOOP("CGenHttpDlg", "Browse source .htm files..."), 7, 87, 115, 16},
    {IDC_BROWSE_SETTINGS, ControlKind::PushButton, QT_TRANSLATE_NOOP("CGenHttpDlg", "Browse settings .htm files..."), 128, 87, 115, 16},
    {IDC_START_COMMON, ControlKind::PushButton, QT_TRANSLATE_NOOP("CGenHttpDlg", "Start common pages..."), 7, 108, 115, 16},
    {IDC_START_SETTINGS, ControlKind::PushButton, QT_TRANSLATE_NOOP("CGenHttpDlg", "Start settings page"), 128, 108, 115, 16},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CGenHttpDlg", "Cancel"), 193, 131, 50, 16},
};
// clang-format on

} // namespace

// Three kinds of row end at the same right edge, 71 + 172, 128 + 115 and 193 + 50, all 243, which
// leaves a margin of 7 in 250; Cancel ends at 131 + 16 = 147 of 154, again 7. The output folder
// field is not read-only, unlike the build folder of the Convert Files dialog, so its text can be
// typed as well as chosen and may name a folder that does not exist. The page number takes only
// typed digits, which still permits an empty field.
const DialogTemplate kGenHttpDialogTemplate = {
    IDD_GEN_HTTP_DIALOG,
    "CGenHttpDlg",
    QT_TRANSLATE_NOOP("CGenHttpDlg", "Generate Http Files"),
    250,
    154,
    "MS Sans Serif",
    8,
    kControls};
