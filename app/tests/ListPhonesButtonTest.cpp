// The main window's List Phones: the chosen phone's address goes into the address control,
// against the phone simulator with discovery ports of the test's own.
#include "app/ToolDlg.h"
#include "gui/IpAddressCtrl.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "res/ListPhonesDialogResource.h"
#include "res/ToolDialogResource.h"
#include "settings/dialogs/tests/SettingsDialogTestSupport.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the phone search of the main window against two simulated phones and checks which address
// the window's control holds afterwards. The fixture gives the simulator and the profile the same
// discovery ports, waits until the simulator is ready, and only then creates the window with a
// known address in the control. ListPhones opens the dialog, and a callback from the test picks a
// row and ends it; Address then reads the control back.
constexpr std::uint32_t kTypedAddress = 0x0A000005; // 10.0.0.5

struct ListPhonesButtonTest : testing::Test {
    void SetUp() override {
        const std::uint16_t probe = FreeUdpPort(), answer = FreeUdpPort();
        profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
        profile.WriteProfileInt("ListPhones", "ProbePort", probe);
        profile.WriteProfileInt("ListPhones", "AnswerPort1", answer);
        // Given a free port of its own as well, although the simulator is told only the first
        // answer port.
        profile.WriteProfileInt("ListPhones", "AnswerPort2", FreeUdpPort());
        sim = std::make_unique<PhoneSim>(
            std::vector<std::string>{"--probe-port", std::to_string(probe), "--answer-port",
                                     std::to_string(answer), "--phones", "2"});
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null
        // window.
        ASSERT_TRUE(sim->Ready()) << sim->Log();
        window = std::make_unique<CToolDlg>(profile, prompt);
        window->Create();
        window->SetPhoneAddress(kTypedAddress);
    }

    // Clicks List Phones; once both phones are listed, choose picks in the dialog and ends it.
    void ListPhones(const std::function<void(CDialog&, QTreeWidget&)>& choose) {
        const QString caption = CaptionOfModal(
            [&] { window->Item<QPushButton>(tool_ids::IDC_LIST_PHONES)->click(); },
            [&](CDialog& dialog) {
                auto* list = dialog.Item<QTreeWidget>(list_phones_ids::IDC_PHONE_LIST);
                // Keeps handling events for up to 5 seconds while the answers come in. On a
                // timeout the assertion leaves only this lambda, so choose is not called.
                ASSERT_TRUE(QTest::qWaitFor([&] { return list->topLevelItemCount() == 2; }, 5000))
                    << sim->Log();
                choose(dialog, *list);
            });
        EXPECT_EQ(caption, "List Phones");
    }
    std::uint32_t Address() const {
        std::uint32_t address = 0;
        window->Item<CIpAddressCtrl>(tool_ids::IDC_PHONE_ADDRESS)->GetAddress(address);
        return address;
    }

    MemoryProfile profile;
    ScriptedPrompt prompt;
    std::unique_ptr<PhoneSim> sim;
    std::unique_ptr<CToolDlg> window;
};

void ClickOk(CDialog& dialog) {
    dialog.Item<QPushButton>(IDOK)->click();
}

} // namespace

TEST_F(ListPhonesButtonTest, TheChosenPhonesAddressGoesIntoTheAddressControl) {
    ListPhones([](CDialog& dialog, QTreeWidget& list) {
        list.setCurrentItem(list.topLevelItem(1));
        ClickOk(dialog);
    });
    EXPECT_EQ(Address(), 0x7F000003u);
    // The controls were saved before the dialog ran; the new address waits for the next
    // command.
    EXPECT_EQ(profile.GetProfileInt("Peer", "IPAddress", 0), static_cast<int>(kTypedAddress));
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(ListPhonesButtonTest, OkWithoutARowAndCancelKeepTheAddress) {
    // No row is made current here, so OK has no choice to hand over.
    ListPhones([](CDialog& dialog, QTreeWidget&) { ClickOk(dialog); });
    EXPECT_EQ(Address(), kTypedAddress);
    ListPhones([](CDialog& dialog, QTreeWidget& list) {
        // A row is chosen first, so the unchanged address can only be due to Cancel.
        list.setCurrentItem(list.topLevelItem(0));
        dialog.Item<QPushButton>(IDCANCEL)->click();
    });
    EXPECT_EQ(Address(), kTypedAddress);
}
