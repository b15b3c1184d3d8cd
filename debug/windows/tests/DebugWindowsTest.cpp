// The debug output windows on the GUI thread: the "Udp Debug Output" window with its
// monitor and socket, and the "Rs232 Output" window as the link thread drives it.
#include "debug/windows/Rs232OutputWnd.h"
#include "debug/windows/UdpDebugMonitor.h"

#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "testsupport/LinkTestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

bool ProcessUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

void SendFrom(const char* address, std::uint16_t port, const std::string& bytes) {
    const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_addr.s_addr = inet_addr(address);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&own), sizeof own), 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = inet_addr("127.0.0.1");
    sendto(fd, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    close(fd);
}

struct MonitorTest : ::testing::Test {
    void SetUp() override {
        profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
        profile.WriteProfileInt("UdpDebug", "Port", port);
    }
    std::uint16_t port = FreeUdpPort();
    MemoryProfile profile;
    ScriptedPrompt prompt;
};

ThreadMessage Output(unsigned message, const std::string& text = {}) {
    ThreadMessage posted;
    posted.message = message;
    posted.data.assign(text.begin(), text.end());
    posted.size = text.size();
    return posted;
}

} // namespace

TEST_F(MonitorTest, WindowShowsTheDecodedDatagramsAndEndsWithItsSocket) {
    {
        CUdpDebugMonitor monitor(profile, prompt);
        ASSERT_TRUE(monitor.Started());
        CUdpDebugWnd& window = monitor.Window();
        EXPECT_EQ(window.windowTitle(), "Udp Debug Output");
        EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(0, 0));
        EXPECT_EQ(window.size(), QSize(600, 400));
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(window.Edit().objectName(), "1029");
        EXPECT_EQ(window.Edit().geometry(), window.rect());
        ASSERT_TRUE(monitor.Thread().WaitUntilListening(5000));
        SendFrom("127.0.0.3", port, std::string("a\r\n", 4));
        SendFrom("127.0.0.3", port, std::string("0x10E5\r\n", 9));
        EXPECT_TRUE(ProcessUntil([&] {
            return window.Edit().toPlainText() == "127.0.0.3: a\n127.0.0.3: handset up\n";
        })) << window.Edit().toPlainText().toStdString();
        EXPECT_FALSE(UdpPortFree(port));
    }
    EXPECT_TRUE(UdpPortFree(port));
}

TEST_F(MonitorTest, ClosingTheWindowMinimisesIt) {
    CUdpDebugMonitor monitor(profile, prompt);
    monitor.Window().close();
    EXPECT_TRUE(monitor.Window().isVisible());
    EXPECT_TRUE(monitor.Window().windowState() & Qt::WindowMinimized);
}

TEST_F(MonitorTest, NoUdpOpensTheWindowEmptyWithoutSocket) {
    profile.WriteProfileInt("UdpDebug", "NoUdp", 1);
    CUdpDebugMonitor monitor(profile, prompt);
    EXPECT_TRUE(monitor.Started());
    EXPECT_TRUE(monitor.Window().isVisible());
    EXPECT_FALSE(monitor.Thread().WaitUntilListening(1000));
    EXPECT_TRUE(UdpPortFree(port));
    SendFrom("127.0.0.3", port, std::string("a\r\n", 4));
    ProcessUntil([] { return false; }, 200);
    EXPECT_EQ(monitor.Window().Edit().toPlainText(), QString());
}

TEST_F(MonitorTest, TimestampsAreRememberedAndStampTheLines) {
    profile.WriteProfileInt("UdpDebug", "Timestamps", 1);
    CUdpDebugMonitor monitor(profile, prompt);
    CDebugEdit& edit = monitor.Window().Edit();
    EXPECT_TRUE(edit.TimestampsOn());
    ASSERT_TRUE(monitor.Thread().WaitUntilListening(5000));
    SendFrom("127.0.0.3", port, std::string("a\r\n", 4));
    ASSERT_TRUE(ProcessUntil([&] { return !edit.toPlainText().isEmpty(); }));
    EXPECT_TRUE(edit.toPlainText().contains(
        QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\.\\d{3} "
                                          "127\\.0\\.0\\.3: a\\n$"))))
        << edit.toPlainText().toStdString();

    edit.OnCommand(debug_edit_ids::ID_TIMESTAMPS);
    EXPECT_EQ(profile.GetProfileInt("UdpDebug", "Timestamps", 1), 0);
    edit.OnCommand(debug_edit_ids::ID_CLEAR_LOG);
    SendFrom("127.0.0.3", port, std::string("b\r\n", 4));
    EXPECT_TRUE(ProcessUntil([&] { return edit.toPlainText() == "127.0.0.3: b\n"; }))
        << edit.toPlainText().toStdString();
}

