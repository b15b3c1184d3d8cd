/*
 * Checks the registry that maps dialog numbers to the functions that make the dialogs. Entries
 * pair a template, which supplies the number, with a factory and a name; the tests add some and
 * then look at the order, the lookup, the printed list of numbers and the dialog a factory makes.
 * The last test checks that a number used twice ends the program.
 */
#include "gui/DialogRegistry.h"
#include "settings/SettingsImage.h"

#include "gui/tests/TestDialog.h"
#include "platform/Profile.h"

#include <gtest/gtest.h>

namespace {

// Templates that only lend their numbers.
constexpr ControlTemplate kNoControls[] = {{IDOK, ControlKind::DefPushButton, "OK", 4, 4, 40, 14}};
const DialogTemplate kTemplate901 = {901, "C901", "", 50, 20, "MS Sans Serif", 8, kNoControls};
const DialogTemplate kTemplate902 = {902, "C902", "", 50, 20, "MS Sans Serif", 8, kNoControls};
const DialogTemplate kTemplate905 = {905, "C905", "", 50, 20, "MS Sans Serif", 8, kNoControls};
const DialogTemplate kTemplate906 = {906, "C906", "", 50, 20, "MS Sans Serif", 8, kNoControls};

// A dialog class constructed as the registry's MakeDialog expects.
class CContextDlg : public CDialog {
public:
    CContextDlg(IProfile& profile, IPrompt& prompt, QWidget* parent)
        : CDialog(kTemplate905, prompt, parent), m_profile(profile) {}
    // Kept public so that a test can compare its address with that of the profile in the context.
    IProfile& m_profile;
};

// Passes on nothing but the prompt, so the template of the entry has no influence on the dialog
// made. That is enough for tests that never call the factory.
std::unique_ptr<CDialog> MakeTestDialog(const DialogContext& context) {
    return std::make_unique<CTestDlg>(context.prompt);
}

std::vector<int> Numbers(const CDialogRegistry& registry) {
    std::vector<int> numbers;
    for (const RegisteredDialog& dialog : registry.Dialogs())
        numbers.push_back(dialog.Id());
    return numbers;
}

} // namespace

TEST(DialogRegistryTest, KeepsTheDialogsInNumberOrderAndFindsThemByNumber) {
    CDialogRegistry registry;
    EXPECT_EQ(registry.Find(900), nullptr);
    EXPECT_EQ(registry.NumberList(), "");
    // Added out of order on purpose, so that the sorted result cannot come from the order of the
    // calls.
    registry.Add({&kTemplate905, MakeDialog<CContextDlg>, "five"});
    registry.Add({&kTestTemplate, MakeTestDialog, "test"});
    registry.Add({&kTemplate902, MakeTestDialog, "two"});
    registry.Add({&kTemplate901, MakeTestDialog, "one"});
    EXPECT_EQ(Numbers(registry), (std::vector<int>{900, 901, 902, 905}));
    ASSERT_NE(registry.Find(902), nullptr);
    EXPECT_STREQ(registry.Find(902)->name, "two");
    EXPECT_EQ(registry.Find(903), nullptr);
    EXPECT_EQ(registry.Find(0), nullptr);
    EXPECT_EQ(registry.NumberList(), "900 to 902, 905");
    registry.Add({&kTemplate906, MakeTestDialog, "six"});
    // Three numbers in a row are joined to "900 to 902", but two in a row, 905 and 906, are listed
    // singly.
    EXPECT_EQ(registry.NumberList(), "900 to 902, 905, 906");
}

TEST(DialogRegistryTest, FactoriesBuildTheirDialogsOverTheContext) {
    CDialogRegistry registry;
    registry.Add({&kTemplate905, MakeDialog<CContextDlg>, "five"});
    MemoryProfile profile;
    ScriptedPrompt prompt;
    // Declared before the dialog, so the dialog is destroyed first and removes itself from its
    // parent, which then does not delete it a second time.
    QWidget parent;
    CSettingsImage image;
    std::unique_ptr<CDialog> dialog = registry.Find(905)->make({profile, prompt, &parent, image});
    ASSERT_NE(dialog, nullptr);
    // Addresses are compared, here and below, to prove that the very objects were passed on and
    // not copies.
    EXPECT_EQ(&dialog->Template(), &kTemplate905);
    EXPECT_EQ(dialog->parentWidget(), &parent);
    EXPECT_EQ(&dialog->Prompt(), &prompt);
    EXPECT_EQ(&static_cast<CContextDlg&>(*dialog).m_profile, &profile);
    EXPECT_FALSE(dialog->isVisible()); // made, not opened
}

TEST(DialogRegistryDeathTest, TwoDialogsWithOneNumberEndTheProgram) {
    // In this style the child process runs the test from its start, so the first Add is carried
    // out there too before the second one ends it.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    CDialogRegistry registry;
    registry.Add({&kTemplate901, MakeTestDialog, "one"});
    EXPECT_DEATH(registry.Add({&kTemplate901, MakeTestDialog, "another one"}),
                 "dialogs \"one\" and \"another one\" share the number 901");
}
