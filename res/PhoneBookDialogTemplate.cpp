// Dialog 137: the Phone Book dialog, a grid of the 100 entries and the in-place edit that
// its cells are edited with.
#include "PhoneBookDialogResource.h"

namespace {

constexpr ControlTemplate kControls[] = {
    {1238, ControlKind::ListView, "", 7, 7, 361, 252, WS_VSCROLL},
    {1248, ControlKind::Edit, "", 318, 264, 43, 12, WS_HIDDEN},
    {1, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CPhoneBookDlg", "Save/Back"), 76, 266, 50,
     14},
    {1250, ControlKind::PushButton, QT_TRANSLATE_NOOP("CPhoneBookDlg", "Clear All"), 166, 266, 50,
     14},
    {2, ControlKind::PushButton, QT_TRANSLATE_NOOP("CPhoneBookDlg", "Cancel"), 249, 266, 50, 14},
};

} // namespace

const DialogTemplate kPhoneBookDialogTemplate = {IDD_PHONE_BOOK,
                                                 "CPhoneBookDlg",
                                                 QT_TRANSLATE_NOOP("CPhoneBookDlg", "Phone Book"),
                                                 375,
                                                 290,
                                                 "System",
                                                 10,
                                                 kControls};
