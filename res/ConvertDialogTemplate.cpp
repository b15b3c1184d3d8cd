// Dialog 131: the Convert Files dialog.
#include "res/ConvertDialogResource.h"

namespace {

using namespace convert_ids;

// Two columns of converters, then the build folder with the four image builds, then the logo
// group. The build folder and the image name only show what the buttons chose.
// clang-format off
constexpr ControlTemplate kControls[] = {
    {IDC_HEX_TO_HEADER, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Hex file to .h converter ..."), 7, 7, 170, 16},
    {IDC_HEX_TO_BINARY, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Hex to bin ..."), 183, 7, 170, 16},
    {IDC_ADSP_TO_HEADER, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "ADSP21XX data file to .h..."), 7, 27, 170, 16},
    {IDC_ADSP_TO_BINARY, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "ADSP21XX data file to .bin ..."), 183, 27, 170, 16},
    {IDC_BINARY_TO_ADSP, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Binary file to ADSP21XX  file..."), 7, 47, 170, 16},
    {IDC_BINARY_TO_HEADER, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Binary file to .h converter ..."), 183, 47, 170, 16},
    {IDC_WAVE_TO_PCM, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Wave file to .pcm converter ..."), 7, 67, 170, 16},
    {IDC_DIGITMAP_TO_HEADER, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "DigitMap file to .h converter ..."), 183, 67, 170, 16},
    {IDC_AUDIO_ENCODE, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Audio encode file ..."), 7, 87, 170, 16},
    {IDC_AUDIO_DECODE, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Audio decode file ..."), 183, 87, 170, 16},
    {IDC_CONVERT_DEBUG, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Convert debug ..."), 7, 107, 170, 16},
    {IDC_BATCH_IVR, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Batch IVR ..."), 183, 107, 170, 16},
    {IDC_SETTINGS_TO_TEXT, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Settings binary file to .txt"), 7, 127, 170, 16},
    {IDC_TEXT_TO_SETTINGS, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Settings text file to .dat"), 183, 127, 170, 16},
    {IDC_CHOOSE_BUILD_DIR, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Build Dir:"), 7, 153, 60, 14},
    {IDC_BUILD_DIR, ControlKind::Edit, "", 71, 153, 282, 14, ES_READONLY},
    {IDC_BUILD_004T, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Build DA350Z/FS/FB/MODEL19/MODEL22"), 7, 173, 170, 16},
    {IDC_BUILD_F040, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Build MODEL24/MODEL25"), 183, 173, 170, 16},
    {IDC_BUILD_1MFLASH, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Build VA350D/Q/MODEL11/MODEL16/MODEL17"), 7, 193, 170, 16},
    {IDC_BUILD_2MFLASH, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Build RE350R/K/V/X"), 183, 193, 170, 16},
    {IDC_STATIC, ControlKind::GroupBox, QT_TRANSLATE_NOOP("CConvertDlg", "Modify LOGO"), 7, 214, 346, 36},
    {IDC_BROWSE_IMAGE, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Browse:"), 14, 228, 44, 14},
    {IDC_IMAGE_NAME, ControlKind::Edit, "", 62, 228, 110, 14, ES_READONLY},
    {IDC_STATIC, ControlKind::Label, QT_TRANSLATE_NOOP("CConvertDlg", "New Logo :"), 183, 231, 42, 8, SS_RIGHT},
    {IDC_NEW_LOGO, ControlKind::Edit, "", 229, 228, 70, 14},
    {IDC_MODIFY_LOGO, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Modify"), 303, 228, 44, 14},
    {IDC_QUIT, ControlKind::PushButton, QT_TRANSLATE_NOOP("CConvertDlg", "Quit"), 303, 257, 50, 16},
};
// clang-format on

} // namespace

// The size follows from the rows: the right column ends at 183 + 170 = 353 and Quit ends at 257 +
// 16 = 273, which leaves a margin of 7 in 360 by 280. Converter rows are 20 units apart, so one
// more row means moving everything below it down by 20 and raising the height to 300. The logo
// group is only a frame from 214 to 250; its controls are separate rows placed inside it by their
// own coordinates. The frame and the "New Logo :" label share IDC_STATIC, so neither can be found
// by number.
const DialogTemplate kConvertDialogTemplate = {IDD_CONVERT_DIALOG,
                                               "CConvertDlg",
                                               QT_TRANSLATE_NOOP("CConvertDlg", "Convert Files"),
                                               360,
                                               280,
                                               "MS Sans Serif",
                                               8,
                                               kControls};
