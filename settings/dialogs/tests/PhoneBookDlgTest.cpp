/*
 * Drives the phone book dialog through its widgets and then compares the settings image it hands
 * back, slot by slot. Open builds a dialog over a given image and fetches its grid and cell edit;
 * the tests change cells, press a button and read Image(). Row r shows slots 4r to 4r+3, with each
 * name to the left of its number although the number's slot comes first. Slots are 16 bytes each
 * from offset 512, so 200 of them end before byte 3712. What the dialog tells the user collects in
 * the scripted prompt.
 */
#include "settings/dialogs/PhoneBookDlg.h"

#include "platform/Prompt.h"
#include "res/PhoneBookDialogResource.h"
#include "settings/PhoneBook.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace phone_book_ids;

namespace {

// Every slot holds a text naming it: "s0" ... "s199".
SettingsArea NamedSlots() {
    // The texts tell the slots apart, so a cell that shows the wrong slot is recognised by its
    // text. The longest, "s199", has 4 characters and fits the 16 bytes.
    SettingsArea image{};
    ScriptedPrompt quiet;
    for (size_t slot = 0; slot < kPhoneBookSlots; ++slot)
        StoreSlot(image, slot, "s" + std::to_string(slot), quiet);
    image[0] = 0x11; // the record and the tail are carried as they are
    image[4095] = 0x22;
    return image;
}

class PhoneBookDlgTest : public testing::Test {
protected:
    // May be called again within a test: the new dialog replaces the old one and its widgets, so
    // grid and edit are fetched afresh and item pointers taken earlier are no longer valid. The
    // prompt keeps its messages across calls.
    void Open(const SettingsArea& image) {
        dlg = std::make_unique<CPhoneBookDlg>(image, prompt, nullptr);
        dlg->Create();
        grid = dlg->Item<QTreeWidget>(IDC_GRID);
        edit = dlg->Item<QLineEdit>(IDC_CELL_EDIT);
    }
    QString Cell(int row, int column) { return grid->topLevelItem(row)->text(column); }
    // Writes the item directly and bypasses the cell edit, so a text of any length can be put into
    // a cell.
    void SetCell(int row, int column, const QString& text) {
        grid->topLevelItem(row)->setText(column, text);
    }
    // Aims at the middle of the column and of the row, both in viewport coordinates, which is what
    // the mouse events expect.
    void DoubleClick(int row, int column) {
        const QRect rowRect = grid->visualItemRect(grid->topLevelItem(row));
        const QHeaderView* header = grid->header();
        const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        rowRect.center().y());
        // A double-click is a click followed by the double-click event, as a mouse sends it.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    void Click(int id) { dlg->Item<QPushButton>(id)->click(); }

    // Declared before dlg, so it is destroyed after the dialog that reports to it.
    ScriptedPrompt prompt;
    std::unique_ptr<CPhoneBookDlg> dlg;
    QTreeWidget* grid = nullptr;
    QLineEdit* edit = nullptr;
};

} // namespace

TEST_F(PhoneBookDlgTest, RowsShowTwoEntriesEachWithNameBeforeNumber) {
    Open(NamedSlots());
    ASSERT_EQ(grid->topLevelItemCount(), 50);
    ASSERT_EQ(grid->columnCount(), 6);
    EXPECT_EQ(grid->headerItem()->text(0), "Number");
    EXPECT_EQ(grid->headerItem()->text(4), "Name");
    EXPECT_EQ(grid->headerItem()->text(5), "Phone Number");
    EXPECT_EQ(grid->header()->sectionSize(1), 140);
    EXPECT_EQ(grid->header()->sectionSize(3), 70);
    // Row 0 shows entries 1 and 2 from slots 1, 0, 3 and 2; row 49 shows entries 99 and 100 from
    // slots 197, 196, 199 and 198.
    for (int r = 0; r < 50; ++r) {
        auto slot = [](int s) { return QString("s%1").arg(s); };
        EXPECT_EQ(Cell(r, 0), QString::number(2 * r + 1));
        EXPECT_EQ(Cell(r, 1), slot(4 * r + 1));
        EXPECT_EQ(Cell(r, 2), slot(4 * r));
        EXPECT_EQ(Cell(r, 3), QString::number(2 * r + 2));
        EXPECT_EQ(Cell(r, 4), slot(4 * r + 3));
        ASSERT_EQ(Cell(r, 5), slot(4 * r + 2)) << r;
    }
}

