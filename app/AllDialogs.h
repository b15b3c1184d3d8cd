// Every window of VorTool by resource number: the main window (102) and the progress window
// (103) of app/, the settings dialogs and the protocol dialogs. This is the one place where
// the program's dialogs are registered (see DialogRegistry.h).
#pragma once

#include "gui/DialogRegistry.h"

// Made on the first call.
const CDialogRegistry& AllDialogs();
