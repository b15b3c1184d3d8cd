// The program's dialog registry: every window once, each made by its factory from its own
// template, and every dialog class agreeing with its template about the controls it uses.
#include "app/AllDialogs.h"
#include "settings/SettingsImage.h"

#include "gui/ControlFactory.h"
#include "gui/Dialog.h"
#include "gui/GroupBox.h"
#include "platform/Profile.h"
#include "res/UiLanguage.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Every control that the dialog asks for while it opens, checks its entries and closes.
std::vector<ControlMismatch> MismatchesOfARun(const RegisteredDialog& registered, bool ok) {
    std::vector<ControlMismatch> mismatches;
    // The handler writes into the local mismatches, so the previous one has to be back before the
    // function returns. It goes in before the dialog is made, so that what the constructor asks
    // for is recorded too.
    ControlMismatchHandler previous = SetControlMismatchHandler(
        [&](const ControlMismatch& mismatch) { mismatches.push_back(mismatch); });
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CSettingsImage image;
    // Declared after profile, prompt and image and so destroyed before them: a dialog may keep
    // references to them, as CToolDlg does to its profile.
    std::unique_ptr<CDialog> dialog = registered.make({profile, prompt, nullptr, image});
    dialog->Create();
    // As OK (or Enter) and Cancel (or Escape) end it.
    QDialog& window = *dialog;
    if (ok)
        window.accept();
    else
        window.reject();
    // The dialog is still alive here. Its destructor runs on return, so a control it asked for
    // then would go to the previous handler and not into the list.
    SetControlMismatchHandler(previous);
    return mismatches;
}

} // namespace

// The dialogs are made but not opened: this test compares the registry's numbers, names and
// templates, and the controls are left to the tests below.
TEST(AllDialogsTest, EveryWindowOnceEachMadeFromItsTemplate) {
    std::vector<int> numbers;
    std::set<std::string> names;
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CSettingsImage image;
    for (const RegisteredDialog& registered : AllDialogs().Dialogs()) {
        numbers.push_back(registered.Id());
        // insert() gives false in second when the name is already in the set, which is how a
        // duplicate shows.
        EXPECT_TRUE(names.insert(registered.name).second) << registered.name;
        std::unique_ptr<CDialog> dialog = registered.make({profile, prompt, nullptr, image});
        ASSERT_NE(dialog, nullptr) << registered.Id();
        // Compares addresses, so a dialog built from an equal copy of the registered template
        // would fail too.
        EXPECT_EQ(&dialog->Template(), registered.dialogTemplate) << registered.Id();
    }
    // A vector and not a set, so that the registry's order and a number registered twice count as
    // well. A new window needs its number here and in the text below, where two neighbours are
    // written out (130, 131) and a longer run is shortened (135, 136, 137 become "135 to 137").
    EXPECT_EQ(numbers, (std::vector<int>{102, 103, 130, 131, 135, 136, 137, 145, 146, 147, 148, 149,
                                         150, 151, 154, 155, 156}));
    EXPECT_EQ(AllDialogs().NumberList(), "102, 103, 130, 131, 135 to 137, 145 to 151, 154 to 156");
}

// Reads the templates alone and makes no window. Dialog code finds a control by its number, so a
// number used twice would leave it unclear which control is meant.
TEST(AllDialogsTest, NoTwoControlsOfATemplateShareANumber) {
    for (const RegisteredDialog& registered : AllDialogs().Dialogs()) {
        std::set<int> ids;
        for (const ControlTemplate& control : registered.dialogTemplate->controls) {
            // IDC_STATIC is the shared number of controls that no code looks up, so it may repeat
            // within a template.
            if (control.id != IDC_STATIC) {
                EXPECT_TRUE(ids.insert(control.id).second)
                    << "dialog " << registered.Id() << ", control " << control.id;
            }
        }
    }
}

// Both ways out are run, since a dialog may read its controls on OK and skip that on Cancel. A
// mismatch without a wanted class means that the template has no such control; with one, the
// control is there but of another class.
TEST(AllDialogsTest, EveryDialogFindsTheControlsItAsksForInItsTemplate) {
    for (const RegisteredDialog& registered : AllDialogs().Dialogs()) {
        for (bool ok : {true, false}) {
            for (const ControlMismatch& mismatch : MismatchesOfARun(registered, ok))
                ADD_FAILURE() << "dialog " << registered.Id() << (ok ? " (OK)" : " (Cancel)")
                              << " asks for control " << mismatch.controlId
                              << (mismatch.wantedClass ? " as " : " it lacks")
                              << (mismatch.wantedClass ? mismatch.wantedClass : "");
        }
    }
}

