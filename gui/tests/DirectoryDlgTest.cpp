/*
 * Checks the folder chooser from opening to result. DoModal blocks until the chooser is closed, so
 * the answer is scheduled beforehand and carried out from the event loop while the dialog is open.
 */
#include "gui/DirectoryDlg.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Answers the folder chooser once it shows: picks folder and accepts, or cancels.
void AnswerChooser(const QString& folder, bool accept, QString& title, bool& foldersOnly) {
    // folder and accept are copied, but title and foldersOnly are written through references and
    // must live until DoModal returns.
    QTimer::singleShot(0, [=, &title, &foldersOnly] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        foldersOnly = dialog->fileMode() == QFileDialog::Directory;
        if (!accept) {
            dialog->reject();
            return;
        }
        dialog->setDirectory(folder);
        dialog->selectFile(folder);
        // accept is protected in QFileDialog, so it is called by name as a slot.
        QMetaObject::invokeMethod(dialog, "accept");
    });
}

} // namespace

TEST(DirectoryDlgTest, GivesTheChosenFolderWithItsSeparatorOrNothingOnCancel) {
    QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkdir("build"));
    const QString folder = root.path() + "/build";
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        CDirectoryDlg dlg(root.path().toStdString());
        QString title;
        bool foldersOnly = false;
        AnswerChooser(folder, accept, title, foldersOnly);
        EXPECT_EQ(dlg.DoModal(), accept ? IDOK : IDCANCEL);
        EXPECT_EQ(title.toStdString(), "Select a Directory");
        EXPECT_TRUE(foldersOnly);
        // The accepted path ends in a separator, as in ".../build/"; after a cancel it is empty,
        // not the starting folder.
        EXPECT_EQ(dlg.GetPathName(), accept ? folder.toStdString() + "/" : "");
    }
}
