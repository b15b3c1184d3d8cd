/*
 * Runs Qt's folder chooser and keeps the accepted folder as an absolute path ending in a
 * separator.
 */
#include "gui/DirectoryDlg.h"

#include "platform/Prompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>

CDirectoryDlg::CDirectoryDlg(std::string initialFolder, QWidget* parent)
    : m_initialFolder(std::move(initialFolder)), m_parent(parent) {}

int CDirectoryDlg::DoModal() {
    QFileDialog dialog(m_parent, QCoreApplication::translate("CDirectoryDlg", "Select a Directory"),
                       QString::fromStdString(m_initialFolder));
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return IDCANCEL;
    const QString folder = dialog.selectedFiles().front();
    if (!QDir(folder).exists())
        return IDCANCEL;
    // Reached only for an existing folder, so a cancelled run leaves the path of an earlier OK in
    // place.
    m_path = QDir::toNativeSeparators(QDir(folder).absolutePath()).toStdString();
    // The root folder already ends in a slash; /data/out becomes /data/out/.
    if (m_path.empty() || m_path.back() != '/')
        m_path += '/';
    return IDOK;
}
