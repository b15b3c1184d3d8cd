// A small template and dialog that the framework tests build on.
#pragma once

#include "gui/DataExchange.h"
#include "gui/Dialog.h"

#include <functional>

// The order matters for the radio buttons: WS_GROUP marks the first of each set, so 110 to 112
// form one and 120 to 121 another. A button inserted between them joins the set before it.
// Controls with IDC_STATIC share that id and cannot be told apart by it.
inline constexpr ControlTemplate kTestControls[] = {
    {IDC_STATIC, ControlKind::Label, "&Count:", 4, 6, 30, 8, SS_RIGHT},
    {100, ControlKind::Edit, "", 36, 4, 40, 14},
    {101, ControlKind::Edit, "", 36, 20, 40, 14},
    {IDC_STATIC, ControlKind::GroupBox, "Speed", 80, 2, 60, 50},
    {110, ControlKind::RadioButton, "Slow", 84, 12, 50, 10, WS_GROUP},
    {111, ControlKind::RadioButton, "Fast", 84, 24, 50, 10},
    {112, ControlKind::RadioButton, "Faster", 84, 36, 50, 10},
    {120, ControlKind::RadioButton, "Left", 150, 12, 40, 10, WS_GROUP},
    {121, ControlKind::RadioButton, "Right", 150, 24, 40, 10},
    {130, ControlKind::CheckBox, "Loud", 4, 40, 40, 10},
    {140, ControlKind::DropDownList, "", 4, 56, 60, 60},
    {150, ControlKind::IpAddress, "", 70, 56, 70, 14},
    {160, ControlKind::Slider, "", 4, 76, 60, 15, TBS_NOTICKS},
    {170, ControlKind::ProgressBar, "", 70, 76, 60, 10},
    {180, ControlKind::ListBox, "", 4, 94, 60, 30, LBS_SORT},
    {190, ControlKind::PushButton, "Apply", 70, 94, 40, 14, WS_DISABLED},
    {IDOK, ControlKind::DefPushButton, "OK", 120, 110, 40, 14},
    {IDCANCEL, ControlKind::PushButton, "Cancel", 164, 110, 40, 14},
};

// The controls reach to 204 across and 124 down, inside the 210 by 130 of the dialog; a new one
// should stay within that.
inline const DialogTemplate kTestTemplate = {900, "CTestDlg",      "Test", 210,
                                             130, "MS Sans Serif", 8,      kTestControls};

// Its fields; the test sets exchange to say what DoDataExchange does.
class CTestDlg : public CDialog {
public:
    explicit CTestDlg(IPrompt& prompt) : CDialog(kTestTemplate, prompt) {}
    using CDialog::MapChange;
    using CDialog::MapClicked;
    using CDialog::MapSelChange;
    using CDialog::OnCancel;
    using CDialog::OnOK;

    // May stay empty. Whatever the function captures must live until the dialog's last exchange.
    std::function<void(CDataExchange&)> exchange;

protected:
    // Calling an empty std::function would throw, so a test that sets none gets an exchange that
    // moves nothing.
    void DoDataExchange(CDataExchange& dx) override {
        if (exchange)
            exchange(dx);
    }
};
