// The main window's phone command buttons: a click saves the window's controls and runs
// the command over them, against the phone simulator.
#include "app/ToolDlg.h"
#include "app/tests/ModalDialogs.h"
#include "gui/IpAddressCtrl.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/qt/QtProfile.h"
#include "res/ToolDialogResource.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/RunProgram.h"

#include <QPushButton>
#include <QRadioButton>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

using namespace tool_ids;

namespace {

struct ToolButtonsTest : ::testing::Test {
    void SetUp() override {
        std::string area(4096, '\0');
        area[258] = 1;
        sim = std::make_unique<PhoneSim>(std::vector<std::string>{"--busy-ms", "0"},
                                         PhoneSim::Files{{"settings.bin", area}});
        ASSERT_TRUE(sim->Ready()) << sim->Log();
        profile.WriteProfileInt("Peer", "LoaderPort", sim->Port());
        window = std::make_unique<CToolDlg>(profile, prompt);
        window->Create();
        // The user types the simulator's address; only a command saves it.
        window->SetPhoneAddress(0x7F000002);
    }

    void Click(int id) { window->Item<QPushButton>(id)->click(); }

    // The window is declared after the profile, the prompt and the simulator, and so is destroyed
    // before them.
    MemoryProfile profile;
    ScriptedPrompt prompt;
    std::unique_ptr<PhoneSim> sim;
    std::unique_ptr<CToolDlg> window;
    ScratchDir scratch;
};

} // namespace

TEST_F(ToolButtonsTest, SaveSettingsSavesTheControlsAndReadsThePhoneTheyName) {
    // Queued before the click, because the command asks for its file while the click is still
    // running.
    prompt.QueueFile(scratch / "settings.txt");
    Click(IDC_SAVE_SETTINGS);
    // The text after << is evaluated only when the check fails, so [0] is reached only if there is
    // a message.
    EXPECT_TRUE(prompt.Messages().empty()) << prompt.MessageTexts()[0];
    EXPECT_EQ(profile.GetProfileInt("Peer", "IPAddress", 0), 0x7F000002);
    // Opened in binary so that the \r\n line ends are compared as they were written.
    std::ifstream in(scratch / "settings.txt", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_TRUE(text.str().starts_with("[SETTING]\r\nprotocol = sip\r\n")) << text.str();
    EXPECT_EQ(profile.GetProfileString("SaveSettings", "DstName"), scratch / "settings.txt");
}

TEST_F(ToolButtonsTest, TcpOnlyButtonGoesByTheConnectionRadio) {
    window->Item<QRadioButton>(IDC_RS232)->click();
    prompt.QueueFile(scratch / "ring.dat");
    Click(IDC_UPDATE_RING);
    EXPECT_EQ(prompt.MessageTexts(),
              std::vector<std::string>{"Only Tcpip connection can be used for this function"});
    // The default of 1 tells a missing entry from the stored 0: the radio's choice is saved even
    // though the command is then refused, and the simulator's log shows no connection.
    EXPECT_EQ(profile.GetProfileInt("Comm", "Type", 1), 0);
    EXPECT_EQ(sim->Log().find("tcp: connected"), std::string::npos);
}

TEST_F(ToolButtonsTest, SettingsCommandsWorkOnTheWindowsOwnSettingsImage) {
    Click(IDC_LOAD_SETTINGS); // the phone's area is read; no file is chosen, nothing is sent
    EXPECT_TRUE(prompt.Messages().empty()) << prompt.MessageTexts()[0];
    EXPECT_EQ(window->Settings().m_protocolType, 1);
    // A second window on the same profile still has 0, so the settings read belong to the first
    // window and are neither shared nor taken from the profile.
    CToolDlg other(profile, prompt);
    EXPECT_EQ(other.Settings().m_protocolType, 0);
}

// Phone Settings keeps the phone's texts in the profile file while its dialog is open: every
// byte must come back from there into what is sent to the phone, also a last byte that
// looks like the start of an unfinished UTF-8 character.
TEST(PhoneSettingsButtonTest, OkSendsThePhonesTextsBackByteForByte) {
    const struct {
        std::size_t offset, size;
        std::string text;
    } texts[] = {
        {72, 16, "Ren\xE9"},               // "Password"
        {142, 32, "Caf\xE9"},              // "Account"
        {176, 40, "\xD6\xD0\xCE\xC4\x81"}, // "PPPoEID", ending in a lone lead byte
    };
    std::string area(4096, '\0');
    area[258] = 1;
    for (const auto& t : texts)
        area.replace(t.offset, t.text.size(), t.text);
    PhoneSim sim({"--busy-ms", "0"}, {{"settings.bin", area}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    ScratchDir scratch;
    QtProfile profile(QString::fromStdString(scratch / "VorTool.ini"));
    profile.WriteProfileInt("Peer", "LoaderPort", sim.Port());
    ScriptedPrompt prompt;
    prompt.QueueAnswer(IDYES); // "Update settings to phone now?"
    CToolDlg window(profile, prompt);
    window.Create();
    window.SetPhoneAddress(0x7F000002);

    const QString caption = RunModal(
        window, IDC_PHONE_SETTINGS, [](CDialog&) {}, IDOK);
    EXPECT_EQ(caption, "Phone Settings");
    ASSERT_TRUE(sim.Logged("tcp: command")) << sim.Log();
    const std::string sent = sim.State("settings.bin");
    ASSERT_EQ(sent.size(), area.size()) << prompt.MessageTexts().size();
    for (const auto& t : texts)
        EXPECT_EQ(sent.substr(t.offset, t.size), area.substr(t.offset, t.size)) << t.offset;
}
