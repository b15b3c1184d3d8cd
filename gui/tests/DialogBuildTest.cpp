/*
 * Checks that a CDialog built from a template has the controls, places and behaviour the template
 * asks for. Most tests construct a CTestDlg over a ScriptedPrompt, compare its widgets with
 * kTestControls or operate them through clicks and keys, and then look at handlers, messages and
 * the end code. Handlers are mapped and exchange functions set on the constructed dialog, while
 * Create shows it and DoModal runs it to its end. The first two tests cover the conversion from
 * dialog units to pixels on which the expected places rest.
 */
#include "gui/tests/TestDialog.h"

#include "gui/DialogUnits.h"
#include "gui/IpAddressCtrl.h"
#include "platform/Prompt.h"
#include "platform/Trace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <cstdlib>
#include <gtest/gtest.h>

#include <optional>

// A horizontal unit is a quarter of the base width and a vertical one an eighth of the base
// height: 74 * 6 / 4 = 111, and -4 * 13 / 8 = -6.5, which becomes -7. Sizes are converted on their
// own, not as the difference of two converted edges.
TEST(DialogUnitsTest, ConvertsAsTheDialogManagerRounds) {
    // Base units 6 x 13, those of an 8 point dialog font on a 96 dpi screen.
    DialogUnits units(6, 13);
    struct Case {
        int x, y, cx, cy;
        QRect pixels;
    } cases[] = {
        {0, 0, 0, 0, QRect(0, 0, 0, 0)},
        {10, 13, 74, 19, QRect(15, 21, 111, 31)}, // 13 * 13 / 8 = 21.1, 19 * 13 / 8 = 30.9
        {511, 276, 1, 1, QRect(767, 449, 2, 2)},  // 766.5 and 448.5 round up
        {-2, -4, 2, 4, QRect(-3, -7, 3, 7)},      // halves round away from zero
    };
    for (const Case& c : cases)
        EXPECT_EQ(units.ToPixels(c.x, c.y, c.cx, c.cy), c.pixels) << c.x << "," << c.y;
}

TEST(DialogUnitsTest, FollowTheFont) {
    QFont small("DejaVu Sans", 8), large("DejaVu Sans", 16);
    DialogUnits a = DialogUnits::FromFont(small), b = DialogUnits::FromFont(large);
    EXPECT_GT(a.BaseX(), 3);
    EXPECT_EQ(a.BaseY(), QFontMetrics(small).height());
    // Twice the point size need not give exactly twice the base units, as font metrics are rounded
    // to whole pixels; more than one and a half times is enough to show that they follow the font.
    EXPECT_GT(b.BaseX(), a.BaseX() * 3 / 2);
    EXPECT_GT(b.BaseY(), a.BaseY() * 3 / 2);
}

