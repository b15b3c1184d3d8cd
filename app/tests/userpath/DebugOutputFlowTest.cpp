// The debug output windows beside the running main window, worked as a user works them:
// the Udp monitor's log through its context menu and its find bar, the Rs232 output
// scrolled, closing either only minimising it, and "Stop Debug" ending it; against the
// phone simulator.
#include "app/ToolDlg.h"
#include "app/tests/userpath/UserPathSupport.h"
#include "debug/UdpDebugText.h"
#include "debug/windows/DebugEdit.h"
#include "debug/windows/UdpDebugMonitor.h"
#include "gui/Dialog.h"
#include "res/ToolDialogResource.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <arpa/inet.h>
#include <csignal>

using namespace tool_ids;

namespace {

using DebugOutputFlowTest = UserPathTest;

// The monitor's socket is bound (the simulator's first datagram would be lost before).
bool MonitorListening() {
    // The null checks let WaitFor poll this from the start: until the main window and its monitor
    // exist the answer is simply false. The 0 asks for the state at this moment, so the repeating
    // is left to WaitFor.
    auto* window = dynamic_cast<CToolDlg*>(AppMainWindow());
    return window != nullptr && window->UdpDebugMonitor() != nullptr &&
           window->UdpDebugMonitor()->Thread().WaitUntilListening(0);
}

// The log text the simulator's datagrams make, each line with the sender's address.
std::string LogOf(const PhoneSim& sim) {
    // This is the address the tests put into the profile as 0x7F000002 (0x7F is 127, then 0, 0 and
    // 2). inet_addr gives it in network byte order, so the two numbers are not interchangeable.
    const std::uint32_t sender = inet_addr("127.0.0.2");
    // One formatter takes all the datagrams in the order sent, so whatever it carries from one to
    // the next is kept. It is VorTool's own class, so the comparison shows that the text arrives
    // and is displayed whole, not that its format is right.
    CUdpDebugText text(false, sender);
    std::string log;
    for (const std::string& datagram : sim.SentDebugDatagrams())
        log += text.Take(sender,
                         {reinterpret_cast<const std::uint8_t*>(datagram.data()), datagram.size()});
    // The edit's toPlainText ends lines with a bare LF, so the expected text must as well.
    return WithoutCr(log);
}

QPlainTextEdit* AsEdit(const QPointer<QWidget>& widget) {
    return qobject_cast<QPlainTextEdit*>(widget.data());
}

QString TextOf(const QPointer<QWidget>& edit) {
    // A destroyed edit gives an empty text instead of a crash, so a poll against a non-empty log
    // just stays false.
    return AsEdit(edit) != nullptr ? AsEdit(edit)->toPlainText() : QString();
}

// The log of an output window.
template <class Edit>
QPointer<QWidget> LogOfWindow(VorToolUser& user, const QPointer<QWidget>& window) {
    // The search runs on VorTool's thread, where its widgets may be touched, and tests window
    // again there because it can be gone by then. A failed call and a missing child both come back
    // as a null pointer, which callers must check.
    return user
        .OnGui(
            [window] { return QPointer<QWidget>(window ? window->findChild<Edit*>() : nullptr); })
        .value_or(nullptr);
}

} // namespace

