// The one place that binds each command button of the main window to its command. A
// command is a function of the window: it reaches the profile, the prompt, the progress
// window and the controls through it (SaveControls, RequireTcp, the fields), and calls the
// free functions of its subsystem over them. A button whose command is not built yet has
// no function and does nothing when pressed.
#pragma once

#include <span>

class CToolDlg;

using ToolCommand = void (*)(CToolDlg& window);

struct ToolCommandBinding {
    int buttonId;
    const char* name; // the button's English text
    ToolCommand run;  // null: nothing happens yet
};

std::span<const ToolCommandBinding> ToolCommandBindings();