TEST(DialogBuildTest, EveryControlHasItsKindNumberAndPlace) {
    ScriptedPrompt prompt;
    CTestDlg dlg(prompt);
    const DialogUnits& units = dlg.Units();
    EXPECT_EQ(dlg.size(), QSize(units.ToPixelsX(210), units.ToPixelsY(130)));
    EXPECT_EQ(dlg.windowTitle(), "Test");

    // Controls() holds the widgets in template order, so an index pairs a widget with its template
    // entry, even where the number is IDC_STATIC and cannot identify it. The assertion keeps the
    // indexing below within bounds.
    ASSERT_EQ(dlg.Controls().size(), std::size(kTestControls));
    for (size_t i = 0; i < std::size(kTestControls); ++i) {
        const ControlTemplate& c = kTestControls[i];
        QWidget* widget = dlg.Controls()[i];
        QRect expected = units.ToPixels(c.x, c.y, c.cx, c.cy);
        if (c.kind == ControlKind::DropDownList) {
            // Only the closed box is placed; the template's height is the open list's.
            EXPECT_EQ(widget->pos(), expected.topLeft());
            EXPECT_EQ(widget->width(), expected.width());
            EXPECT_LT(widget->height(), expected.height());
        } else if (c.kind == ControlKind::Label) {
            // A field's label is centred on the field beside it.
            EXPECT_EQ(widget->x(), expected.x()) << "control " << i;
            EXPECT_EQ(widget->size(), expected.size()) << "control " << i;
            // Relies on the test template listing a label directly before its field. One pixel is
            // allowed because the centre of an even height falls between two pixels.
            EXPECT_LE(std::abs(widget->geometry().center().y() -
                               dlg.Controls()[i + 1]->geometry().center().y()),
                      1)
                << "control " << i;
        } else if (c.kind == ControlKind::CheckBox || c.kind == ControlKind::RadioButton) {
            // A button shorter than its box grows about its middle.
            EXPECT_EQ(widget->x(), expected.x()) << "control " << i;
            EXPECT_EQ(widget->width(), expected.width()) << "control " << i;
            EXPECT_GE(widget->height(), expected.height()) << "control " << i;
            EXPECT_LE(std::abs(widget->geometry().center().y() - expected.center().y()), 1)
                << "control " << i;
        } else {
            EXPECT_EQ(widget->geometry(), expected) << "control " << i;
        }
        // IDC_STATIC is a shared number for controls that nobody looks up, so it leads to no
        // particular widget.
        if (c.id != IDC_STATIC) {
            EXPECT_EQ(dlg.GetDlgItem(c.id), widget);
        }
    }
    // Item gives null when the widget is of another class, so these lines check which class each
    // kind of control was built as.
    EXPECT_NE(dlg.Item<QLineEdit>(100), nullptr);
    EXPECT_NE(dlg.Item<QRadioButton>(111), nullptr);
    EXPECT_NE(dlg.Item<QCheckBox>(130), nullptr);
    EXPECT_NE(dlg.Item<QComboBox>(140), nullptr);
    EXPECT_NE(dlg.Item<CIpAddressCtrl>(150), nullptr);
    EXPECT_NE(dlg.Item<QSlider>(160), nullptr);
    EXPECT_NE(dlg.Item<QProgressBar>(170), nullptr);
    EXPECT_NE(dlg.Item<QListWidget>(180), nullptr);
    EXPECT_TRUE(dlg.Item<QPushButton>(IDOK)->isDefault());
    EXPECT_FALSE(dlg.GetDlgItem(190)->isEnabled());
    EXPECT_EQ(dlg.GetDlgItemText(110), "Slow");

    auto* label = qobject_cast<QLabel*>(dlg.Controls()[0]);
    ASSERT_NE(label, nullptr);
    // The buddy is the widget that gets the focus when the label's shortcut is pressed; here it
    // must be the field after the label.
    EXPECT_EQ(label->buddy(), dlg.GetDlgItem(100));
    EXPECT_TRUE(label->alignment() & Qt::AlignRight);
}

