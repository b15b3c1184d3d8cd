// Dialog 103: the progress window. Its caption is set when it opens.
#include "ProgressDialogResource.h"

namespace {

constexpr ControlTemplate kControls[] = {
    {1006, ControlKind::Label, "", 13, 7, 158, 11},
    {1004, ControlKind::Label, " 0 %", 85, 23, 18, 8},
    {1002, ControlKind::ProgressBar, "", 15, 34, 154, 13},
};

} // namespace

const DialogTemplate kProgressDialogTemplate = {
    IDD_PROGRESS_DIALOG, "CProgressDlg", "", 186, 66, "MS Sans Serif", 8, kControls};
