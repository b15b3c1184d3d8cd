// The main window's flows as a user goes through them: an address typed, then Phone
// Settings changed and sent to the phone; List Phones and a row chosen; Start Recv Packet
// with an offset that is no number, then with one; against the phone simulator.
#include "app/tests/userpath/UserPathSupport.h"
#include "gui/IpAddressCtrl.h"
#include "platform/Prompt.h"
#include "res/ListPhonesDialogResource.h"
#include "res/PhoneSettingsDialogResource.h"
#include "res/ToolDialogResource.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <filesystem>

using namespace tool_ids;

namespace {

using MainWindowFlowTest = UserPathTest;

// On VorTool's thread: the address an address control holds, when all four fields are
// filled.
std::optional<std::uint32_t> AddressIn(const QPointer<QWidget>& control) {
    auto* address = qobject_cast<CIpAddressCtrl*>(control.data());
    std::uint32_t value = 0;
    if (address == nullptr || address->GetAddress(value) != 4)
        return std::nullopt;
    return value;
}

// On VorTool's thread: the text a button, label or edit shows.
QString TextIn(const QPointer<QWidget>& widget) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget.data()))
        return button->text();
    if (auto* label = qobject_cast<QLabel*>(widget.data()))
        return label->text();
    if (auto* edit = qobject_cast<QLineEdit*>(widget.data()))
        return edit->text();
    return {};
}

// Clicks an edit, selects what it holds and types text over it.
bool TypeInto(VorToolUser& user, const QPointer<QWidget>& edit, const QString& text) {
    return user.Click(edit) && user.WaitFor([edit] { return edit && edit->hasFocus(); }) &&
           user.Key(edit, Qt::Key_A, Qt::ControlModifier) && user.Type(edit, text) &&
           user.WaitFor([edit, text] { return TextIn(edit) == text; });
}

// Types an address into the main window's address control, from its first field on.
bool TypeAddress(VorToolUser& user, const QPointer<QWidget>& main, const QString& text) {
    const QPointer<QWidget> control = user.Control(main, IDC_PHONE_ADDRESS);
    const QPointer<QWidget> first =
        user.OnGui([control] {
                auto* address = qobject_cast<CIpAddressCtrl*>(control.data());
                return QPointer<QWidget>(address ? address->Field(0) : nullptr);
            })
            .value_or(nullptr);
    return user.Click(first) && user.WaitFor([first] { return first && first->hasFocus(); }) &&
           user.Key(first, Qt::Key_A, Qt::ControlModifier) && user.Type(first, text);
}

} // namespace

TEST_F(MainWindowFlowTest, ATypedAddressGetsTheChangedPhoneSettings) {
    std::string area(4096, '\0');
    area[258] = 1; // a SIP phone
    // The phone is busy after the upload, as one that has taken it.
    PhoneSim sim({"--no-discovery"}, {{"settings.bin", area}});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    WithProfile([&sim](QtProfile& profile) {
        profile.WriteProfileInt("Peer", "LoaderPort", sim.Port());
        profile.WriteProfileInt("Peer", "IPAddress", 0x0A000005); // 10.0.0.5: no phone there
    });
    std::vector<QString> messages;
    RunVorTool([&](VorToolUser& user) {
        QPointer<QWidget> main = user.MainWindow();
        ASSERT_TRUE(main);
        ASSERT_TRUE(TypeAddress(user, main, "127.0.0.2"));
        const QPointer<QWidget> address = user.Control(main, IDC_PHONE_ADDRESS);
        ASSERT_TRUE(user.WaitFor([address] { return AddressIn(address) == 0x7F000002u; }));

        ASSERT_TRUE(user.ClickControl(main, IDC_PHONE_SETTINGS));
        QPointer<QWidget> settings = user.WaitForModal<QDialog>();
        ASSERT_TRUE(settings);
        ASSERT_EQ(user.OnGui([settings] { return settings->windowTitle(); }), "Phone Settings");
        ASSERT_TRUE(
            TypeInto(user, user.Control(settings, phone_settings_ids::IDC_PASSWORD), "flow123"));
        ASSERT_TRUE(user.ClickControl(settings, IDOK));
        const std::optional<QString> question = user.AnswerMessageBox("&Yes");
        ASSERT_TRUE(question);
        messages.push_back(*question);
        const std::optional<QString> done = user.AnswerMessageBox("OK");
        ASSERT_TRUE(done);
        messages.push_back(*done);
        ASSERT_TRUE(user.ClickControl(main, IDC_QUIT));
    });
    EXPECT_EQ(messages,
              (std::vector<QString>{"Update settings to phone now?", "New settings updated"}));
    // The phone got the password typed, in its field of the record.
    const std::string received = sim.State("settings.bin");
    ASSERT_EQ(received.size(), area.size());
    EXPECT_EQ(received.substr(72, 16), "flow123" + std::string(9, '\0'));
    EXPECT_EQ(received[258], 1);
    // The typed address reached the profile with the command.
    WithProfile([](QtProfile& profile) {
        EXPECT_EQ(profile.GetProfileInt("Peer", "IPAddress", 0), 0x7F000002);
    });
}