TEST_F(MonitorTest, FindSelectsEachMatchInTurnAndPausesTheLog) {
    CUdpDebugMonitor monitor(profile, prompt);
    CUdpDebugWnd& window = monitor.Window();
    window.Edit().setPlainText(QStringLiteral("a needle\nhay\nneedle b\n"));
    window.Edit().OnCommand(debug_edit_ids::ID_FIND);
    window.FindText().setText(QStringLiteral("needle"));
    ASSERT_TRUE(window.FindNext());
    EXPECT_EQ(window.Edit().textCursor().selectionStart(), 2);
    EXPECT_TRUE(window.Edit().IsPaused());
    EXPECT_EQ(window.windowTitle(), "Udp Debug Output - Paused");
    ASSERT_TRUE(window.FindNext());
    EXPECT_EQ(window.Edit().textCursor().selectionStart(), 13);
    ASSERT_TRUE(window.FindNext()); // from the start again
    EXPECT_EQ(window.Edit().textCursor().selectionStart(), 2);
    ASSERT_TRUE(window.FindNext(true));
    EXPECT_EQ(window.Edit().textCursor().selectionStart(), 13);
    // New text leaves the match selected.
    window.Edit().InsertLog(QStringLiteral("more\r\n"));
    EXPECT_EQ(window.Edit().textCursor().selectedText(), "needle");
    window.FindText().setText(QStringLiteral("absent"));
    EXPECT_FALSE(window.FindNext());
    EXPECT_EQ(window.Edit().textCursor().selectedText(), "needle");
}

TEST_F(MonitorTest, AFloodIsGatheredIntoFewInsertionsAndLosesNothing) {
    CUdpDebugWnd window(CDebugLogLimit(kDefaultLogCapacity), prompt);
    int taken = 0;
    window.Feed().SetTakenHandler([&taken] { ++taken; });
    std::string expected;
    for (int i = 0; i < 5000; ++i) {
        const std::string line = "line " + std::to_string(i) + "\r\n";
        ThreadMessage text = Output(WM_OUTPUT_TEXT, line);
        window.OnMessage(text);
        expected += "line " + std::to_string(i) + "\n";
    }
    EXPECT_EQ(window.Edit().toPlainText(), QString()); // gathered, not yet inserted
    ASSERT_TRUE(ProcessUntil([&] { return window.Feed().Waiting() == 0; }));
    EXPECT_EQ(window.Edit().toPlainText().toStdString(), expected);
    EXPECT_EQ(taken, 1); // one insertion, and the paced thread hears of it once
}

TEST(Rs232OutputWnd, HiddenUntilShownThenAPlainLogThatDoesNotFollow) {
    CRs232OutputWnd window{CDebugLogLimit(kDefaultLogCapacity)};
    EXPECT_EQ(window.windowTitle(), "Rs232 Output");
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Edit(), nullptr);

    ThreadMessage show = Output(WM_OUTPUT_SHOW);
    window.OnMessage(show);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.frameGeometry().topLeft(), QPoint(0, 0));
    EXPECT_EQ(window.size(), QSize(600, 400));
    ASSERT_NE(window.Edit(), nullptr);
    EXPECT_EQ(window.Edit()->objectName(), "1027");
    EXPECT_EQ(window.Edit()->geometry(), QRect(0, 0, 594, 375));
    EXPECT_EQ(window.Edit()->contextMenuPolicy(), Qt::NoContextMenu);

    std::string lines;
    for (int i = 0; i < 100; ++i)
        lines += "0x1082 " + std::to_string(i) + "\r\n";
    ThreadMessage text = Output(WM_OUTPUT_TEXT, lines);
    window.OnMessage(text);
    ASSERT_TRUE(ProcessUntil([&] { return window.Feed().Waiting() == 0; }));
    EXPECT_TRUE(window.Edit()->toPlainText().startsWith("0x1082 0\n0x1082 1\n"));
    EXPECT_EQ(window.Edit()->verticalScrollBar()->value(), 0); // no automatic vertical scroll

    window.close();
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(window.windowState() & Qt::WindowMinimized);
}
