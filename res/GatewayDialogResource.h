// Dialog 154, "Gateway Settings", and its control numbers.
#pragma once

#include "res/DialogTemplate.h"

inline constexpr int IDD_GATEWAY = 154;
extern const DialogTemplate kGatewayDialogTemplate;

namespace gateway_ids {

inline constexpr int IDC_DUAL_MODE = 1146;
inline constexpr int IDC_DUAL_MODE_PREFIX = 1144;

} // namespace gateway_ids
