// Dialog 103, the progress window of every transfer, and its control numbers.
#pragma once

#include "res/DialogTemplate.h"

inline constexpr int IDD_PROGRESS_DIALOG = 103;
extern const DialogTemplate kProgressDialogTemplate;

namespace progress_ids {

inline constexpr int IDC_PROGRESS_STATUS = 1006;
inline constexpr int IDC_PROGRESS_PERCENT = 1004;
inline constexpr int IDC_PROGRESS_BAR = 1002;

} // namespace progress_ids
