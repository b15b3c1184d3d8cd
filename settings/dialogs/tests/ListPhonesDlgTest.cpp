// The List Phones dialog against the phone simulator, on loopback with ports of each test's
// own: the rows it lists, Refresh, OK, and the listeners it leaves when it ends.
#include "settings/dialogs/ListPhonesDlg.h"

#include "platform/Profile.h"
#include "platform/Prompt.h"
#include "res/ListPhonesDialogResource.h"
#include "testsupport/LinkTestSupport.h"
#include "testsupport/PhoneSim.h"
#include "testsupport/UdpPeer.h"

#include <QHeaderView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

using namespace list_phones_ids;

namespace {

// The answer a phone at address (four octets) sends; the MAC address ends in macLast.
std::string Record(const char (&address)[5], char macLast, const std::string& firmware) {
    std::string record(64, '\0');
    record.replace(0, 4, address, 4);
    record.replace(4, 6, std::string("\x02\x5a\xc3\x00\x00", 5) + macLast);
    record.replace(10, firmware.size(), firmware);
    record.replace(40, 4, "8009");
    record[60] = 0; // static
    record[61] = 1; // logged on
    record[62] = 1; // busy
    record[63] = 4; // iax2
    return record;
}

// A socket bound without address reuse; false when the port is held by one that allows it.
bool CanBindAlone(std::uint16_t port) {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in own{};
    own.sin_family = AF_INET;
    own.sin_port = htons(port);
    own.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&own), sizeof own) == 0;
    close(probe);
    return bound;
}

class ListPhonesDlgTest : public testing::Test {
protected:
    ListPhonesDlgTest() {
        profile.WriteProfileString("Peer", "LocalAddress", "127.0.0.1");
        profile.WriteProfileInt("ListPhones", "ProbePort", probePort);
        profile.WriteProfileInt("ListPhones", "AnswerPort1", answerPorts[0]);
        profile.WriteProfileInt("ListPhones", "AnswerPort2", answerPorts[1]);
    }

    // phonesim's switches for this test's probe port, answering on the given answer ports.
    std::vector<std::string> SimArgs(std::initializer_list<int> answerOn,
                                     std::vector<std::string> more = {}) const {
        std::vector<std::string> args = {"--probe-port", std::to_string(probePort)};
        for (int which : answerOn)
            args.insert(args.end(), {"--answer-port", std::to_string(answerPorts[which])});
        args.insert(args.end(), more.begin(), more.end());
        return args;
    }

    void Open() {
        dlg = std::make_unique<CListPhonesDlg>(profile, prompt, nullptr);
        dlg->Create();
        list = dlg->Item<QTreeWidget>(IDC_PHONE_LIST);
    }
    int Rows() const { return list->topLevelItemCount(); }
    bool WaitForRows(int n) const {
        return QTest::qWaitFor([&] { return Rows() >= n; }, 5000);
    }
    // No further row turns up for a while.
    void ExpectRowsStay(int n) const {
        QTest::qWait(300);
        EXPECT_EQ(Rows(), n);
    }
    std::vector<QString> Row(int row) const {
        std::vector<QString> texts;
        for (int column = 0; column < list->columnCount(); ++column)
            texts.push_back(list->topLevelItem(row)->text(column));
        return texts;
    }
    void Click(int id) { dlg->Item<QPushButton>(id)->click(); }
    void ClickCell(int row, int column) {
        const QRect rowRect = list->visualItemRect(list->topLevelItem(row));
        const QHeaderView* header = list->header();
        QTest::mouseClick(
            list->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(column) + 5, rowRect.center().y()));
    }

    std::uint16_t probePort = FreeUdpPort();
    std::array<std::uint16_t, 2> answerPorts = {FreeUdpPort(), FreeUdpPort()};
    MemoryProfile profile;
    ScriptedPrompt prompt;
    std::unique_ptr<CListPhonesDlg> dlg;
    QTreeWidget* list = nullptr;
};

} // namespace