TEST_F(DebugOutputFlowTest, TheUdpLogIsCopiedSavedAndSearchedWhileTheMainWindowRuns) {
    const std::uint16_t port = FreeUdpPort();
    WithProfile([port](QtProfile& profile) {
        profile.WriteProfileInt("UdpDebug", "Port", port);
        profile.WriteProfileInt("Peer", "IPAddress", 0x7F000002);
    });
    const std::string saved = scratch / "debug.log";
    // The simulator can only be made inside the script, once the monitor listens, yet must live on
    // past that step; hence the pointer out here. expected and copied are out here too, to be
    // compared after VorTool has ended.
    std::unique_ptr<PhoneSim> sim;
    std::string expected;
    QString copied;
    RunVorTool([&](VorToolUser& user) {
        QPointer<QWidget> main = user.MainWindow();
        ASSERT_TRUE(main);
        ASSERT_TRUE(user.ClickControl(main, IDC_START_DEBUG));
        QPointer<QWidget> output = user.WaitForWindow("Udp Debug Output");
        ASSERT_TRUE(output);
        ASSERT_TRUE(user.WaitFor(MonitorListening));
        sim = std::make_unique<PhoneSim>(
            std::vector<std::string>{"--no-discovery", "--debug-udp", "200", "--debug-count", "20",
                                     "--debug-port", std::to_string(port)});
        // The count in this line follows from the "--debug-count" argument above; change both
        // together. LogOf may read the sent datagrams only after it, or the expected log could be
        // cut short.
        ASSERT_TRUE(sim->Logged("debug: sent 20 datagrams")) << sim->Log();
        expected = LogOf(*sim);
        QPointer<QWidget> edit = LogOfWindow<CDebugEdit>(user, output);
        ASSERT_TRUE(edit);
        ASSERT_TRUE(user.WaitFor([edit, &expected] {
            return TextOf(edit).toStdString() == expected;
        })) << user.OnGui([edit] { return TextOf(edit).toStdString(); }).value_or("");

        // "&Copy All" from the log's own menu.
        ASSERT_TRUE(user.Click(edit, Qt::RightButton));
        ASSERT_TRUE(user.ChooseMenuItem("&Copy All"));
        // Each poll stores the clipboard in copied, and the first text that is not empty ends the
        // wait. It is compared with the log only after the run.
        ASSERT_TRUE(user.WaitFor([&copied] {
            copied = QGuiApplication::clipboard()->text();
            return !copied.isEmpty();
        }));

        // "&Save to file", the name typed into the file dialog.
        ASSERT_TRUE(user.Click(edit, Qt::RightButton));
        ASSERT_TRUE(user.ChooseMenuItem("&Save to file"));
        ASSERT_TRUE(user.ChooseFile(saved));

        // Ctrl+F, a word typed into the find bar and Enter select its first match.
        ASSERT_TRUE(user.Click(edit));
        // The click leaves the cursor wherever it landed in the text. Ctrl+Home puts it at the
        // start, so that the search does not begin in the middle of the log.
        ASSERT_TRUE(user.Key(edit, Qt::Key_Home, Qt::ControlModifier));
        ASSERT_TRUE(user.Key(edit, Qt::Key_F, Qt::ControlModifier));
        // findChild also returns a hidden line edit, so being found is not enough: the keys typed
        // next need an edit that is visible and has the focus.
        QPointer<QWidget> find = user.WaitForObject<QWidget>([output]() -> QWidget* {
            auto* text = output ? output->findChild<QLineEdit*>() : nullptr;
            return text != nullptr && text->isVisible() && text->hasFocus() ? text : nullptr;
        });
        ASSERT_TRUE(find);
        ASSERT_TRUE(user.Type(find, "ras"));
        ASSERT_TRUE(user.Key(find, Qt::Key_Return));
        EXPECT_TRUE(user.WaitFor([edit] {
            return AsEdit(edit) &&
                   AsEdit(edit)->textCursor().selectedText() == QStringLiteral("ras");
        }));

        // The close box minimises the window; only "Stop Debug" ends it.
        ASSERT_TRUE(user.CloseWindow(output));
        // A live pointer is half of this check: a window that was destroyed instead of minimised
        // would have cleared output.
        EXPECT_TRUE(user.WaitFor([output] { return output && output->isMinimized(); }));
        // The same button that opened the window now ends it. The QPointer turns null only when
        // the widget is deleted, so merely hiding the window would not satisfy the wait below.
        ASSERT_TRUE(user.ClickControl(main, IDC_START_DEBUG));
        EXPECT_TRUE(user.WaitFor([output] { return output.isNull(); }));
        ASSERT_TRUE(user.ClickControl(main, IDC_QUIT));
    });
    // A failed ASSERT inside the script leaves only the lambda, and the test goes on here. With
    // expected still empty, an empty clipboard text and a missing file would both compare equal to
    // it.
    ASSERT_FALSE(expected.empty());
    EXPECT_TRUE(copied.toStdString() == expected) << copied.left(200).toStdString();
    EXPECT_TRUE(WithoutCr(FileBytes(saved)) == expected) << FileBytes(saved).substr(0, 200);
    // The comparison above drops the CRs and would accept a file with bare LFs, so the CR LF line
    // ends are checked separately.
    EXPECT_NE(FileBytes(saved).find("\r\n"), std::string::npos);
}

