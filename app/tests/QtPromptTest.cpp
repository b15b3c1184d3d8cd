/*
 * Checks how prompt requests in the Windows style are turned into Qt's terms. The first three
 * tests are tables over plain functions for file filters, default suffixes and message box styles,
 * and open no window. The last two work through a QtPrompt and look at the state of the
 * application itself: the active modal widget and the override cursor.
 */
#include "app/QtPrompt.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

// A filter is a row of label|patterns pairs. Semicolons between patterns become spaces, a label
// without patterns in brackets gets them, and *.* becomes *, which also matches names without a
// dot. One closing bar is accepted as well as two.
TEST(QtPromptTest, FilterStringsBecomeNameFilters) {
    struct Case {
        const char* filter;
        QStringList expected;
    } cases[] = {
        {"MCS51 hex files (*.hex)|*.hex|All files (*.*)|*.*||",
         {"MCS51 hex files (*.hex)", "All files (*)"}},
        {"C sources|*.c;*.h||", {"C sources (*.c *.h)"}},
        {"Text (*.txt)|*.txt|", {"Text (*.txt)"}},
        {"", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtNameFilters(c.filter), c.expected) << c.filter;
}

TEST(QtPromptTest, DefaultExtensionsBecomeBareSuffixes) {
    for (const char* ext : {"*.dat", ".dat", "dat"})
        EXPECT_EQ(DefaultSuffix(ext), "dat") << ext;
    EXPECT_EQ(DefaultSuffix(""), "");
}

// A style without icon bits still gets an icon: Warning for MB_OK, Question for MB_YESNO.
TEST(QtPromptTest, StylesGiveButtonsAndIcons) {
    struct Case {
        unsigned style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
    } cases[] = {
        {MB_OK, QMessageBox::Ok, QMessageBox::Warning},
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, QMessageBox::Information},
        {MB_OKCANCEL | MB_ICONERROR, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Critical},
        {MB_YESNO, QMessageBox::Yes | QMessageBox::No, QMessageBox::Question},
        {MB_YESNOCANCEL | MB_ICONWARNING, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Warning},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MessageBoxButtons(c.style), c.buttons) << c.style;
        EXPECT_EQ(MessageBoxIcon(c.style), c.icon) << c.style;
    }
}

TEST(QtPromptTest, MessageBoxReturnsTheAnswerClicked) {
    QtPrompt prompt;
    for (auto [style, button, answer] : {std::tuple{MB_YESNO, QMessageBox::No, IDNO},
                                         std::tuple{MB_YESNO, QMessageBox::Yes, IDYES},
                                         std::tuple{MB_OKCANCEL, QMessageBox::Cancel, IDCANCEL},
                                         std::tuple{MB_OK, QMessageBox::Ok, IDOK}}) {
        QString shown;
        // Queued before the call because MessageBox blocks until it is answered; the timer then
        // fires inside the box's own event loop. The button is copied into b because lambdas could
        // not capture structured bindings before C++20.
        QTimer::singleShot(0, [&, b = button] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            shown = box->text();
            box->button(b)->click();
        });
        EXPECT_EQ(prompt.MessageBox("Update settings to phone now?", style), answer);
        EXPECT_EQ(shown, "Update settings to phone now?");
    }
}

TEST(QtPromptTest, BusyCursorNestsAndEnds) {
    QtPrompt prompt;
    {
        BusyCursor outer(prompt);
        {
            BusyCursor inner(prompt);
            ASSERT_NE(QApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // The end of the inner cursor must leave the outer one in force; only the last to end
        // removes it.
        EXPECT_NE(QApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
