/*
 * Answers the program's prompts with Qt dialogs, translating between the Windows-style conventions
 * of the callers and those of Qt. Style bits become buttons and an icon, and the clicked button
 * becomes an ID again; filter strings separated by bars become Qt name filters. Boxes and file
 * dialogs are all placed over PromptOwner's window and return only when the user has finished with
 * them.
 */
#include "app/QtPrompt.h"

#include "gui/Dialog.h"
#include "gui/DirectoryDlg.h"
#include "res/MessageTexts.h"

#include <QApplication>
#include <QFileDialog>
#include <QRegularExpression>

QStringList QtNameFilters(const std::string& filter) {
    QStringList parts = QString::fromStdString(filter).split(u'|');
    QStringList filters;
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // Parts come in pairs of name and patterns. The closing "||" leaves empty parts behind, and
    // the first empty name ends the list; a last name without patterns is ignored.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty())
            break;
        QString name = parts[i];
        // The patterns are appended again below, so those already in the name are cut off: "Hex
        // files (*.hex)" becomes "Hex files" and then "Hex files (*.hex)" once more.
        name.remove(trailingPatterns);
        QStringList patterns = parts[i + 1].split(u';', Qt::SkipEmptyParts);
        for (QString& pattern : patterns) {
            pattern = pattern.trimmed();
            // As a plain wildcard "*.*" would demand a dot and leave out names without an
            // extension.
            if (pattern == QStringLiteral("*.*"))
                pattern = QStringLiteral("*");
        }
        filters << QStringLiteral("%1 (%2)").arg(name, patterns.join(u' '));
    }
    return filters;
}

QMessageBox::StandardButtons MessageBoxButtons(unsigned style) {
    switch (style & MB_BUTTONMASK) {
    case MB_OKCANCEL:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MB_YESNOCANCEL:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MB_YESNO:
        return QMessageBox::Yes | QMessageBox::No;
    // MB_OK and every style not listed above get a single OK button.
    default:
        return QMessageBox::Ok;
    }
}

QMessageBox::Icon MessageBoxIcon(unsigned style) {
    // A box without an icon of its own gets the framework's: a warning with OK, a question
    // with Yes and No.
    if ((style & 0xF0) == 0)
        style |= (style & MB_BUTTONMASK) == MB_YESNO || (style & MB_BUTTONMASK) == MB_YESNOCANCEL
                     ? MB_ICONQUESTION
                     : MB_ICONWARNING;
    switch (style & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case MB_ICONQUESTION:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// Takes off at most one star and then one dot, so inner dots stay: "*.tar.gz" gives "tar.gz".
QString DefaultSuffix(const std::string& defaultExt) {
    QString suffix = QString::fromStdString(defaultExt);
    if (suffix.startsWith(u'*'))
        suffix.remove(0, 1);
    if (suffix.startsWith(u'.'))
        suffix.remove(0, 1);
    return suffix;
}

int MessageBoxAnswer(QMessageBox::StandardButton button) {
    switch (button) {
    case QMessageBox::Ok:
        return IDOK;
    case QMessageBox::Yes:
        return IDYES;
    case QMessageBox::No:
        return IDNO;
    // Cancel shares this branch with any button that has no case of its own.
    default:
        return IDCANCEL;
    }
}

QWidget* PromptOwner() {
    // Null when no window of the application is active, for example while the user works in
    // another program.
    if (QWidget* active = QApplication::activeWindow())
        return active;
    return AppMainWindow();
}

int QtPrompt::MessageBox(std::string_view text, unsigned style) {
    QMessageBox box(MessageBoxIcon(style), QStringLiteral("VorTool"), TranslateMessage(text),
                    MessageBoxButtons(style), PromptOwner());
    // The first button is the default one.
    const unsigned buttons = style & MB_BUTTONMASK;
    box.setDefaultButton(buttons == MB_YESNO || buttons == MB_YESNOCANCEL ? QMessageBox::Yes
                                                                          : QMessageBox::Ok);
    box.exec();
    // No button is recorded when the box ended without one being chosen; the answer then depends
    // on the style alone.
    if (box.clickedButton() == nullptr)
        return CautiousAnswer(style);
    return MessageBoxAnswer(box.standardButton(box.clickedButton()));
}

std::optional<std::string> QtPrompt::ChooseFile(const FileChoice& choice) {
    if (choice.folder) {
        CDirectoryDlg dialog(choice.initialName, PromptOwner());
        if (dialog.DoModal() != IDOK)
            return std::nullopt;
        return dialog.GetPathName();
    }
    QFileDialog dialog(PromptOwner());
    dialog.setAcceptMode(choice.open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(choice.open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters = QtNameFilters(choice.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(DefaultSuffix(choice.defaultExt));
    if (!choice.initialName.empty()) {
        // A name of wildcards ("*.log") is a filter, not a file.
        QString initial = QString::fromStdString(choice.initialName);
        // setNameFilter replaces the whole list set above, so with an initial name such as "*.log"
        // only that filter is offered.
        if (initial.contains(u'*') || initial.contains(u'?'))
            dialog.setNameFilter(initial);
        else
            dialog.selectFile(initial);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

// Qt keeps override cursors on a stack, so each BeginBusy needs its own EndBusy before the normal
// cursor returns.
void QtPrompt::BeginBusy() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtPrompt::EndBusy() {
    QApplication::restoreOverrideCursor();
}