TEST_F(PhoneBookDlgTest, DoubleClickEditsNameAndNumberCellsInPlaceButNotTheNumberColumns) {
    struct Case {
        int row, column;
        bool edits;
    } cases[] = {
        {0, 1, true}, {0, 2, true}, {3, 4, true}, {2, 5, true}, {0, 0, false}, {1, 3, false},
    };
    for (const Case& c : cases) {
        // A new dialog for each case, so an edit left open by the case before cannot be taken for
        // this one's.
        Open(NamedSlots());
        const QString before = Cell(c.row, c.column);
        DoubleClick(c.row, c.column);
        EXPECT_EQ(edit->isVisible(), c.edits) << c.row << "," << c.column;
        if (!c.edits)
            continue;
        EXPECT_EQ(edit->text(), before);
        EXPECT_EQ(dlg->focusWidget(), edit);
        // Over its cell: the edit's centre lies in the cell.
        const QPoint centre = grid->viewport()->mapFrom(dlg.get(), edit->geometry().center());
        EXPECT_EQ(grid->itemAt(centre), grid->topLevelItem(c.row));
        EXPECT_EQ(grid->header()->logicalIndexAt(centre.x()), c.column);

        QTest::keyClicks(edit, "X");
        EXPECT_EQ(Cell(c.row, c.column), before + "X"); // every change reaches the cell
        // Clearing counts as a change too: the empty text must replace the cell's text.
        edit->clear();
        EXPECT_EQ(Cell(c.row, c.column), "");
    }
}

TEST_F(PhoneBookDlgTest, SaveBackStoresEveryCellIntoItsSlot) {
    Open(SettingsArea{});
    // The texts name row and column, not the slot, so the checks below prove the mapping: slot 0
    // gets "c0.2" because the number in column 2 is stored ahead of the name in column 1.
    for (int r = 0; r < 50; ++r)
        for (int column : {1, 2, 4, 5})
            SetCell(r, column, QString("c%1.%2").arg(r).arg(column));
    // Row 7, column 1 is slot 4 * 7 + 1 = 29.
    SetCell(7, 1, "sixteen chars 16");
    Click(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_TRUE(prompt.Messages().empty());
    const SettingsArea& image = dlg->Image();
    EXPECT_EQ(SlotText(image, 0), "c0.2");
    EXPECT_EQ(SlotText(image, 1), "c0.1");
    EXPECT_EQ(SlotText(image, 2), "c0.5");
    EXPECT_EQ(SlotText(image, 3), "c0.4");
    EXPECT_EQ(SlotText(image, 199), "c49.4");
    // 16 characters fill the slot without a terminating zero.
    EXPECT_EQ(SlotText(image, 29), "sixteen chars 16");
    // Slot 29 ends at byte 512 + 464 + 15 = 991. Slot 30 begins right behind it and must still
    // hold its own text.
    EXPECT_EQ(image[512 + 16 * 29 + 15], '6');
    EXPECT_EQ(SlotText(image, 30), "c7.5");
}

TEST_F(PhoneBookDlgTest, ATooLongCellStopsSaveBackThereAndKeepsTheDialogOpen) {
    const SettingsArea original = NamedSlots();
    Open(original);
    for (int r = 0; r < 50; ++r)
        for (int column : {1, 2, 4, 5})
            SetCell(r, column, "new");
    SetCell(1, 4, "seventeen chars17"); // slot 7, stored third of row 1
    Click(IDOK);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"Parameter is not the right length!"});
    const SettingsArea& image = dlg->Image();
    // Within row 1, column 4 (slot 7) is stored before column 5 (slot 6). The refusal of slot 7
    // therefore leaves slot 6 as it was, though its number is lower. What was stored before the
    // refusal stays in the image.
    for (int slot : {0, 1, 2, 3, 4, 5})
        EXPECT_EQ(SlotText(image, slot), "new") << slot; // stored before the refused one
    for (int slot : {6, 7, 8, 199})
        EXPECT_EQ(SlotText(image, slot), SlotText(original, slot)) << slot; // not reached

    // The same dialog is corrected and saved again, and this time the run gets to the last slot.
    SetCell(1, 4, "sixteen chars 16");
    Click(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_EQ(SlotText(dlg->Image(), 7), "sixteen chars 16");
    EXPECT_EQ(SlotText(dlg->Image(), 199), "new");
}

