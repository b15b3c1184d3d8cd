/*
 * Checks the percentage text as a plain function, then the progress window as its callers drive
 * it: Open, the step, range and status, StepIt for each piece of work, and Close. While the window
 * is open its owner is disabled, and closing or destroying it restores the state the owner had.
 * The owner is the parent given to the constructor or, without one, the application's main window.
 * StepIt moves the count and the bar, and also lets pending events run.
 */
#include "app/ProgressDlg.h"

#include "gui/Dialog.h"
#include "platform/Prompt.h"
#include "res/ProgressDialogResource.h"

#include <QProgressBar>
#include <QTimer>
#include <gtest/gtest.h>

using namespace progress_ids;

// The expected texts follow (position + step - low) * 100 / (high - low), cut to a whole number.
// Thus 0+300 in 0..200 makes 150 and reads "50%", and 100+100 in 0..100 makes 200 and reads "0%".
TEST(ProgressPercentTest, IsTakenModulo100ExceptAtExactly100) {
    struct Case {
        int position, step, low, high;
        const char* text;
    } cases[] = {
        {0, 128, 0, 256, "50%"},
        {128, 128, 0, 256, "100%"},
        {0, 300, 0, 200, "50%"},
        {100, 100, 0, 100, "0%"},
        {0, 1, 0, 3, "33%"},
        {1000, 10, 1000, 1100, "10%"},
        {0, 30000000, 0, 30000000, "100%"}, // beyond 32 bits once multiplied by 100
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProgressPercentText(c.position, c.step, c.low, c.high), c.text)
            << c.position << "+" << c.step << " in " << c.low << ".." << c.high;
}

namespace {

class ProgressDlgTest : public testing::Test {
protected:
    // Usable only while the window is open, since Window() is null after Close.
    QString Percent() const { return progress.Window()->GetDlgItemText(IDC_PROGRESS_PERCENT); }
    ScriptedPrompt prompt;
    QWidget owner;
    // Declared last, so it is destroyed before the prompt and the owner it was given.
    CProgressDlg progress{prompt, &owner};
};

} // namespace

TEST_F(ProgressDlgTest, StepsShowTheirPercentageAndTheBarStopsAtTheEnd) {
    ASSERT_TRUE(progress.Open());
    CDialog* window = progress.Window();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Wait...");
    // The opening text has spaces around the number; after the first step the label has the form
    // "50%".
    EXPECT_EQ(Percent(), " 0 %");
    progress.SetStep(128);
    progress.SetRange(0, 256);
    progress.SetStatus("Loading data 0");
    EXPECT_EQ(window->GetDlgItemText(IDC_PROGRESS_STATUS), "Loading data 0");
    auto* bar = window->Item<QProgressBar>(IDC_PROGRESS_BAR);
    EXPECT_EQ(bar->value(), 0);

    progress.StepIt();
    EXPECT_EQ(Percent(), "50%");
    EXPECT_EQ(bar->value(), 128);
    progress.StepIt();
    EXPECT_EQ(Percent(), "100%");
    progress.StepIt(); // past the end: the bar stays, the count goes on to 150%
    EXPECT_EQ(bar->value(), 256);
    EXPECT_EQ(Percent(), "50%");
    progress.Close();
    EXPECT_EQ(progress.Window(), nullptr);
}

TEST_F(ProgressDlgTest, OwnerIsDisabledWhileOpenAndEnabledAgainAfter) {
    progress.Open();
    EXPECT_FALSE(owner.isEnabled());
    EXPECT_TRUE(progress.Window()->isEnabled()); // the progress window itself is usable
    progress.Close();
    EXPECT_TRUE(owner.isEnabled());
}

TEST_F(ProgressDlgTest, AnOwnerDisabledBeforeStaysDisabled) {
    // Close must not simply enable the owner, or a window that was disabled for another reason
    // would become usable.
    owner.setEnabled(false);
    progress.Open();
    progress.Close();
    EXPECT_FALSE(owner.isEnabled());
}

TEST_F(ProgressDlgTest, WithoutParentTheMainWindowIsTheOwner) {
    QWidget mainWindow;
    SetAppMainWindow(&mainWindow);
    {
        CProgressDlg orphan(prompt);
        orphan.Open();
        EXPECT_FALSE(mainWindow.isEnabled());
    } // destroyed while open
    EXPECT_TRUE(mainWindow.isEnabled());
    // The main window is set for the whole process, so it is cleared before the local widget goes
    // out of scope.
    SetAppMainWindow(nullptr);
}

TEST_F(ProgressDlgTest, StepItLetsPendingEventsRun) {
    progress.Open();
    progress.SetRange(0, 10);
    bool ran = false;
    // A zero timer fires only when events are processed. Nothing else here runs an event loop, so
    // ran can become true only inside StepIt.
    QTimer::singleShot(0, [&] { ran = true; });
    progress.StepIt();
    EXPECT_TRUE(ran);
}
