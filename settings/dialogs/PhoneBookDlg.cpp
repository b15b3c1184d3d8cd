#include "settings/dialogs/PhoneBookDlg.h"

#include "gui/PhoneText.h"
#include "gui/ReportView.h"
#include "res/PhoneBookDialogResource.h"
#include "settings/PhoneBook.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeWidget>
#include <vector>

using namespace phone_book_ids;

namespace {

struct Column {
    const char* title;
    int width; // pixels
};
// Columns 0 to 2 show the left entry of a row and 3 to 5 the right one, so titles and widths
// repeat.
constexpr Column kGridColumns[CPhoneBookDlg::kColumns] = {
    {QT_TRANSLATE_NOOP("CPhoneBookDlg", "Number"), 70},
    {QT_TRANSLATE_NOOP("CPhoneBookDlg", "Name"), 140},
    {QT_TRANSLATE_NOOP("CPhoneBookDlg", "Phone Number"), 140},
    {QT_TRANSLATE_NOOP("CPhoneBookDlg", "Number"), 70},
    {QT_TRANSLATE_NOOP("CPhoneBookDlg", "Name"), 140},
    {QT_TRANSLATE_NOOP("CPhoneBookDlg", "Phone Number"), 140},
};

// Columns 1, 2, 4, 5 in the order "Save/Back" stores them: name then number of the left
// entry, then of the right one.
constexpr int kEditableColumns[] = {1, 2, 4, 5};

bool IsNumberColumn(int column) {
    return column == 0 || column == 3;
}

} // namespace

// An entry takes two slots, its phone number in the even one and its name in the odd one after it,
// so a row covers four. Row 3 shows entries 7 and 8: number and name of 7 are in slots 12 and 13,
// those of 8 in 14 and 15. The last row, 49, ends at slot 199.
int CPhoneBookDlg::SlotOfCell(int row, int column) {
    switch (column) {
    case 1:
        return 4 * row + 1; // name of entry 2r + 1
    case 2:
        return 4 * row; // its phone number
    case 4:
        return 4 * row + 3; // name of entry 2r + 2
    case 5:
        return 4 * row + 2; // its phone number
    default:
        // This value must not be used as a slot; the loops avoid it by walking only
        // kEditableColumns.
        return -1;
    }
}

CPhoneBookDlg::CPhoneBookDlg(const SettingsArea& image, IPrompt& prompt, QWidget* parent)
    : CDialog(kPhoneBookDialogTemplate, prompt, parent), m_image(image),
      m_edit(Item<QLineEdit>(IDC_CELL_EDIT)), m_grid(Item<QTreeWidget>(IDC_GRID)) {
    MapChange(IDC_CELL_EDIT, [this] { OnEditChange(); });
    MapClicked(IDC_CLEAR_ALL, [this] { OnClearAll(); });
    connect(m_grid, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int column) { OnDoubleClick(item, column); });
}

void CPhoneBookDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    SetGridLinesAndFullRowSelect(*m_grid);
    InsertColumns();
    FillRows();
}

void CPhoneBookDlg::InsertColumns() {
    std::vector<ReportColumn> columns;
    for (const Column& column : kGridColumns)
        columns.push_back(
            {QCoreApplication::translate("CPhoneBookDlg", column.title), column.width});
    InsertReportColumns(*m_grid, columns);
}

void CPhoneBookDlg::FillRows() {
    for (int row = 0; row < kRows; ++row) {
        auto* item = new QTreeWidgetItem(m_grid);
        // Entries count from 1: row 0 shows 1 and 2, row 49 shows 99 and 100.
        item->setText(0, QString::number(2 * row + 1));
        item->setText(3, QString::number(2 * row + 2));
        for (int column : kEditableColumns)
            item->setText(column, PhoneTextToUi(SlotText(m_image, SlotOfCell(row, column))));
        for (int column = 0; column < kColumns; ++column)
            item->setTextAlignment(column, Qt::AlignCenter);
    }
}

void CPhoneBookDlg::OnDoubleClick(QTreeWidgetItem* item, int column) {
    if (item == nullptr || column < 0 || IsNumberColumn(column))
        return;
    m_row = m_grid->indexOfTopLevelItem(item);
    m_col = column;

    const QRect rowRect = m_grid->visualItemRect(item);
    const QHeaderView* header = m_grid->header();
    const QPoint topLeft = m_grid->viewport()->mapTo(
        this, QPoint(header->sectionViewportPosition(column), rowRect.top()));
    m_edit->setGeometry(topLeft.x() + 1, topLeft.y() + 1, header->sectionSize(column) - 1,
                        rowRect.height() - 1);
    m_edit->raise();
    m_edit->show();
    m_edit->setText(item->text(column));
    m_edit->setFocus(Qt::MouseFocusReason);
}

void CPhoneBookDlg::OnEditChange() {
    m_editText = m_edit->text();
    if (QTreeWidgetItem* item = m_grid->topLevelItem(m_row); item != nullptr && m_col >= 0)
        item->setText(m_col, m_editText);
}

void CPhoneBookDlg::OnClearAll() {
    // Empties the cells only; the image keeps its texts until OnOK stores the empty ones, so
    // Cancel still drops the clearing.
    for (int row = 0; row < kRows; ++row)
        for (int column : kEditableColumns)
            m_grid->topLevelItem(row)->setText(column, QString());
}

// The bytes a cell stands for: a cell left as shown keeps the slot's bytes, also those the
// code page has no character for; an edited cell must be text the phone can hold, else
// the entry is named and nothing is stored.
std::optional<std::string> CPhoneBookDlg::CellBytes(int row, int column) {
    const std::string slot = SlotText(m_image, static_cast<std::size_t>(SlotOfCell(row, column)));
    const QString text = m_grid->topLevelItem(row)->text(column);
    if (text == PhoneTextToUi(slot))
        return slot;
    if (auto bytes = UiTextToPhoneExactly(text))
        return bytes;
    // Columns 1 and 2 belong to the odd entry of the row, 4 and 5 to the even one: row 3, column 4
    // is entry 8.
    const int entry = 2 * row + (column < 3 ? 1 : 2);
    Prompt().MessageBox(
        QCoreApplication::translate("CPhoneBookDlg",
                                    "%1 of entry %2 holds characters that the phone's code page "
                                    "%3 cannot store.")
            .arg(QCoreApplication::translate("CPhoneBookDlg", kGridColumns[column].title))
            .arg(entry)
            .arg(QString::fromStdString(PhoneCodePage()))
            .toStdString(),
        MB_OK | MB_ICONWARNING);
    return std::nullopt;
}

void CPhoneBookDlg::OnOK() {
    UpdateData(true);
    for (int row = 0; row < kRows; ++row) {
        for (int column : kEditableColumns) {
            const std::optional<std::string> bytes = CellBytes(row, column);
            // The first cell that fails ends the storing and keeps the dialog open. Cells stored
            // before it stay in the working copy, and the next OK goes through the grid again from
            // row 0.
            if (!bytes || !StoreSlot(m_image, static_cast<std::size_t>(SlotOfCell(row, column)),
                                     *bytes, Prompt()))
                return;
        }
    }
    EndDialog(IDOK);
}