// What a new user sees of every window, in both languages: controls inside their group's
// frame (below the line its title sits on), labels whose text fits, check boxes whose box
// is whole, edits that do not overlap, and a margin to the window's lower and right edges.
TEST(AllDialogsTest, EveryWindowLaysItsControlsOutWhole) {
    MemoryProfile profile;
    for (const UiLanguage language : {UiLanguage::English, UiLanguage::Chinese}) {
        // Installed before the dialogs are made, so that their texts are laid out in this
        // language.
        InstallUiLanguage(language, profile);
        for (const RegisteredDialog& registered : AllDialogs().Dialogs()) {
            SCOPED_TRACE(std::to_string(registered.Id()) +
                         (language == UiLanguage::Chinese ? " zh_CN" : " en"));
            ScriptedPrompt prompt;
            CSettingsImage image;
            std::unique_ptr<CDialog> dialog = registered.make({profile, prompt, nullptr, image});
            dialog->Create();
            std::vector<QWidget*> shown;
            // isHidden() asks for the control's own state, while isVisible() would also depend on
            // the window being on screen.
            for (QWidget* control : dialog->Controls())
                if (!control->isHidden())
                    shown.push_back(control);
            for (QWidget* control : shown) {
                const QRect rect = control->geometry();
                const std::string what =
                    control->objectName().toStdString() + " " + control->metaObject()->className();
                // bottom() is the last row inside the control, not the one after it. In a window
                // 300 high the control may end at row 295, which leaves rows 296 to 299 free; at
                // the right edge two columns stay free in the same way.
                EXPECT_LT(rect.bottom(), dialog->height() - 4) << what;
                EXPECT_LT(rect.right(), dialog->width() - 2) << what;
                if (auto* group = dynamic_cast<CGroupBox*>(control)) {
                    // The title line is an offset within the box; adding the box's top gives a row
                    // that compares with the other controls' geometry. With a top of 20 and an
                    // offset of 6, a control starting at row 26 fails and one at 27 passes.
                    const int line = rect.top() + group->TitleLine();
                    for (QWidget* inside : shown) {
                        // A control belongs to the box when its centre lies in it, so one that
                        // sticks out over the frame is still checked. Boxes within boxes are left
                        // out.
                        if (inside == control || dynamic_cast<CGroupBox*>(inside) ||
                            !rect.contains(inside->geometry().center()))
                            continue;
                        EXPECT_GT(inside->geometry().top(), line)
                            << inside->objectName().toStdString() << " in "
                            << group->title().toStdString();
                    }
                }
                if (auto* label = qobject_cast<QLabel*>(control)) {
                    const QFontMetrics metrics = label->fontMetrics();
                    // A label less than two text lines high cannot wrap, so its whole text must
                    // fit the width. With a font height of 16 this holds for labels up to 31 high;
                    // taller ones are checked for height alone.
                    if (rect.height() < 2 * metrics.height()) {
                        EXPECT_LE(metrics.horizontalAdvance(label->text()), rect.width())
                            << label->text().toStdString();
                    }
                    EXPECT_GE(rect.height(), metrics.height()) << label->text().toStdString();
                }
                if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
                    EXPECT_GE(rect.height(),
                              ButtonIndicatorHeight(static_cast<QAbstractButton*>(control)))
                        << what;
                }
                // What follows is for edits alone. A check meant for other controls has to stand
                // above this line, or the continue skips it.
                if (!qobject_cast<QLineEdit*>(control))
                    continue;
                // Both edits of a pair come round as control, so one overlap is reported twice.
                for (QWidget* other : shown) {
                    if (other != control && qobject_cast<QLineEdit*>(other)) {
                        EXPECT_FALSE(rect.intersects(other->geometry()))
                            << what << " and " << other->objectName().toStdString();
                    }
                }
            }
        }
    }
    // The language outlives the test, so English is put back for tests that run later in the same
    // process. The loops above use EXPECT and no ASSERT, so a failed check still gets here.
    InstallUiLanguage(UiLanguage::English, profile);
}