TEST_F(PhoneBookDlgTest, UntouchedCellsKeepTheirBytesAndAnEditedOneMustFitTheCodePage) {
    // Bytes that Windows-1252 has no character for, and a slot of 16 such bytes.
    SettingsArea original = NamedSlots();
    ScriptedPrompt quiet;
    // Slots 13 and 12 are the name and the number of entry 7, in row 3: 4 * 3 + 1 and 4 * 3.
    StoreSlot(original, 13, "Off\x81\x8D\x8F\x90\x9D", quiet);
    StoreSlot(original, 12, std::string(16, '\x81'), quiet);
    Open(original);
    Click(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_TRUE(prompt.Messages().empty());
    // A cell nobody changed must come back as its original bytes, not as a conversion of the text
    // shown.
    EXPECT_EQ(dlg->Image(), original);

    Open(original);
    SetCell(3, 1, QString::fromUtf8("\xE4\xB8\xAD")); // entry 7's name: no Windows-1252 character
    SetCell(0, 1, QString::fromUtf8("caf\xC3\xA9"));  // entry 1's name: one it has
    Click(IDOK);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"Name of entry 7 holds characters that the phone's code "
                                       "page WINDOWS-1252 cannot store."});
    // Row 0 was stored before the stop in row 3: the two UTF-8 bytes C3 A9 became the single byte
    // E9, while slot 13 keeps its old bytes.
    EXPECT_EQ(SlotText(dlg->Image(), 1), "caf\xE9");
    EXPECT_EQ(SlotText(dlg->Image(), 13), SlotText(original, 13));
}

// The text of a cell as drawn: the share of its pixels that differ from the colour of its
// background (its most common colour).
double InkOf(const QImage& cell) {
    // Counting by colour lets one measure serve both a plain and a highlighted cell. With 90 of
    // 100 pixels in the most common colour the result is 0.1; a cell of a single colour, as when
    // text is drawn in the colour behind it, gives 0.
    std::map<QRgb, int> counts;
    for (int y = 0; y < cell.height(); ++y)
        for (int x = 0; x < cell.width(); ++x)
            ++counts[cell.pixel(x, y)];
    int background = 0;
    for (const auto& [color, count] : counts)
        background = std::max(background, count);
    return 1.0 - double(background) / (cell.width() * cell.height());
}

TEST_F(PhoneBookDlgTest, TheSelectedRowStaysReadable) {
    Open(NamedSlots());
    QTreeWidgetItem* row = grid->topLevelItem(2);
    // Trimmed by 2 pixels on each side to keep the cell's edges out of the count. The rectangle is
    // in viewport coordinates, as the grab on the viewport needs.
    const QRect cell = grid->visualRect(grid->model()->index(2, 1)).adjusted(2, 2, -2, -2);
    const double unselected = InkOf(grid->viewport()->grab(cell).toImage());
    // Without ink to start from, the comparison with half of it below would prove nothing.
    ASSERT_GT(unselected, 0.02);
    grid->setCurrentItem(row);
    row->setSelected(true);
    grid->setFocus();
    const QImage selected = grid->viewport()->grab(cell).toImage();
    EXPECT_GT(InkOf(selected), unselected / 2) << "the name of the selected row is drawn";
    // The background is the highlight, not the plain base.
    EXPECT_EQ(selected.pixelColor(1, 1),
              grid->palette().color(QPalette::Active, QPalette::Highlight));

    DoubleClick(2, 1); // while edited, the edit over the cell shows its text
    ASSERT_TRUE(edit->isVisible());
    EXPECT_EQ(edit->text(), Cell(2, 1));
    // The edit is grabbed by itself, less 3 pixels at each edge so that its frame does not count
    // as text.
    EXPECT_GT(InkOf(edit->grab(edit->rect().adjusted(3, 3, -3, -3)).toImage()), 0.02);
}

TEST_F(PhoneBookDlgTest, ClearAllEmptiesTheCellsAndSaveBackZeroesThePhoneBookOnly) {
    const SettingsArea original = NamedSlots();
    Open(original);
    Click(IDC_CLEAR_ALL);
    EXPECT_EQ(Cell(10, 1), "");
    EXPECT_EQ(Cell(49, 5), "");
    EXPECT_EQ(Cell(10, 0), "21");      // the entry numbers stay
    EXPECT_EQ(dlg->Image(), original); // only Save/Back stores
    Click(IDOK);
    ASSERT_EQ(dlg->result(), IDOK);
    const SettingsArea& image = dlg->Image();
    // 200 slots of 16 bytes are 3200 bytes, from 512 to 3711. These must be zero, and each byte
    // outside them must equal the original.
    for (size_t i = 0; i < image.size(); ++i)
        ASSERT_EQ(image[i], i >= 512 && i < 3712 ? 0 : original[i]) << i;
}
