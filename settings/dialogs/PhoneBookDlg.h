// CPhoneBookDlg (dialog 137, "Phone Book"): the 100 phone book entries of a settings image
// in a grid of 50 rows, two entries a row. Names and phone numbers are edited in place
// after a double-click; "Save/Back" stores every cell into the dialog's working copy of the
// image, which the caller takes back only when the dialog ends with OK.
#pragma once

#include "gui/Dialog.h"
#include "settings/SettingsRecord.h"

#include <QString>
#include <optional>
#include <string>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

class CPhoneBookDlg : public CDialog {
public:
    CPhoneBookDlg(const SettingsArea& image, IPrompt& prompt, QWidget* parent);

    // The working copy.
    const SettingsArea& Image() const { return m_image; }

    static constexpr int kRows = 50;
    static constexpr int kColumns = 6;
    // The slot shown in column of row (the Number columns 0 and 3 show none: -1).
    static int SlotOfCell(int row, int column);

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void InsertColumns();
    void FillRows();
    void OnDoubleClick(QTreeWidgetItem* item, int column);
    void OnEditChange();
    void OnClearAll();
    std::optional<std::string> CellBytes(int row, int column);

    SettingsArea m_image;
    QLineEdit* m_edit;
    QTreeWidget* m_grid;
    QString m_editText;
    int m_row = -1;
    int m_col = -1;
};
