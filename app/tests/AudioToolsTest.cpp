// The main window's "Start Udp Audio" and "Start Recv Packet" against phonesim: the toggles,
// their file choices and failures, the locked controls, the packet count, and Quit.
#include "app/AudioTestTools.h"
#include "app/ToolDlg.h"
#include "gui/IpAddressCtrl.h"
#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"
#include "res/ToolDialogResource.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/RunProgram.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <regex>
#include <thread>

using namespace tool_ids;

namespace {

// Lets the window handle what its workers posted, until the condition holds or 5 s passed.
template <typename Condition> bool PumpUntil(Condition condition, int ms = 5000) {
    // A steady clock, so that a change of the system time neither shortens nor lengthens the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // The condition is asked before the first round of events, so one that already holds returns
    // true at once. It is asked again after the last round, before the deadline is looked at.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

// A condition that stays false makes PumpUntil() run its full time; the false it returns means
// nothing here.
void Pump(int ms) {
    PumpUntil([] { return false; }, ms);
}

// Members are destroyed in reverse order, so the window goes before the simulator, the prompt and
// the profile it refers to.
struct AudioToolsTest : ::testing::Test {
    ScratchDir scratch;
    MemoryProfile profile;
    ScriptedPrompt prompt;
    std::unique_ptr<PhoneSim> sim;
    std::unique_ptr<CToolDlg> window;
    // Chosen before Open() runs, because the profile and the simulator's --rtp-port argument must
    // name the same port.
    std::uint16_t packetPort = FreeUdpPort();

    // Not part of the constructor, since ASSERT_TRUE needs a function returning void, and the
    // tests want different simulator arguments.
    void Open(const std::vector<std::string>& simArgs) {
        std::vector<std::string> args = {"--no-tcp", "--no-discovery"};
        args.insert(args.end(), simArgs.begin(), simArgs.end());
        sim = std::make_unique<PhoneSim>(args);
        ASSERT_TRUE(sim->Ready()) << sim->Log();
        std::string speech(6 * 3840, '\0');
        // The bytes run 0, 11, 22 up to 242 and start again after 23 of them, as 23 * 11 is 253.
        // Bytes 0 and 1 make the first sample 0x0b00, low byte first, which the saving test looks
        // for.
        for (std::size_t i = 0; i < speech.size(); ++i)
            speech[i] = static_cast<char>(i * 11 % 253);
        WriteWholeFile(scratch / "mic.pcm", speech);
        profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
        // The simulator must be running by now, since it is asked for its port.
        profile.WriteProfileInt("UdpAudio", "Port", sim->AudioPort());
        profile.WriteProfileString("UdpAudio", "MicFile", scratch / "mic.pcm");
        profile.WriteProfileString("UdpAudio", "SpeakerFile", scratch / "speaker.pcm");
        profile.WriteProfileInt("SavePacket", "Port", packetPort);
        window = std::make_unique<CToolDlg>(profile, prompt);
        // OnInitDialog() fills the controls from the profile, the phone's address included, so the
        // address is typed in after this.
        window->Create();
        // The user types the simulator's address; only a command saves it.
        window->SetPhoneAddress(0x7F000002);
    }

    // click() runs the button's command before it returns, so a test can check the result on its
    // next line. On a disabled button it does nothing.
    void Click(int id) { window->Item<QPushButton>(id)->click(); }
    QString Text(int id) const { return window->GetDlgItemText(id); }
    bool Enabled(int id) const { return window->GetDlgItem(id)->isEnabled(); }
};

} // namespace

TEST_F(AudioToolsTest, StartUdpAudioRunsTheTestWithTheWindowsSettingsUntilPressedAgain) {
    Open({"--audio-port", "0"});
    // Index 6 is "ITU-T G.723.1" in kCodecNames; the same number must turn up in the profile and
    // in the simulator's log.
    window->Item<QComboBox>(IDC_CODEC)->setCurrentIndex(6);
    Click(IDC_START_UDP_AUDIO);
    EXPECT_EQ(Text(IDC_START_UDP_AUDIO), "Stop Udp Audio");
    EXPECT_FALSE(Enabled(IDC_CODEC));
    EXPECT_FALSE(Enabled(IDC_PHONE_ADDRESS));
    EXPECT_TRUE(window->AudioTools().UdpAudioRunning());
    // The button saved the controls first, and the test took them from there.
    EXPECT_EQ(profile.GetProfileInt("Audio", "CodecType", 0), 6);
    EXPECT_EQ(profile.GetProfileInt("Peer", "IPAddress", 0), 0x7F000002);
    EXPECT_TRUE(sim->Logged("audio: start codec 6 decode"));
    // Gives the test time to exchange packets, so that the end line in the log can count more than
    // none.
    Pump(700);

    Click(IDC_START_UDP_AUDIO);
    EXPECT_EQ(Text(IDC_START_UDP_AUDIO), "Start Udp Audio");
    EXPECT_TRUE(Enabled(IDC_CODEC));
    EXPECT_TRUE(Enabled(IDC_PHONE_ADDRESS));
    EXPECT_FALSE(window->AudioTools().UdpAudioRunning());
    EXPECT_TRUE(sim->Logged("audio: end, "));
    // The check before it shows that an end line is there; without that, not finding "0 packets"
    // would prove nothing.
    EXPECT_EQ(sim->Log().find("audio: end, 0 packets"), std::string::npos) << sim->Log();
    EXPECT_TRUE(prompt.Messages().empty());
}

// The report window follows the running test: its chart grows with the echoes and marks the
// losses, and after the test it shows the final figures, a point for each echoed packet.
TEST_F(AudioToolsTest, ReportWindowShowsTheTestLive) {
    // The simulator is told to drop echoes, since without losses the wait for LostPoints() would
    // time out.
    Open({"--audio-port", "0", "--audio-delay", "30", "--audio-drop", "10"});
    window->Item<QComboBox>(IDC_CODEC)->setCurrentIndex(1);
    Click(IDC_START_UDP_AUDIO);
    // The pointer is used again after the test is stopped, so stopping must not destroy the report
    // window.
    CUdpAudioReportWnd* report = window->AudioTools().ReportWindow();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_TRUE(PumpUntil([&] { return report->LostPoints() > 0; }))
        << report->Figures().toStdString();
    EXPECT_GT(report->EchoPoints(), 0);
    EXPECT_TRUE(report->Figures().startsWith("Udp audio report: sent "));
    // A snapshot to grow from: a chart that stopped updating after its first points would fail the
    // next wait.
    const int live = report->EchoPoints();
    EXPECT_TRUE(PumpUntil([&] { return report->EchoPoints() > live; }))
        << "the chart grows while the test runs";
    // Without the variable no picture is written, so an ordinary run leaves no file behind.
    if (const char* folder = std::getenv("VORTOOL_SCREENSHOTS")) {
        EXPECT_TRUE(report->grab().save(QString(folder) + "/udp-audio-report.png"));
    }

    Click(IDC_START_UDP_AUDIO);
    EXPECT_FALSE(window->AudioTools().UdpAudioRunning());
    EXPECT_TRUE(report->isVisible()) << "the final figures stay to be read";
    // Kept in a variable because the matches point into this string and are read further down.
    const std::string figures = report->Figures().toStdString();
    std::smatch counts;
    ASSERT_TRUE(std::regex_search(figures, counts, std::regex("echoed (\\d+), lost (\\d+)")))
        << figures;
    // Exact equality is possible now that the test has stopped. Figures saying "echoed 40, lost 5"
    // need 40 echo points and 5 lost points.
    EXPECT_EQ(report->EchoPoints(), std::stoi(counts[1])) << figures;
    EXPECT_EQ(report->LostPoints(), std::stoi(counts[2])) << figures;
    EXPECT_GT(std::stoi(counts[2]), 0) << figures;
}

TEST_F(AudioToolsTest, SaveIncomingDataAsksForTheFileFirst) {
    Open({"--audio-port", "0"});
    window->CheckDlgButton(IDC_SAVE_FILE, true);
    // An empty choice stands for the user cancelling. It is queued before the click, as the
    // question comes up during it.
    prompt.QueueFile(std::nullopt);
    Click(IDC_START_UDP_AUDIO);
    EXPECT_EQ(Text(IDC_START_UDP_AUDIO), "Start Udp Audio") << "cancelled: nothing starts";
    EXPECT_FALSE(window->AudioTools().UdpAudioRunning());
    ASSERT_EQ(prompt.FileChoices().size(), 1u);
    // False means that the prompt asked for a file to save to, not one to open.
    EXPECT_FALSE(prompt.FileChoices()[0].open);
    EXPECT_EQ(prompt.FileChoices()[0].initialName, "udpaudio.dat");
    EXPECT_EQ(prompt.FileChoices()[0].filter,
              "Data files (*.dat)|*.dat|All data files|*.dat;*.pcm;*.raw|All files (*.*)|*.*||");

    prompt.QueueFile(scratch / "incoming.dat");
    Click(IDC_START_UDP_AUDIO);
    EXPECT_TRUE(window->AudioTools().UdpAudioRunning());
    EXPECT_EQ(profile.GetProfileString("UdpAudio", "DstName"), scratch / "incoming.dat");
    Pump(800);
    Click(IDC_START_UDP_AUDIO);
    std::string saved;
    // Read after the second click has stopped the test, so the saved data is complete.
    ASSERT_TRUE(ReadWholeFile(scratch / "incoming.dat", saved));
    // 24 * 160 is 3840 bytes, a sixth of the microphone file that Open() writes.
    EXPECT_GE(saved.size(), 24u * 160) << "the echo of a buffer at least";
    // Pass-through comes back as it went, high byte first.
    EXPECT_EQ(saved[0], static_cast<char>(11)) << "sample 0 is 0x0b00";
}

TEST_F(AudioToolsTest, SaveFileThatCannotBeCreatedIsSaidAndTheTestRuns) {
    Open({"--audio-port", "0"});
    window->CheckDlgButton(IDC_SAVE_FILE, true);
    // The folder "missing" does not exist in the scratch directory, so the file cannot be created.
    prompt.QueueFile(scratch / "missing/incoming.dat");
    Click(IDC_START_UDP_AUDIO);
    // The message may come after the click has returned, so events are handled until it arrives.
    EXPECT_TRUE(PumpUntil([&] { return !prompt.Messages().empty(); }));
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not open dst file"});
    // The failed file costs the saving alone; the audio test goes on without it.
    EXPECT_TRUE(window->AudioTools().UdpAudioRunning());
    EXPECT_TRUE(sim->Logged("audio: start codec 0 decode"));
    Click(IDC_START_UDP_AUDIO);
}

TEST_F(AudioToolsTest, QuitStopsTheRunningTest) {
    Open({"--audio-port", "0"});
    Click(IDC_START_UDP_AUDIO);
    EXPECT_TRUE(sim->Logged("audio: start codec 0"));
    // Quit ends in OnCancel(), which presses the audio toggle once more when a test is running.
    Click(IDC_QUIT);
    EXPECT_FALSE(window->isVisible());
    // The window is closed but not destroyed, so its tools can still be asked.
    EXPECT_FALSE(window->AudioTools().UdpAudioRunning());
    EXPECT_TRUE(sim->Logged("audio: end, "));
}

TEST_F(AudioToolsTest, StartRecvPacketCountsThePhonesDatagramsIntoTheFile) {
    Open({"--rtp-to", "127.0.0.1", "--rtp-port", std::to_string(packetPort), "--rtp-interval",
          "10"});
    window->SetDlgItemText(IDC_PACKET_OFFSET, QStringLiteral("12"));
    prompt.QueueFile(scratch / "rtp.dat");
    Click(IDC_START_RECV_PACKET);
    ASSERT_EQ(prompt.FileChoices().size(), 1u);
    EXPECT_EQ(prompt.FileChoices()[0].initialName, "data.dat");
    EXPECT_EQ(Text(IDC_START_RECV_PACKET), "Stop Recv Packet");
    EXPECT_TRUE(window->AudioTools().Receiving());
    EXPECT_EQ(profile.GetProfileString("SaveRtpData", "DstName"), scratch / "rtp.dat");
    // The default of 0 differs from the 12 typed in, so an offset that was not saved would show.
    EXPECT_EQ(profile.GetProfileInt("SavePacket", "Offset", 0), 12);
    EXPECT_EQ(profile.GetProfileInt("Peer", "IPAddress", 0), 0x7F000002);

    // The label follows the count; the other controls keep what the user is typing.
    window->SetDlgItemText(IDC_SAVE_LENGTH, QStringLiteral("12345"));
    EXPECT_TRUE(PumpUntil([&] { return Text(IDC_PACKET_COUNT).toInt() >= 10; }));
    // ShowPacketCount() sets the label alone. An UpdateData(false) there would write the stored
    // save length over the 12345.
    EXPECT_EQ(Text(IDC_SAVE_LENGTH), "12345");
    Click(IDC_START_RECV_PACKET);
    EXPECT_EQ(Text(IDC_START_RECV_PACKET), "Start Recv Packet");
    EXPECT_FALSE(window->AudioTools().Receiving());
    // Taken after the stop, when the count no longer moves, so it can be held against the file's
    // size.
    const int count = window->AudioTools().PacketCount();
    EXPECT_GE(count, 10);
    std::string kept;
    ASSERT_TRUE(ReadWholeFile(scratch / "rtp.dat", kept));
    // Every counted packet adds 160 bytes to the file: 10 packets make 1600.
    EXPECT_EQ(kept.size(), static_cast<std::size_t>(count) * 160);
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(AudioToolsTest, RecvPacketFileChoiceCancelledOrRefused) {
    Open({});
    prompt.QueueFile(std::nullopt);
    Click(IDC_START_RECV_PACKET);
    EXPECT_EQ(Text(IDC_START_RECV_PACKET), "Start Recv Packet");
    // Cancelling is the user's own choice, so it brings no message; the file that cannot be
    // created below does.
    EXPECT_TRUE(prompt.Messages().empty());

    prompt.QueueFile(scratch / "missing/rtp.dat");
    Click(IDC_START_RECV_PACKET);
    EXPECT_EQ(prompt.MessageTexts(), std::vector<std::string>{"Can not open dst file"});
    EXPECT_EQ(Text(IDC_START_RECV_PACKET), "Start Recv Packet");
    EXPECT_FALSE(window->AudioTools().Receiving());
    // Neither attempt got as far as saving the settings, so the entry is absent altogether, not
    // merely 0.
    EXPECT_FALSE(profile.Contains("SavePacket", "Offset"));
}
