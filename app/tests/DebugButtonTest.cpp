// "Start Debug" of the main window: the UDP monitor over TCP/IP, the RS232 output session
// over RS232, the button's text and the seven controls while it is on, and Quit with
// either one running; against the phone simulator.
#include "app/ToolDlg.h"
#include "debug/UdpDebugText.h"
#include "debug/windows/Rs232OutputWnd.h"
#include "debug/windows/UdpDebugMonitor.h"
#include "gui/IpAddressCtrl.h"
#include "link/PhoneLink.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "res/ToolDialogResource.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QRadioButton>
#include <arpa/inet.h>
#include <csignal>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tool_ids;

namespace {

// Each test starts with a main window from the fixture, whose in-memory profile names a UDP port
// that was free at the start. A test sets the profile and the transport, presses Start Debug by
// its id, and then looks at the window, the debug session and the saved settings. ExpectDebugState
// checks the button's text together with the controls listed here, so every switch on or off is
// judged the same way. Where text has to arrive from the simulator, ProcessUntil keeps the test
// thread's Qt events running until it is there.
constexpr int kLocked[] = {IDC_UPDATE_PFLASH, IDC_LOAD_SDRAM,      IDC_SAVE_SDRAM,    IDC_RS232,
                           IDC_TCPIP,         IDC_START_UDP_AUDIO, IDC_PHONE_SETTINGS};

// Polls done between short rounds of event handling. The condition is evaluated once more after
// the loop, so one that came true in the last round still counts, and a timeout simply returns
// false for the caller to report.
bool ProcessUntil(const std::function<bool()>& done, int timeoutMs = 10000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

struct DebugButtonTest : ::testing::Test {
    void SetUp() override {
        profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
        // Written before the window exists; DebugPhone gives the simulator the same port, so the
        // two sides must stay in step.
        profile.WriteProfileInt("UdpDebug", "Port", port);
        window = std::make_unique<CToolDlg>(profile, prompt);
        window->Create();
        window->SetPhoneAddress(0x7F000002);
    }
    void Click(int id) { window->Item<QPushButton>(id)->click(); }
    QString ButtonText() const { return window->Item<QPushButton>(IDC_START_DEBUG)->text(); }
    // Checks both directions with one flag: the text, the locked controls, and the two that stay
    // enabled either way. Start Debug has to be one of those, since it is also the way to stop.
    void ExpectDebugState(bool on) const {
        EXPECT_EQ(ButtonText(), on ? "Stop Debug" : "Start Debug");
        for (int id : kLocked)
            EXPECT_EQ(window->GetDlgItem(id)->isEnabled(), !on) << id;
        EXPECT_TRUE(window->GetDlgItem(IDC_UPDATE_PROGRAM)->isEnabled());
        EXPECT_TRUE(window->GetDlgItem(IDC_START_DEBUG)->isEnabled());
    }
    // A simulator sending 50 debug datagrams to the monitor's port.
    std::unique_ptr<PhoneSim> DebugPhone() const {
        return std::make_unique<PhoneSim>(
            std::vector<std::string>{"--no-discovery", "--debug-udp", "500", "--debug-count", "50",
                                     "--debug-port", std::to_string(port)});
    }

    std::uint16_t port = FreeUdpPort();
    MemoryProfile profile;
    ScriptedPrompt prompt;
    // Declared last so that it is destroyed first, before the profile and the prompt it was given.
    std::unique_ptr<CToolDlg> window;
};

} // namespace

TEST_F(DebugButtonTest, OverTcpIpTheButtonTogglesTheUdpMonitor) {
    window->Item<QCheckBox>(IDC_DEBUG_IP_ONLY)->setChecked(true);
    Click(IDC_START_DEBUG);
    ASSERT_NE(window->UdpDebugMonitor(), nullptr);
    ExpectDebugState(true);
    EXPECT_EQ(profile.GetProfileInt("UdpDebug", "IPOnly", 0), 1);
    EXPECT_EQ(profile.GetProfileInt("Peer", "IPAddress", 0), 0x7F000002);
    CUdpDebugMonitor& monitor = *window->UdpDebugMonitor();
    // The simulator may start only once the socket listens: UDP does not resend, so earlier
    // datagrams would be lost.
    ASSERT_TRUE(monitor.Thread().WaitUntilListening(5000));

    auto sim = DebugPhone();
    ASSERT_TRUE(sim->Logged("debug: sent 50 datagrams")) << sim->Log();
    // IP-only with the simulator as the phone: its text decoded, without prefix.
    CUdpDebugText text(true, inet_addr("127.0.0.2"));
    std::string expected;
    for (const std::string& datagram : sim->SentDebugDatagrams())
        expected +=
            text.Take(inet_addr("127.0.0.2"),
                      {reinterpret_cast<const std::uint8_t*>(datagram.data()), datagram.size()});
    std::erase(expected, '\r'); // the log keeps lines, not their ends
    CDebugEdit& edit = monitor.Window().Edit();
    // Waits for the length rather than for equality, so wrong text of full length ends the wait
    // and shows up in the comparison below. The sizes are UTF-16 units against bytes, which agree
    // for ASCII text.
    EXPECT_TRUE(
        ProcessUntil([&] { return edit.toPlainText().size() >= qsizetype(expected.size()); }));
    EXPECT_EQ(edit.toPlainText().toStdString(), expected);
    // The expected text above is computed with CUdpDebugText; this literal first line does not
    // depend on that class.
    EXPECT_TRUE(edit.toPlainText().startsWith("000001 ras ras reg rej--invalidRASAddress 3\n"));

    Click(IDC_START_DEBUG);
    EXPECT_EQ(window->UdpDebugMonitor(), nullptr);
    ExpectDebugState(false);
    // The port can be bound again only if stopping really closed the monitor's socket.
    EXPECT_TRUE(UdpPortFree(port));
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(DebugButtonTest, OverRs232TheButtonShowsTheLineAndClosesIt) {
    PhoneSim sim({"--serial", "--no-discovery"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    profile.WriteProfileString("Rs232", "COM1Device", sim.SerialDevice());
    // click() rather than setChecked(), because only a click emits clicked() as a user's choice
    // does.
    window->Item<QRadioButton>(IDC_RS232)->click();
    Click(IDC_START_DEBUG);
    ASSERT_TRUE(window->Link().IsSerialLinkOpen());
    ASSERT_NE(window->Rs232Output(), nullptr);
    ExpectDebugState(true);
    CRs232OutputWnd& output = window->Rs232Output()->Window();
    ASSERT_TRUE(ProcessUntil([&] { return output.Shown(); }));
    EXPECT_TRUE(output.isVisible());

    // The signal makes the simulator send its debug text; it is raised only after the output
    // window has shown.
    ASSERT_TRUE(sim.Signal(SIGUSR1));
    ASSERT_TRUE(sim.Logged("rs232: debug text of"));
    // The bytes as they came, without NULs and undecoded; the log keeps lines, not their ends.
    std::string expected = sim.State("debug-rs232.sent");
    std::erase(expected, '\0');
    std::erase(expected, '\r');
    EXPECT_TRUE(ProcessUntil([&] {
        return output.Edit()->toPlainText().toStdString() == expected;
    })) << output.Edit()->toPlainText().left(300).toStdString();
    // Keeps the comparison above from passing on nothing: an empty record of sent bytes would
    // equal an empty window.
    EXPECT_TRUE(expected.find("0x1082 3\n") != std::string::npos);

    Click(IDC_START_DEBUG);
    EXPECT_FALSE(window->Link().IsSerialLinkOpen());
    EXPECT_EQ(window->Rs232Output(), nullptr);
    ExpectDebugState(false);
}

// The failure path: exactly one message, no link or output session left behind, and the controls
// enabled again.
TEST_F(DebugButtonTest, AnRs232PortThatDoesNotOpenLeavesTheButtonAsItWas) {
    profile.WriteProfileString("Rs232", "COM1Device", "/dev/no-such-serial-port");
    window->Item<QRadioButton>(IDC_RS232)->click();
    Click(IDC_START_DEBUG);
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not open rs232 port"});
    EXPECT_FALSE(window->Link().IsSerialLinkOpen());
    EXPECT_EQ(window->Rs232Output(), nullptr);
    ExpectDebugState(false);
}

TEST_F(DebugButtonTest, QuitStopsARunningMonitorFirst) {
    Click(IDC_START_DEBUG);
    ASSERT_NE(window->UdpDebugMonitor(), nullptr);
    ASSERT_TRUE(window->UdpDebugMonitor()->Thread().WaitUntilListening(5000));
    // Shows that the port was really taken, which gives the check after Quit its meaning.
    EXPECT_FALSE(UdpPortFree(port));
    Click(IDC_QUIT);
    EXPECT_EQ(window->UdpDebugMonitor(), nullptr);
    EXPECT_TRUE(UdpPortFree(port));
    EXPECT_EQ(window->result(), IDCANCEL);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DebugButtonTest, QuitClosesAnOpenRs232OutputSession) {
    // A pseudo-terminal is enough here: the port only has to open, and no text is sent over it.
    PtyPair line;
    profile.WriteProfileString("Rs232", "COM1Device", line.path);
    window->Item<QRadioButton>(IDC_RS232)->click();
    Click(IDC_START_DEBUG);
    ASSERT_TRUE(window->Link().IsSerialLinkOpen());
    window->close(); // the close box quits as Quit does
    EXPECT_FALSE(window->Link().IsSerialLinkOpen());
    EXPECT_EQ(window->Rs232Output(), nullptr);
    EXPECT_FALSE(window->isVisible());
}