TEST(DialogBuildTest, LookupsTheTemplateDisagreesWithAreReportedAndGiveNull) {
    ScriptedPrompt prompt;
    CTestDlg dlg(prompt);
    std::vector<ControlMismatch> reports;
    // The handler writes to the local reports, so it has to be replaced before this function
    // returns. The one found here is kept for that.
    ControlMismatchHandler previous = SetControlMismatchHandler(
        [&](const ControlMismatch& mismatch) { reports.push_back(mismatch); });
    struct Case {
        const char* what;
        std::function<bool()> lookUp; // true when it gave nothing
        int controlId;
        std::optional<std::string> wantedClass; // none: the number is missing
    } cases[] = {
        {"number", [&] { return dlg.GetDlgItem(999) == nullptr; }, 999, std::nullopt},
        {"kind", [&] { return dlg.Item<QComboBox>(100) == nullptr; }, 100, "QComboBox"},
        {"button state", [&] { return !dlg.IsDlgButtonChecked(140); }, 140, "QAbstractButton"},
        {"text", [&] { return dlg.GetDlgItemText(998).isNull(); }, 998, std::nullopt},
        {"exchange",
         [&] {
             // 7 is neither checked nor unchecked, so it shows that DDX_Check left the variable
             // alone when control 150 turned out to be no button.
             int checked = 7;
             dlg.exchange = [&](CDataExchange& dx) { DDX_Check(dx, 150, checked); };
             dlg.UpdateData(true);
             return checked == 7;
         },
         150, "QAbstractButton"},
        {"message map",
         [&] {
             // Control 100 is an edit field, which has no selection to follow, so the mapping
             // itself must be reported.
             dlg.MapSelChange(100, [] {});
             return true;
         },
         100, "QComboBox, QListWidget or QTreeWidget"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that a lookup which reports twice or not at all is noticed.
        reports.clear();
        EXPECT_TRUE(c.lookUp()) << c.what;
        ASSERT_EQ(reports.size(), 1u) << c.what;
        EXPECT_EQ(reports[0].dialogId, 900) << c.what;
        EXPECT_EQ(reports[0].controlId, c.controlId) << c.what;
        // wantedClass is null when the number is missing, and a std::string must not be made from
        // a null pointer, so that case is turned into nullopt first.
        EXPECT_EQ(reports[0].wantedClass ? std::optional<std::string>(reports[0].wantedClass)
                                         : std::nullopt,
                  c.wantedClass)
            << c.what;
    }

    // Asking whether a control exists, and looking up what is there, report nothing.
    reports.clear();
    EXPECT_TRUE(dlg.HasDlgItem(100));
    EXPECT_FALSE(dlg.HasDlgItem(999));
    EXPECT_NE(dlg.Item<QLineEdit>(100), nullptr);
    EXPECT_TRUE(reports.empty());

    // The program's own handler writes a trace line.
    SetControlMismatchHandler(nullptr);
    {
        TraceCapture trace;
        // The two lookups fail in different ways, a missing number and a wrong class, and give the
        // two wordings in the order of the calls.
        dlg.GetDlgItem(999);
        dlg.Item<QSlider>(100);
        EXPECT_EQ(trace.Text(),
                  "Dialog 900 has no control 999\nControl 100 of dialog 900 is no QSlider\n");
    }
    // The handler is set for the program and not for one dialog, so later tests get back the one
    // that was there.
    SetControlMismatchHandler(previous);
}

TEST(DialogBuildTest, RadioGroupsAreExclusiveAndSeparate) {
    ScriptedPrompt prompt;
    CTestDlg dlg(prompt);
    dlg.Create();
    ASSERT_EQ(dlg.RadioGroup(110).size(), 3u);
    ASSERT_EQ(dlg.RadioGroup(120).size(), 2u);
    // A group is known by the number of its first button alone; 111 lies inside the group of 110
    // and gives an empty list.
    EXPECT_TRUE(dlg.RadioGroup(111).empty()); // not the start of a group

    // The click on 121 comes between the two in the first group. The last click, on 112, must
    // clear 111 but leave 121 checked.
    QTest::mouseClick(dlg.GetDlgItem(111), Qt::LeftButton);
    QTest::mouseClick(dlg.GetDlgItem(121), Qt::LeftButton);
    QTest::mouseClick(dlg.GetDlgItem(112), Qt::LeftButton);
    EXPECT_FALSE(dlg.IsDlgButtonChecked(111));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(112));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(121));
}

TEST(DialogBuildTest, ButtonsAndListsReachTheirHandlers) {
    ScriptedPrompt prompt;
    CTestDlg dlg(prompt);
    dlg.Item<QComboBox>(140)->addItems({"a", "b", "c"});
    int clicks = 0, selections = 0, changes = 0;
    dlg.MapClicked(130, [&] { ++clicks; });
    dlg.MapSelChange(140, [&] { ++selections; });
    dlg.MapChange(100, [&] { ++changes; });
    dlg.Create();

    QTest::mouseClick(dlg.GetDlgItem(130), Qt::LeftButton);
    EXPECT_EQ(clicks, 1);
    dlg.Item<QComboBox>(140)->setCurrentIndex(2); // the program's own change
    EXPECT_EQ(selections, 0);
    // Moves the selection from index 2 to 1 and counts, while setCurrentIndex above did not:
    // selection handlers hear the user alone.
    QTest::keyClick(dlg.GetDlgItem(140), Qt::Key_Up); // the user's
    EXPECT_EQ(selections, 1);
    EXPECT_EQ(dlg.Item<QComboBox>(140)->currentIndex(), 1);
    // Unlike a selection, a text set by the program does reach the change handler.
    dlg.SetDlgItemText(100, "12");
    EXPECT_EQ(changes, 1);
    int addressChanges = 0;
    dlg.MapChange(150, [&] { ++addressChanges; });
    // The address control is made of separate fields, and a change in one of them must arrive as a
    // change of control 150. This handler was mapped after Create, which works as well.
    dlg.Item<CIpAddressCtrl>(150)->Field(1)->setText("7");
    EXPECT_EQ(addressChanges, 1);
}

