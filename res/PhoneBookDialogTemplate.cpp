// Dialog 137: the Phone Book dialog, a grid of the 100 entries and the in-place edit that
// its cells are edited with.
#include "res/PhoneBookDialogResource.h"

#include "platform/Prompt.h" // IDOK, IDCANCEL

namespace {

using namespace phone_book_ids;

// The cell edit starts hidden, and its place at y 264 is below the grid, which ends at 259 (7 +
// 252), not over a cell. "Save/Back" is IDOK and the default button, so changes are kept by the
// same number that means OK elsewhere.
constexpr ControlTemplate kControls[] = {
    {IDC_GRID, ControlKind::ListView, "", 7, 7, 361, 252, WS_VSCROLL},
    {IDC_CELL_EDIT, ControlKind::Edit, "", 318, 264, 43, 12, WS_HIDDEN},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CPhoneBookDlg", "Save/Back"), 76, 266, 50,
     14},
    {IDC_CLEAR_ALL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CPhoneBookDlg", "Clear All"), 166,
     266, 50, 14},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CPhoneBookDlg", "Cancel"), 249, 266, 50,
     14},
};

} // namespace

// The grid ends at x 368 (7 + 361) of 375, and the buttons at y 280 (266 + 14) of 290.
const DialogTemplate kPhoneBookDialogTemplate = {IDD_PHONE_BOOK,
                                                 "CPhoneBookDlg",
                                                 QT_TRANSLATE_NOOP("CPhoneBookDlg", "Phone Book"),
                                                 375,
                                                 290,
                                                 "System",
                                                 10,
                                                 kControls};
