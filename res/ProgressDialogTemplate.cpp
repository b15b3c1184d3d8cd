// Dialog 103: the progress window. Its caption is set when it opens.
#include "res/ProgressDialogResource.h"

namespace {

using namespace progress_ids;

constexpr ControlTemplate kControls[] = {
    {IDC_PROGRESS_STATUS, ControlKind::Label, "", 13, 7, 158, 11},
    {IDC_PROGRESS_PERCENT, ControlKind::Label, " 0 %", 85, 23, 18, 8},
    {IDC_PROGRESS_BAR, ControlKind::ProgressBar, "", 15, 34, 154, 13},
};

} // namespace

const DialogTemplate kProgressDialogTemplate = {
    IDD_PROGRESS_DIALOG, "CProgressDlg", "", 186, 66, "MS Sans Serif", 8, kControls};