TEST(DialogBuildTest, OkChecksTheEntriesAndCancelEndsTheDialog) {
    ScriptedPrompt prompt;
    CTestDlg dlg(prompt);
    int count = 0;
    // The same exchange runs whenever OK is pressed: 10 is read as a number but fails the range 0
    // to 9, while 7 passes.
    dlg.exchange = [&](CDataExchange& dx) {
        DDX_Text(dx, 100, count);
        DDV_MinMaxInt(dx, count, 0, 9);
    };
    dlg.Create();
    dlg.SetDlgItemText(100, "10");
    // OK reads the entries first and ends the dialog only if they are accepted.
    dlg.Item<QPushButton>(IDOK)->click();
    EXPECT_TRUE(dlg.isVisible()); // refused: the dialog stays
    EXPECT_EQ(prompt.Messages().size(), 1u);

    dlg.SetDlgItemText(100, "7");
    dlg.Item<QPushButton>(IDOK)->click();
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(count, 7);

    // The dialog object can be opened again after it has ended, and then gives a new result.
    dlg.Create();
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), IDCANCEL);
}

TEST(DialogBuildTest, DoModalReturnsTheEndCode) {
    ScriptedPrompt prompt;
    CTestDlg dlg(prompt);
    // DoModal does not return until the dialog ends, so the click is queued beforehand and
    // delivered by the event loop that DoModal runs. Called directly, it would come before the
    // dialog is open.
    QMetaObject::invokeMethod(
        &dlg, [&] { dlg.Item<QPushButton>(IDCANCEL)->click(); }, Qt::QueuedConnection);
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

TEST(DialogBuildTest, OneLineLabelsGrowToTheirTextTwoLineLabelsWrap) {
    // The first three labels hold the same text in a place 12 units wide, far too narrow for it.
    // The first two are one line high and differ in alignment; the third is 30 units high and has
    // room to wrap. The last one is wide enough as it is.
    static constexpr ControlTemplate controls[] = {
        {10, ControlKind::Label, "Much too long for its place", 40, 4, 12, 8},
        {11, ControlKind::Label, "Much too long for its place", 40, 16, 12, 8, SS_RIGHT},
        {12, ControlKind::Label, "Much too long for its place", 40, 28, 12, 30},
        {13, ControlKind::Label, "Fits", 40, 60, 60, 8},
    };
    static const DialogTemplate labels = {901, "CTestDlg",      "", 200,
                                          80,  "MS Sans Serif", 8,  controls};
    ScriptedPrompt prompt;
    CDialog dlg(labels, prompt);
    const DialogUnits& units = dlg.Units();
    // The places the template gives to labels 10 and 11, before they grow.
    QRect left = units.ToPixels(40, 4, 12, 8), right = units.ToPixels(40, 16, 12, 8);
    // Measured with the dialog's own font, as the width depends on the font in use.
    int needed = QFontMetrics(dlg.font()).horizontalAdvance("Much too long for its place");

    QRect grownRight = dlg.GetDlgItem(10)->geometry();
    EXPECT_EQ(grownRight.topLeft(), left.topLeft());
    EXPECT_EQ(grownRight.width(), needed);
    QRect grownLeft = dlg.GetDlgItem(11)->geometry();
    // A right-aligned label keeps its right edge and grows to the left, so that its text still
    // ends where the template put it.
    EXPECT_EQ(grownLeft.topRight(), right.topRight());
    EXPECT_EQ(grownLeft.width(), needed);
    // A label with room for several lines keeps its place, as does one whose text fits.
    EXPECT_EQ(dlg.GetDlgItem(12)->geometry(), units.ToPixels(40, 28, 12, 30));
    EXPECT_EQ(dlg.GetDlgItem(13)->geometry(), units.ToPixels(40, 60, 60, 8));
}