TEST_F(MainWindowFlowTest, TheRowChosenInListPhonesGivesTheAddress) {
    const std::uint16_t probe = FreeUdpPort(), answer = FreeUdpPort();
    WithProfile([&](QtProfile& profile) {
        profile.WriteProfileInt("ListPhones", "ProbePort", probe);
        profile.WriteProfileInt("ListPhones", "AnswerPort1", answer);
        profile.WriteProfileInt("ListPhones", "AnswerPort2", FreeUdpPort());
        profile.WriteProfileInt("Peer", "IPAddress", 0x0A000005);
    });
    PhoneSim sim({"--no-tcp", "--probe-port", std::to_string(probe), "--answer-port",
                  std::to_string(answer), "--phones", "2"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    RunVorTool([&](VorToolUser& user) {
        QPointer<QWidget> main = user.MainWindow();
        ASSERT_TRUE(main);
        ASSERT_TRUE(user.ClickControl(main, IDC_LIST_PHONES));
        QPointer<QWidget> dialog = user.WaitForModal<QDialog>();
        ASSERT_TRUE(dialog);
        const QPointer<QWidget> list = user.Control(dialog, list_phones_ids::IDC_PHONE_LIST);
        ASSERT_TRUE(user.WaitFor([list] {
            auto* view = qobject_cast<QTreeWidget*>(list.data());
            return view != nullptr && view->topLevelItemCount() == 2;
        })) << sim.Log();
        // The second row, clicked where it is shown.
        const auto row = user.OnGui([list]() -> std::pair<QPointer<QWidget>, QPoint> {
            auto* view = qobject_cast<QTreeWidget*>(list.data());
            return {view->viewport(), view->visualItemRect(view->topLevelItem(1)).center()};
        });
        ASSERT_TRUE(row);
        ASSERT_TRUE(user.Click(row->first, Qt::LeftButton, row->second));
        ASSERT_TRUE(user.WaitFor([list] {
            auto* view = qobject_cast<QTreeWidget*>(list.data());
            return view->currentItem() == view->topLevelItem(1);
        }));
        ASSERT_TRUE(user.ClickControl(dialog, IDOK));
        const QPointer<QWidget> address = user.Control(main, IDC_PHONE_ADDRESS);
        EXPECT_TRUE(user.WaitFor([address] { return AddressIn(address) == 0x7F000003u; }));
        ASSERT_TRUE(user.ClickControl(main, IDC_QUIT));
    });
}

TEST_F(MainWindowFlowTest, StartRecvPacketRefusesAnOffsetThatIsNoNumberBeforeAskingForTheFile) {
    const std::uint16_t port = FreeUdpPort();
    WithProfile([port](QtProfile& profile) {
        profile.WriteProfileInt("SavePacket", "Port", port);
        profile.WriteProfileInt("SavePacket", "Offset", 4);
        profile.WriteProfileInt("Peer", "IPAddress", 0x7F000002);
    });
    const std::string file = scratch / "packets.dat";
    std::optional<QString> refusal;
    RunVorTool([&](VorToolUser& user) {
        QPointer<QWidget> main = user.MainWindow();
        ASSERT_TRUE(main);
        const QPointer<QWidget> offset = user.Control(main, IDC_PACKET_OFFSET);
        const QPointer<QWidget> button = user.Control(main, IDC_START_RECV_PACKET);
        ASSERT_TRUE(TypeInto(user, offset, "abc"));
        ASSERT_TRUE(user.Click(button));
        // The refusal is the first thing the user sees, and after it nothing has started.
        const QPointer<QWidget> first = user.WaitForModal<QWidget>();
        ASSERT_TRUE(first);
        ASSERT_TRUE(user.OnGui([first] { return first->inherits("QMessageBox"); }).value_or(false))
            << user.OnGui([first] { return first->windowTitle().toStdString(); }).value_or("");
        refusal = user.AnswerMessageBox("OK");
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(user.WaitFor([button, offset] {
            return QApplication::activeModalWidget() == nullptr &&
                   TextIn(button) == "Start Recv Packet" &&
                   offset->window()->focusWidget() == offset;
        }));

        // A number starts it, after the file is chosen; the phone's packets are counted.
        ASSERT_TRUE(TypeInto(user, offset, "12"));
        ASSERT_TRUE(user.Click(button));
        ASSERT_TRUE(user.ChooseFile(file));
        ASSERT_TRUE(user.WaitFor([button] { return TextIn(button) == "Stop Recv Packet"; }));
        PhoneSim sim({"--no-tcp", "--no-discovery", "--rtp-to", "127.0.0.1", "--rtp-port",
                      std::to_string(port), "--rtp-interval", "5"});
        ASSERT_TRUE(sim.Ready()) << sim.Log();
        const QPointer<QWidget> count = user.Control(main, IDC_PACKET_COUNT);
        EXPECT_TRUE(user.WaitFor([count] { return TextIn(count).toInt() >= 3; }));
        ASSERT_TRUE(user.Click(button));
        ASSERT_TRUE(user.WaitFor([button] { return TextIn(button) == "Start Recv Packet"; }));
        ASSERT_TRUE(user.ClickControl(main, IDC_QUIT));
    });
    EXPECT_EQ(refusal, "Please enter an integer.");
    const std::string saved = FileBytes(file);
    EXPECT_FALSE(saved.empty());
    EXPECT_EQ(saved.size() % 160, 0u);
    WithProfile([](QtProfile& profile) {
        EXPECT_EQ(profile.GetProfileInt("SavePacket", "Offset", 0), 12);
    });
}
