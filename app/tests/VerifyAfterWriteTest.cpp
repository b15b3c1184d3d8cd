// The main window's "Verify after write" check box: kept in the profile, off unless the user
// turns it on, and when on, Load Sdram reads back what it wrote.
#include "app/ToolDlg.h"
#include "gui/IpAddressCtrl.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "res/ToolDialogResource.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/RunProgram.h"

#include <QCheckBox>
#include <QPushButton>
#include <fstream>
#include <gtest/gtest.h>

using namespace tool_ids;

namespace {

// The window reads the profile when Open creates it, so a test sets Verify/AfterWrite before that
// call.
struct VerifyAfterWriteTest : ::testing::Test {
    void Open() {
        window = std::make_unique<CToolDlg>(profile, prompt);
        window->Create();
        window->SetPhoneAddress(0x7F000002);
    }
    QCheckBox* Box() { return window->Item<QCheckBox>(IDC_VERIFY_AFTER_WRITE); }
    // Writes the port after the window exists, so it must be looked up at the click. The file name
    // is queued first because the command asks for it during the click.
    void LoadSdram(const PhoneSim& sim) {
        profile.WriteProfileInt("Peer", "LoaderPort", sim.Port());
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the command reads it.
        std::ofstream(scratch / "sdram.dat", std::ios::binary) << "sdram image";
        prompt.QueueFile(scratch / "sdram.dat");
        window->Item<QPushButton>(IDC_LOAD_SDRAM)->click();
    }

    MemoryProfile profile;
    ScriptedPrompt prompt;
    std::unique_ptr<CToolDlg> window;
    ScratchDir scratch;
};

} // namespace

TEST_F(VerifyAfterWriteTest, IsOffAtFirstAndTheWindowWritesWithoutReadingBack) {
    // The simulator spoils byte 4, yet no message is expected: this shows that nothing was read
    // back.
    PhoneSim sim({"--busy-ms", "0", "--corrupt-sdram", "4"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    Open();
    EXPECT_FALSE(Box()->isChecked());
    LoadSdram(sim);
    EXPECT_TRUE(prompt.Messages().empty()) << prompt.MessageTexts()[0];
    EXPECT_EQ(profile.GetProfileInt("Verify", "AfterWrite", -1), 0);
}

TEST_F(VerifyAfterWriteTest, WhenOnLoadSdramReadsBackAndShowsTheFirstDifference) {
    PhoneSim sim({"--busy-ms", "0", "--corrupt-sdram", "4"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    profile.WriteProfileInt("Verify", "AfterWrite", 1);
    Open();
    EXPECT_TRUE(Box()->isChecked());
    LoadSdram(sim);
    // Bytes count from 0, so byte 4 of "sdram image" is the "m", 0x6d.
    EXPECT_EQ(
        prompt.MessageTexts(),
        std::vector<std::string>{"verify failed at byte 4 of the SDRAM: wrote 0x6d, read 0x37"});

    // Unchecked, the choice is saved with the next command.
    Box()->click();
    PhoneSim clean({"--busy-ms", "0"});
    ASSERT_TRUE(clean.Ready()) << clean.Log();
    LoadSdram(clean);
    EXPECT_EQ(profile.GetProfileInt("Verify", "AfterWrite", -1), 0);
    // Still the one message from the first load.
    EXPECT_EQ(prompt.MessageTexts().size(), 1u);
}