TEST_F(ListPhonesDlgTest, RowsAreSortedByTheAddressText) {
    // Two phones that send their own records: 192.168.1.10 sorts before 192.168.1.9 as text.
    // By the MAC column the order would be the other way round.
    PhoneSim nine(SimArgs({0}), {{"discovery.bin", Record("\xC0\xA8\x01\x09", 0x0a, "VA350")}});
    PhoneSim ten(SimArgs({1}),
                 {{"discovery.bin", Record("\xC0\xA8\x01\x0A", 0x0b, "VA350 Caf\xE9 1.67")}});
    ASSERT_TRUE(nine.Ready()) << nine.Log();
    ASSERT_TRUE(ten.Ready()) << ten.Log();
    Open();
    ASSERT_TRUE(WaitForRows(2)) << nine.Log() << ten.Log();
    ExpectRowsStay(2);
    EXPECT_TRUE(prompt.Messages().empty());

    EXPECT_EQ(Row(0), (std::vector<QString>{"192.168.1.10", "02-5a-c3-00-00-0b",
                                            QString::fromUtf8("VA350 Café 1.67"), "static", "iax2",
                                            "8009", "Yes", "Yes"}));
    EXPECT_EQ(Row(1)[0], "192.168.1.9");
    EXPECT_EQ(Row(1)[2], "VA350");
    // A click on a heading leaves the order alone.
    QHeaderView* header = list->header();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    EXPECT_EQ(Row(0)[0], "192.168.1.10");

    // The columns, each centred, with their widths.
    const std::vector<QString> headings = {"IP Address", "Mac Address", "Type & Version",
                                           "IP Type",    "Protocol",    "Phone Number",
                                           "Log on",     "Busy"};
    const int widths[] = {130, 160, 200, 80, 80, 140, 70, 60};
    ASSERT_EQ(list->columnCount(), 8);
    for (int column = 0; column < 8; ++column) {
        EXPECT_EQ(list->headerItem()->text(column), headings[column]);
        EXPECT_EQ(header->sectionSize(column), widths[column]) << column;
        EXPECT_EQ(list->topLevelItem(0)->textAlignment(column), Qt::AlignCenter) << column;
    }
    EXPECT_EQ(header->defaultAlignment(), Qt::AlignCenter);
}

TEST_F(ListPhonesDlgTest, EveryColumnIsShownWholeInsideTheDialog) {
    Open();
    dlg->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    const QHeaderView* header = list->header();
    EXPECT_EQ(header->sectionSize(7), 60);
    EXPECT_LE(header->sectionViewportPosition(7) + header->sectionSize(7),
              list->viewport()->width());
    EXPECT_EQ(list->horizontalScrollBar()->maximum(), 0);
    // The list keeps its margin to the dialog's right edge.
    EXPECT_GE(dlg->width() - list->geometry().right(), list->geometry().left());
}

TEST_F(ListPhonesDlgTest, APhoneAnsweringOnBothPortsIsListedTwice) {
    PhoneSim sim(SimArgs({0, 1}, {"--ip-mode", "2", "--protocol", "9", "--logged-on", "2"}));
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    Open();
    ASSERT_TRUE(WaitForRows(2)) << sim.Log();
    ExpectRowsStay(2);
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(Row(row), (std::vector<QString>{"127.0.0.2", "02-5a-c3-00-00-01", "phonesim",
                                                  "pppoe", "others", "", "No", "No"}));
}

