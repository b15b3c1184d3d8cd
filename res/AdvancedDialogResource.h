// Dialog 155, "Advanced Settings", and its control numbers.
#pragma once

#include "res/DialogTemplate.h"

inline constexpr int IDD_ADVANCED = 155;
extern const DialogTemplate kAdvancedDialogTemplate;

namespace advanced_ids {

inline constexpr int IDC_RING_TYPE = 1152;
inline constexpr int IDC_SPEAKER_OUTPUT = 1080;
inline constexpr int IDC_SPEAKER_INPUT = 1079;

} // namespace advanced_ids
