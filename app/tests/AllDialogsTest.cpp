// The program's dialog registry: every window once, each made by its factory from its own
// template, and every dialog class agreeing with its template about the controls it uses.
#include "app/AllDialogs.h"
#include "settings/SettingsImage.h"

#include "gui/Dialog.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Every control that the dialog asks for while it opens, checks its entries and closes.
std::vector<ControlMismatch> MismatchesOfARun(const RegisteredDialog& registered, bool ok) {
    std::vector<ControlMismatch> mismatches;
    ControlMismatchHandler previous = SetControlMismatchHandler(
        [&](const ControlMismatch& mismatch) { mismatches.push_back(mismatch); });
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CSettingsImage image;
    std::unique_ptr<CDialog> dialog = registered.make({profile, prompt, nullptr, image});
    dialog->Create();
    // As OK (or Enter) and Cancel (or Escape) end it.
    QDialog& window = *dialog;
    if (ok)
        window.accept();
    else
        window.reject();
    SetControlMismatchHandler(previous);
    return mismatches;
}

} // namespace

TEST(AllDialogsTest, EveryWindowOnceEachMadeFromItsTemplate) {
    std::vector<int> numbers;
    std::set<std::string> names;
    MemoryProfile profile;
    ScriptedPrompt prompt;
    CSettingsImage image;
    for (const RegisteredDialog& registered : AllDialogs().Dialogs()) {
        numbers.push_back(registered.Id());
        EXPECT_TRUE(names.insert(registered.name).second) << registered.name;
        std::unique_ptr<CDialog> dialog = registered.make({profile, prompt, nullptr, image});
        ASSERT_NE(dialog, nullptr) << registered.Id();
        EXPECT_EQ(&dialog->Template(), registered.dialogTemplate) << registered.Id();
    }
    EXPECT_EQ(numbers, (std::vector<int>{102, 103, 130, 131, 135, 136, 137, 145, 146, 147, 148, 149,
                                         150, 151, 154, 155, 156}));
    EXPECT_EQ(AllDialogs().NumberList(), "102, 103, 130, 131, 135 to 137, 145 to 151, 154 to 156");
}

TEST(AllDialogsTest, NoTwoControlsOfATemplateShareANumber) {
    for (const RegisteredDialog& registered : AllDialogs().Dialogs()) {
        std::set<int> ids;
        for (const ControlTemplate& control : registered.dialogTemplate->controls) {
            if (control.id != IDC_STATIC) {
                EXPECT_TRUE(ids.insert(control.id).second)
                    << "dialog " << registered.Id() << ", control " << control.id;
            }
        }
    }
}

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