TEST_F(ListPhonesDlgTest, RefreshEmptiesTheListAndAsksAgain) {
    auto sim = std::make_unique<PhoneSim>(SimArgs({0}, {"--phones", "2"}));
    ASSERT_TRUE(sim->Ready()) << sim->Log();
    Open();
    ASSERT_TRUE(WaitForRows(2)) << sim->Log();

    Click(IDC_REFRESH);
    EXPECT_EQ(Rows(), 0);
    ASSERT_TRUE(WaitForRows(2)) << sim->Log();
    ExpectRowsStay(2);

    // Phones that no longer answer are gone after the next Refresh.
    sim.reset();
    Click(IDC_REFRESH);
    ExpectRowsStay(0);
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(ListPhonesDlgTest, OkHandsBackTheAddressOfTheSelectedRowOrNothing) {
    PhoneSim sim(SimArgs({0}, {"--phones", "2"}));
    ASSERT_TRUE(sim.Ready()) << sim.Log();
    Open();
    ASSERT_TRUE(WaitForRows(2)) << sim.Log();
    Click(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_EQ(dlg->ChosenAddress(), "");

    Open();
    ASSERT_TRUE(WaitForRows(2)) << sim.Log();
    ClickCell(1, 5); // a click anywhere in the row selects all of it
    ASSERT_EQ(list->selectedItems().size(), 1);
    EXPECT_EQ(list->selectionModel()->selectedIndexes().size(), 8);
    ClickCell(0, 2); // one row at a time
    EXPECT_EQ(list->selectedItems(), QList<QTreeWidgetItem*>{list->topLevelItem(0)});
    Click(IDOK);
    EXPECT_EQ(dlg->result(), IDOK);
    EXPECT_EQ(dlg->ChosenAddress(), "127.0.0.2");
}

TEST_F(ListPhonesDlgTest, TheEndOfTheDialogLeavesBothListeners) {
    const int threads = BaselineThreadCount();
    Open();
    EXPECT_FALSE(CanBindAlone(answerPorts[0]));
    EXPECT_FALSE(CanBindAlone(answerPorts[1]));
    Click(IDCANCEL);
    EXPECT_EQ(dlg->result(), IDCANCEL);
    EXPECT_TRUE(CanBindAlone(answerPorts[0]));
    EXPECT_TRUE(CanBindAlone(answerPorts[1]));
    EXPECT_TRUE(ThreadsBackTo(threads));
    // Refresh after the end probes nothing and tells nothing.
    Click(IDC_REFRESH);
    EXPECT_TRUE(prompt.Messages().empty());
}

TEST_F(ListPhonesDlgTest, AProbeThatCannotGoOutAndPortsThatCannotListenAreTold) {
    // An address that is none of this computer's: nothing can be bound or joined there.
    profile.WriteProfileString("Peer", "LocalAddress", "192.0.2.1");
    Open();
    EXPECT_EQ(
        prompt.MessageTexts(),
        (std::vector<std::string>{ProbeFailedText(probePort), ListenerFailedText(answerPorts[0]),
                                  ListenerFailedText(answerPorts[1])}));
    EXPECT_EQ(Rows(), 0);
    Click(IDC_REFRESH);
    EXPECT_EQ(prompt.MessageTexts().back(), ProbeFailedText(probePort));
}

// Any host can answer the probe: a flood of different answers fills the list up to its row
// limit, and no further.
TEST_F(ListPhonesDlgTest, AFloodOfAnswersStopsAtTheRowLimit) {
    Open();
    UdpPeer flood("127.0.0.5");
    ASSERT_TRUE(flood.Bound());
    std::atomic<bool> full = false;
    std::thread sender([&] {
        // On until the list is full, then as many again as the limit's eighth.
        unsigned extra = 0;
        for (unsigned n = 0; n < 200000 && extra < kPhoneListRowLimit / 8; ++n) {
            std::string record = Record("\x0A\x00\x00\x01", 0, "flood");
            record.replace(4, 4, reinterpret_cast<const char*>(&n), 4);
            flood.SendTo(kLoopback, answerPorts[0], {record.begin(), record.end()});
            extra += full ? 1 : 0;
            if (n % 32 == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const bool filled = QTest::qWaitFor(
        [&] { return static_cast<std::size_t>(Rows()) >= kPhoneListRowLimit; }, 60000);
    full = true;
    sender.join();
    ASSERT_TRUE(filled) << Rows();
    ExpectRowsStay(static_cast<int>(kPhoneListRowLimit));
}
