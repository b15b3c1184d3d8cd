// Dialog 136: List Phones, one row per phone that answered the discovery probe.
#include "res/ListPhonesDialogResource.h"

#include "platform/Prompt.h" // IDOK, IDCANCEL

namespace {

using namespace list_phones_ids;

// The buttons share y 220 and end at 234 (220 + 14), which leaves the same 7 units below them in a
// height of 241 as the list has at its left.
constexpr ControlTemplate kControls[] = {
    {IDC_PHONE_LIST, ControlKind::ListView, "", 7, 7, 446, 203, LBS_SORT},
    {IDOK, ControlKind::DefPushButton, QT_TRANSLATE_NOOP("CListPhonesDlg", "OK"), 61, 220, 50, 14},
    {IDC_REFRESH, ControlKind::PushButton, QT_TRANSLATE_NOOP("CListPhonesDlg", "Refresh"), 175, 220,
     50, 14},
    {IDCANCEL, ControlKind::PushButton, QT_TRANSLATE_NOOP("CListPhonesDlg", "Cancel"), 289, 220, 50,
     14},
};

} // namespace

// The class name given here is also the context in which the texts above are marked.
const DialogTemplate kListPhonesDialogTemplate = {
    IDD_LIST_PHONES,
    "CListPhonesDlg",
    QT_TRANSLATE_NOOP("CListPhonesDlg", "List Phones"),
    460,
    241,
    "System",
    10,
    kControls};
