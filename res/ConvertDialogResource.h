// Dialog 131, "Convert Files", and its control numbers.
#pragma once

#include "res/DialogTemplate.h"

inline constexpr int IDD_CONVERT_DIALOG = 131;
// Without this extern declaration in view, the const definition in the template's source file
// would have internal linkage and could not be linked from elsewhere.
extern const DialogTemplate kConvertDialogTemplate;

namespace convert_ids {

// The converters.
inline constexpr int IDC_HEX_TO_HEADER = 1121;
inline constexpr int IDC_ADSP_TO_HEADER = 1119;
// The numbers do not follow the order of the list, so a loop from one converter's number to
// another's would meet the wrong controls.
inline constexpr int IDC_ADSP_TO_BINARY = 1126;
inline constexpr int IDC_BINARY_TO_ADSP = 1128;
inline constexpr int IDC_BINARY_TO_HEADER = 1120;
inline constexpr int IDC_WAVE_TO_PCM = 1127;
inline constexpr int IDC_AUDIO_ENCODE = 1122;
inline constexpr int IDC_AUDIO_DECODE = 1123;
inline constexpr int IDC_HEX_TO_BINARY = 1125;
inline constexpr int IDC_CONVERT_DEBUG = 1173;
inline constexpr int IDC_DIGITMAP_TO_HEADER = 1177;
inline constexpr int IDC_BATCH_IVR = 1124;
inline constexpr int IDC_SETTINGS_TO_TEXT = 1193;
inline constexpr int IDC_TEXT_TO_SETTINGS = 1194;
// The image builds of the four flash layouts, and their build folder.
inline constexpr int IDC_BUILD_004T = 1188;
inline constexpr int IDC_BUILD_F040 = 1189;
inline constexpr int IDC_BUILD_1MFLASH = 1190;
// Not 1191: the four build numbers have a gap, and 1193 and 1194 in it belong to the settings
// converters above.
inline constexpr int IDC_BUILD_2MFLASH = 1195;
inline constexpr int IDC_CHOOSE_BUILD_DIR = 1261;
inline constexpr int IDC_BUILD_DIR = 1262;
// The logo group.
inline constexpr int IDC_BROWSE_IMAGE = 1265;
inline constexpr int IDC_IMAGE_NAME = 1266;
// 1268 is also IDC_HIDE_PASSWORD in gen_http_ids; the namespaces keep such names apart, and a
// number has a meaning only together with its dialog.
inline constexpr int IDC_NEW_LOGO = 1268;
inline constexpr int IDC_MODIFY_LOGO = 1269;
inline constexpr int IDC_QUIT = 2;

} // namespace convert_ids