TEST_F(DebugOutputFlowTest, TheRs232OutputScrollsBeyondItsFirstScreenful) {
    // Unlike the Udp test, the simulator comes first here, because the profile needs the name of
    // its serial device before VorTool starts.
    PhoneSim sim({"--serial", "--no-discovery"});
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    WithProfile([&sim](QtProfile& profile) {
        profile.WriteProfileString("Rs232", "COM1Device", sim.SerialDevice());
    });
    RunVorTool([&](VorToolUser& user) {
        QPointer<QWidget> main = user.MainWindow();
        ASSERT_TRUE(main);
        // Rs232 must be chosen before the debug button is clicked; without this click the same
        // button opens the Udp window, as in the test above.
        ASSERT_TRUE(user.ClickControl(main, IDC_RS232));
        ASSERT_TRUE(user.ClickControl(main, IDC_START_DEBUG));
        QPointer<QWidget> output = user.WaitForWindow("Rs232 Output");
        ASSERT_TRUE(output);
        // The text is requested only once the output window is open, and the record of what was
        // sent is read only after the simulator has logged it.
        ASSERT_TRUE(sim.Signal(SIGUSR1));
        ASSERT_TRUE(sim.Logged("rs232: debug text of"));
        std::string expected = sim.State("debug-rs232.sent");
        // The NULs go before the CRs: in "\r\0\n" the CR stands directly before the LF only once
        // the NUL is out, and WithoutCr would otherwise keep it.
        std::erase(expected, '\0');
        expected = WithoutCr(expected);
        QPointer<QWidget> edit = LogOfWindow<QPlainTextEdit>(user, output);
        ASSERT_TRUE(edit);
        ASSERT_TRUE(
            user.WaitFor([edit, &expected] { return TextOf(edit).toStdString() == expected; }));
        // More than a screenful, shown from its start.
        ASSERT_EQ(user.OnGui([edit] {
            return AsEdit(edit)->verticalScrollBar()->value() == 0 &&
                   AsEdit(edit)->verticalScrollBar()->maximum() > 0;
        }),
                  true);

        ASSERT_TRUE(user.Wheel(edit, 3));
        EXPECT_TRUE(user.WaitFor(
            [edit] { return AsEdit(edit) && AsEdit(edit)->verticalScrollBar()->value() > 0; }));
        ASSERT_TRUE(user.Click(edit));
        ASSERT_TRUE(user.Key(edit, Qt::Key_End, Qt::ControlModifier));
        EXPECT_TRUE(user.WaitFor([edit] {
            // The maximum is read afresh on each poll, so the check holds even if the range
            // changes while the view scrolls.
            QScrollBar* bar = AsEdit(edit) ? AsEdit(edit)->verticalScrollBar() : nullptr;
            return bar && bar->value() == bar->maximum();
        }));

        ASSERT_TRUE(user.CloseWindow(output));
        EXPECT_TRUE(user.WaitFor([output] { return output && output->isMinimized(); }));
        ASSERT_TRUE(user.ClickControl(main, IDC_START_DEBUG));
        EXPECT_TRUE(user.WaitFor([output] { return output.isNull(); }));
        ASSERT_TRUE(user.ClickControl(main, IDC_QUIT));
    });
}

