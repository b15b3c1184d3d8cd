// Dialog 156, "Dial Plan Settings", and its control numbers.
#pragma once

#include "res/DialogTemplate.h"

inline constexpr int IDD_DIAL_PLAN = 156;
extern const DialogTemplate kDialPlanDialogTemplate;

namespace dial_plan_ids {

inline constexpr int IDC_USE_DIALPLAN = 1138;
// The same number as IDC_TEXT_TO_SETTINGS in convert_ids, so look it up in this dialog only.
inline constexpr int IDC_DIAL_NUMBER = 1194;
inline constexpr int IDC_DDD_CODE = 1139;
inline constexpr int IDC_IDD_CODE = 1140;
inline constexpr int IDC_IDD_PREFIX = 1141;
inline constexpr int IDC_DDD_PREFIX = 1142;
inline constexpr int IDC_INNER_LINE = 1143;
// Breaks the run from 1138 to 1143: 1144 is IDC_DUAL_MODE_PREFIX of the gateway dialog.
inline constexpr int IDC_INNER_LINE_PREFIX = 1145;
inline constexpr int IDC_USE_DIGITMAP = 1197;
inline constexpr int IDC_FWD_NUMBER = 1069;
inline constexpr int IDC_FWD_POWEROFF = 1071;
inline constexpr int IDC_FWD_NOANSWER = 1067;
// The five forwarding numbers lie between 1065 and 1071, but IDC_CALL_WAITING is 1070, so that
// range is not a group.
inline constexpr int IDC_FWD_ALWAYS = 1065;
inline constexpr int IDC_FWD_BUSY = 1066;
inline constexpr int IDC_ANSWER = 1075;
inline constexpr int IDC_CALL_WAITING = 1070;

} // namespace dial_plan_ids
