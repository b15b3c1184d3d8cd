// Dialog 136, "List Phones", and its control numbers.
#pragma once

#include "res/DialogTemplate.h"

inline constexpr int IDD_LIST_PHONES = 136;
extern const DialogTemplate kListPhonesDialogTemplate;

namespace list_phones_ids {

inline constexpr int IDC_PHONE_LIST = 1230;
inline constexpr int IDC_REFRESH = 3;

} // namespace list_phones_ids
