// Dialog 137, "Phone Book", and its control numbers.
#pragma once

#include "res/DialogTemplate.h"

inline constexpr int IDD_PHONE_BOOK = 137;
extern const DialogTemplate kPhoneBookDialogTemplate;

namespace phone_book_ids {

inline constexpr int IDC_GRID = 1238;
inline constexpr int IDC_CELL_EDIT = 1248;
inline constexpr int IDC_CLEAR_ALL = 1250;

} // namespace phone_book_ids