namespace {

// The rows of image inside rect that hold dark pixels (text): first and last, or -1, -1.
std::pair<int, int> InkRows(const QImage& image, const QRect& rect) {
    // Stays -1 when no row has a dark pixel; callers must check for that before they compare rows.
    int first = -1, last = -1;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                // The first inked row is kept while last moves on with each further one, so gaps
                // do not matter: ink on rows 12 and 14 to 20 gives 12 and 20. The break ends the
                // row, since one dark pixel is enough.
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
    return {first, last};
}

// Label and edit beside each other on one row of the template, the label first.
bool LabelsAnEditBesideIt(const ControlTemplate& label, const ControlTemplate& field) {
    // Touching is allowed sideways but does not count as sharing a row. A label at x 7, 40 wide,
    // may have its edit at x 47; a label at y 10, 8 high, and an edit at y 18 are on different
    // rows.
    return label.kind == ControlKind::Label && field.kind == ControlKind::Edit &&
           label.x + label.cx <= field.x && label.y < field.y + field.cy &&
           field.y < label.y + label.cy;
}

} // namespace

// A field's label reads on one line with the field's text: the same text in both is drawn
// on the same pixel rows.
TEST(AllDialogsTest, EveryLabelSitsLevelWithTheTextOfItsField) {
    MemoryProfile profile;
    for (const RegisteredDialog& registered : AllDialogs().Dialogs()) {
        const auto controls = registered.dialogTemplate->controls;
        std::vector<std::size_t> pairs;
        // Neighbours in the template's order are paired, so a label must come directly before its
        // edit. Writing i + 1 < size() also copes with an empty template, where size() - 1 would
        // wrap around.
        for (std::size_t i = 0; i + 1 < controls.size(); ++i)
            if (LabelsAnEditBesideIt(controls[i], controls[i + 1]))
                pairs.push_back(i);
        if (pairs.empty())
            continue;
        ScriptedPrompt prompt;
        CSettingsImage image;
        std::unique_ptr<CDialog> dialog = registered.make({profile, prompt, nullptr, image});
        dialog->Create();
        for (std::size_t i : pairs) {
            // Relies on Controls() having the template's order, so that index i means the same
            // control in both.
            auto* label = qobject_cast<QLabel*>(dialog->Controls()[i]);
            auto* edit = qobject_cast<QLineEdit*>(dialog->Controls()[i + 1]);
            ASSERT_TRUE(label && edit) << registered.Id() << " control " << i;
            // H reaches the top of the line and g goes below the baseline, so both ends of the
            // inked rows are tested.
            label->setText(QStringLiteral("Hg"));
            edit->setText(QStringLiteral("Hg"));
            // A password edit would draw its mask characters in place of the letters.
            edit->setEchoMode(QLineEdit::Normal);
            edit->setReadOnly(true); // no caret
            // Disabled text is drawn paler and might not count as dark in InkRows().
            label->setEnabled(true);
            edit->setEnabled(true);
        }
        // Taken once, after all texts are set. The controls' geometry is used as pixel positions
        // in this picture.
        const QImage shot = dialog->grab().toImage();
        for (std::size_t i : pairs) {
            QWidget* label = dialog->Controls()[i];
            QWidget* edit = dialog->Controls()[i + 1];
            // Inside the edit's frame, where its text starts (a password's reveal button
            // sits at its other end).
            QRect inside = edit->geometry().adjusted(3, 3, -3, -3);
            // The cut of 3 on each side keeps the frame from counting as ink; the width ends 8
            // pixels after the text.
            inside.setWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("Hg")) + 8);
            const std::pair<int, int> labelRows = InkRows(shot, label->geometry());
            const std::pair<int, int> editRows = InkRows(shot, inside);
            // Without ink on either side, -1 would equal -1 and the comparison below would pass
            // with nothing measured.
            ASSERT_GE(labelRows.first, 0) << registered.Id() << " control " << i;
            ASSERT_GE(editRows.first, 0) << registered.Id() << " control " << i;
            // One pixel of difference is accepted at the top and, below, at the bottom.
            EXPECT_NEAR(labelRows.first, editRows.first, 1)
                << "dialog " << registered.Id() << ", label of control " << controls[i + 1].id;
            EXPECT_NEAR(labelRows.second, editRows.second, 1)
                << "dialog " << registered.Id() << ", label of control " << controls[i + 1].id;
        }
    }
}
