// The folder chooser of the Convert Files and Generate Http Files dialogs: the platform's
// file dialog titled "Select a Directory", which accepts existing folders only. After OK
// the chosen folder ends with the path separator, so a file name can be appended to it.
#pragma once

#include <string>

class QWidget;

class CDirectoryDlg {
public:
    // initialFolder: where the dialog starts (empty: the current folder).
    explicit CDirectoryDlg(std::string initialFolder = {}, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    // The chosen folder with its trailing separator; empty before an OK.
    const std::string& GetPathName() const { return m_path; }

private:
    std::string m_initialFolder;
    QWidget* m_parent;
    std::string m_path;
};
