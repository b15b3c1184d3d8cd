// The prompt of the windowed tool: message boxes, standard file dialogs and the wait cursor.
#pragma once

#include "platform/Prompt.h"

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

class QtPrompt : public IPrompt {
public:
    int MessageBox(std::string_view text, unsigned style = MB_OK) override;
    std::optional<std::string> ChooseFile(const FileChoice& choice) override;
    void BeginBusy() override;
    void EndBusy() override;
};

// "Hex files (*.hex)|*.hex|All files (*.*)|*.*||" as the name filters of a Qt file dialog:
// "Hex files (*.hex)", "All files (*)". Several patterns ("*.c;*.h") become "*.c *.h".
QStringList QtNameFilters(const std::string& filter);
// The suffix a save dialog adds to a name typed without one: "*.dat", ".dat" and "dat"
// all give "dat".
QString DefaultSuffix(const std::string& defaultExt);
QMessageBox::StandardButtons MessageBoxButtons(unsigned style);
QMessageBox::Icon MessageBoxIcon(unsigned style);
int MessageBoxAnswer(QMessageBox::StandardButton button);
// The window that owns a box or file dialog: the active window, else the main window.
QWidget* PromptOwner();
