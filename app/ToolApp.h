// CToolApp: the program's start, its main window under the application's event loop, and
// its end.
//
//   VorTool [--lang en|zh_CN] [--profile FILE]
//   VorTool --screenshot FILE.png [--dialog N] [--lang en|zh_CN] [--profile FILE]
//
// --screenshot renders a window of the dialog registry (AllDialogs.h; by default the main
// window, 102) with the profile's values (by default an empty profile: every default) into
// a PNG file and ends; it uses Qt's offscreen platform unless QT_QPA_PLATFORM says
// otherwise. --help lists the windows it can render. --help, --version and a wrong option
// need no display either. Exit status: 0 done, 1 failed (no display for the window or one
// that cannot be opened, a screenshot that cannot be written), 2 usage error.
#pragma once

#include "app/PlatformStart.h"

#include <QApplication>
#include <QString>
#include <optional>

class CToolApp {
public:
    // Call before the QApplication exists. Answers --help, --version and usage errors, and
    // tells without a display that the window needs one: then the exit status. A
    // screenshot run gets Qt's offscreen platform.
    static std::optional<int> PrepareEnvironment(int argc, char** argv);

    CToolApp(int& argc, char** argv);
    // Start-up, the run of the main window and shut-down; the program's exit status.
    int InitInstance();

private:
    // Shows the main window and runs the event loop until the window ends.
    void RunMainWindow(class CDialog& window);
    int Screenshot(class IProfile& profile, const QString& file, int dialogId);

    PlatformStartGuard m_platformStart; // while m_app is built
    QApplication m_app;
};