namespace {

// On VorTool's thread: what the screen shows, the windows painted in the order they were
// opened (the main window, the output window, the open menu).
QImage ScreenImage(const std::vector<QPointer<QWidget>>& windows) {
    QScreen* screen = QGuiApplication::primaryScreen();
    QImage image(screen->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background must be filled before the windows are
    // painted.
    image.fill(Qt::darkCyan);
    QPainter painter(&image);
    // Later windows cover earlier ones, and those gone or hidden are left out. grab renders the
    // widget itself, so a window lying behind another still comes out whole, but without its title
    // bar and frame.
    for (const QPointer<QWidget>& window : windows)
        if (window && window->isVisible())
            painter.drawPixmap(window->geometry().topLeft(), window->grab());
    return image;
}

// The running Udp debug output window, in whatever language it speaks.
QWidget* UdpDebugWindow() {
    auto* main = dynamic_cast<CToolDlg*>(AppMainWindow());
    if (main == nullptr || main->UdpDebugMonitor() == nullptr)
        return nullptr;
    QWidget* window = &main->UdpDebugMonitor()->Window();
    // Null while the window is hidden keeps WaitForObject waiting until there is something to
    // click.
    return window->isVisible() ? window : nullptr;
}

// The parameter is the value given to "--lang"; it also goes into the picture's file name.
class DebugMenuScreenshotTest : public UserPathTest,
                                public testing::WithParamInterface<const char*> {};

} // namespace

TEST_P(DebugMenuScreenshotTest, TheLogsMenuOpensOverItInTheChosenLanguage) {
    const std::string language = GetParam();
    const std::uint16_t port = FreeUdpPort();
    WithProfile([port](QtProfile& profile) {
        profile.WriteProfileInt("UdpDebug", "Port", port);
        profile.WriteProfileInt("Peer", "IPAddress", 0x7F000002);
    });
    // Kept where VORTOOL_SCREENSHOTS says, to be looked at.
    const std::string folder = qEnvironmentVariableIsEmpty("VORTOOL_SCREENSHOTS")
                                   ? scratch.Path().string()
                                   : qEnvironmentVariable("VORTOOL_SCREENSHOTS").toStdString();
    // The language in the name keeps the runs from overwriting each other: debug-menu-en.png and
    // debug-menu-zh_CN.png.
    const std::string file = folder + "/debug-menu-" + language + ".png";
    std::unique_ptr<PhoneSim> sim;
    QStringList entries;
    RunVorTool(
        [&](VorToolUser& user) {
            QPointer<QWidget> main = user.MainWindow();
            ASSERT_TRUE(main);
            ASSERT_TRUE(user.ClickControl(main, IDC_START_DEBUG));
            QPointer<QWidget> output = user.WaitForObject<QWidget>(UdpDebugWindow);
            ASSERT_TRUE(output);
            ASSERT_TRUE(user.WaitFor(MonitorListening));
            sim = std::make_unique<PhoneSim>(
                std::vector<std::string>{"--no-discovery", "--debug-udp", "200", "--debug-count",
                                         "12", "--debug-port", std::to_string(port)});
            ASSERT_TRUE(sim->Logged("debug: sent 12 datagrams")) << sim->Log();
            const std::string expected = LogOf(*sim);
            QPointer<QWidget> edit = LogOfWindow<CDebugEdit>(user, output);
            ASSERT_TRUE(
                user.WaitFor([edit, &expected] { return TextOf(edit).toStdString() == expected; }));
            ASSERT_TRUE(user.Click(edit, Qt::RightButton, QPoint(160, 60)));
            QPointer<QMenu> menu = user.WaitForPopupMenu();
            ASSERT_TRUE(menu);
            // The entries and the picture are taken in one call while the menu is open. Separators
            // are skipped so that the entries line up by index with the English list below.
            const std::optional<bool> saved = user.OnGui([&] {
                for (QAction* action : menu->actions())
                    if (!action->isSeparator())
                        entries << action->text();
                return ScreenImage({main, output, QPointer<QWidget>(menu.data())})
                    .save(QString::fromStdString(file), "PNG");
            });
            EXPECT_EQ(saved, true) << file;
            // An open popup takes the mouse input, so the menu must be gone before the main
            // window's button is clicked.
            ASSERT_TRUE(user.Key(QPointer<QWidget>(menu.data()), Qt::Key_Escape));
            ASSERT_TRUE(user.WaitFor([menu] { return menu.isNull() || !menu->isVisible(); }));
            ASSERT_TRUE(user.ClickControl(main, IDC_START_DEBUG));
            ASSERT_TRUE(user.WaitFor([output] { return output.isNull(); }));
            ASSERT_TRUE(user.ClickControl(main, IDC_QUIT));
        },
        {"--lang", language});
    // The size is asserted because the loop indexes the English list with the same i; it also
    // stops the test when the script ended before reading the menu.
    ASSERT_EQ(entries.size(), 10) << entries.join(u'|').toStdString();
    const QStringList english = {"C&ut",    "&Copy",      "&Copy All",     "Select &All",
                                 "&Delete", "Clear log",  "&Save to file", "&Find...",
                                 "&Pause",  "&Timestamps"};
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (language == "en") {
            EXPECT_EQ(entries[i], english[i]);
        } else {
            // Chinese, keeping the entry's access key.
            EXPECT_TRUE(std::any_of(entries[i].begin(), entries[i].end(), [](QChar c) {
                return c.script() == QChar::Script_Han;
            })) << entries[i].toStdString();
            // Only the presence of an access key must agree, not its letter: "&Copy" demands one,
            // while "Clear log" demands that there is none.
            EXPECT_EQ(entries[i].contains(u'&'), english[i].contains(u'&'))
                << entries[i].toStdString();
        }
    }
    EXPECT_FALSE(QImage(QString::fromStdString(file)).isNull());
}

INSTANTIATE_TEST_SUITE_P(Languages, DebugMenuScreenshotTest, testing::Values("en", "zh_CN"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             // The std::string makes this compare the characters, not the
                             // pointers. Every value other than "en" is named "Chinese", so a
                             // third language needs a name of its own here, as duplicate names are
                             // refused.
                             return std::string(param.param) == "en" ? "English" : "Chinese";
                         });
