// CToolApp: the program's start, its one modal main window, and its end.
//
//   VorTool [--lang en|zh_CN] [--profile FILE]
//   VorTool --screenshot FILE.png [--dialog N] [--lang en|zh_CN] [--profile FILE]
//
// --screenshot renders a window of the dialog registry (AllDialogs.h; by default the main
// window, 102) with the profile's values (by default an empty profile: every default) into
// a PNG file and ends; it uses Qt's offscreen platform unless QT_QPA_PLATFORM says
// otherwise, as --help does; --help lists the windows it can render.
#pragma once

#include <QApplication>
#include <QString>

class CToolApp {
public:
    // Call before the QApplication exists: a screenshot or --help run needs no display.
    static void PrepareEnvironment(int argc, char** argv);

    CToolApp(int& argc, char** argv);
    // Start-up, the run of the main window and shut-down; the program's exit status.
    int InitInstance();

private:
    int Screenshot(class IProfile& profile, const QString& file, int dialogId);

    QApplication m_app;
};
