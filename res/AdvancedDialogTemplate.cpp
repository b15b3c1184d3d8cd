// Dialog 155: the Advanced Settings dialog.
#include "res/AdvancedDialogResource.h"

#include "platform/Prompt.h" // IDOK, IDCANCEL

namespace {

using namespace advanced_ids;

// A label ends at 6 + 75 = 81 and its field starts at 85, three units higher. The list's height of
// 155 runs past the dialog's 138, as it covers the opened list and not just the closed box.
constexpr ControlTemplate kControls[] = {
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CAdvancedDlg", "ring type"), 6, 20, 75, 8,
     SS_RIGHT},
    {IDC_RING_TYPE, ControlKind::DropDownList, "", 85, 17, 111, 155, WS_VSCROLL},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CAdvancedDlg", "speaker output"), 6, 50, 75,
     8, SS_RIGHT},
    {IDC_SPEAKER_OUTPUT, ControlKind::Slider, "", 85, 47, 111, 15, TBS_NOTICKS},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CAdvancedDlg", "speaker input"), 6, 81, 75,
     8, SS_RIGHT},
    {IDC_SPEAKER_INPUT, ControlKind::Slider, "", 85, 78, 111, 15, TBS_NOTICKS},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CAdvancedDlg", "OK"), 44, 111, 50, 18},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CAdvancedDlg", "Back"), 134, 111, 50,
     18},
};

} // namespace

// The name "CAdvancedDlg" repeats the context of the QT_TRANSLATE_NOOP marks, which only tag a
// text for extraction and leave it untranslated here.
const DialogTemplate kAdvancedDialogTemplate = {
    IDD_ADVANCED,
    "CAdvancedDlg",
    QT_TRANSLATE_NOOP("CAdvancedDlg", "Advanced Settings"),
    227,
    138,
    "MS Sans Serif",
    8,
    kControls};
