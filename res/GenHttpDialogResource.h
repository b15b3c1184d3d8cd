// Dialog 135, "Generate Http Files", and its control numbers.
#pragma once

#include "res/DialogTemplate.h"

inline constexpr int IDD_GEN_HTTP_DIALOG = 135;
extern const DialogTemplate kGenHttpDialogTemplate;

namespace gen_http_ids {

inline constexpr int IDC_WEB_TYPE = 1313;
inline constexpr int IDC_WEB_LANGUAGE = 1314;
inline constexpr int IDC_REPLACE_TITLE = 1264;
// Shared with IDC_NEW_LOGO of the convert dialog; code that handles both dialogs has to tell them
// apart by dialog.
inline constexpr int IDC_HIDE_PASSWORD = 1268;
inline constexpr int IDC_PAGE_NUM = 1218;
inline constexpr int IDC_CHOOSE_OUTPUT_DIR = 1316;
inline constexpr int IDC_OUTPUT_DIR = 1317;
inline constexpr int IDC_BROWSE_SOURCE = 1219;
inline constexpr int IDC_BROWSE_SETTINGS = 1220;
// The two start buttons have numbers below those of the choices listed before them; number order
// says nothing about position.
inline constexpr int IDC_START_COMMON = 1207;
inline constexpr int IDC_START_SETTINGS = 1208;

} // namespace gen_http_ids
