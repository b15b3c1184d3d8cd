// The log of the "Udp Debug Output" window: its context menu, its commands, saving, and
// how new text meets the user's caret, a pause and the log's bound.
#include "debug/windows/DebugEdit.h"

#include "platform/Prompt.h"
#include "testsupport/RunProgram.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QTimer>
#include <fstream>
#include <gtest/gtest.h>

using namespace debug_edit_ids;

namespace {

struct DebugEditTest : ::testing::Test {
    void SetUp() override { edit.setPlainText(QStringLiteral("line one\nline two\n")); }
    // Selects "two".
    void SelectTwo() {
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(14);
        cursor.setPosition(17, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
    }
    void PlaceCaret(int position) {
        QTextCursor cursor = edit.textCursor();
        cursor.setPosition(position);
        edit.setTextCursor(cursor);
    }
    QString Text() const { return edit.toPlainText(); }
    static QString Clipboard() { return QApplication::clipboard()->text(); }

    ScriptedPrompt prompt;
    CDebugEdit edit{CDebugLogLimit(kDefaultLogCapacity), prompt};
    ScratchDir scratch;
};

} // namespace

TEST_F(DebugEditTest, MenuHasTheNineEntriesInOrderThenTheLogsOwn) {
    QMenu menu;
    edit.BuildMenu(menu);
    struct Entry {
        const char* text; // null: separator
        int command;
    };
    const Entry expected[] = {
        {"C&ut", 0x300},           {"&Copy", 0x301},   {"&Copy All", 0x7403}, {nullptr, 0},
        {"Select &All", 0x7400},   {"&Delete", 0x303}, {"Clear log", 0x7404}, {nullptr, 0},
        {"&Save to file", 0x7401}, {nullptr, 0},       {"&Find...", 0x7405},  {"&Pause", 0x7406},
        {"&Timestamps", 0x7407},
    };
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), static_cast<qsizetype>(std::size(expected)));
    for (qsizetype i = 0; i < actions.size(); ++i) {
        const Entry& entry = expected[i];
        EXPECT_EQ(actions[i]->isSeparator(), entry.text == nullptr) << i;
        if (entry.text == nullptr)
            continue;
        EXPECT_EQ(actions[i]->text().toStdString(), entry.text) << i;
        EXPECT_EQ(actions[i]->data().toInt(), entry.command) << i;
        EXPECT_TRUE(actions[i]->isEnabled()) << i;
    }
    EXPECT_TRUE(actions[11]->isCheckable());
    EXPECT_TRUE(actions[12]->isCheckable());
    EXPECT_EQ(actions[10]->shortcut(), QKeySequence(QKeySequence::Find));
}

TEST_F(DebugEditTest, CommandsActOnTheSelectionTheLogAndTheClipboard) {
    const struct {
        int command;
        QString text;
        QString clipboard; // what the clipboard holds afterwards ("before" when untouched)
        QString selected;
    } cases[] = {
        {ID_EDIT_CUT, "line one\nline \n", "two", ""},
        {ID_EDIT_COPY, "line one\nline two\n", "two", "two"},
        {ID_COPY_ALL, "line one\nline two\n", "line one\nline two\n", "two"},
        {ID_SELECT_ALL, "line one\nline two\n", "before", QString("line one\u2029line two\u2029")},
        {ID_EDIT_CLEAR, "line one\nline \n", "before", ""},
        {ID_CLEAR_LOG, "", "before", ""},
        {ID_EDIT_PASTE, "line one\nline before\n", "before", ""},
        {0x10000 | ID_EDIT_COPY, "line one\nline two\n", "two", "two"}, // the low word counts
    };
    for (const auto& c : cases) {
        SetUp();
        SelectTwo();
        QApplication::clipboard()->setText(QStringLiteral("before"));
        edit.OnCommand(c.command);
        EXPECT_EQ(Text(), c.text) << std::hex << c.command;
        EXPECT_EQ(Clipboard(), c.clipboard) << std::hex << c.command;
        EXPECT_EQ(edit.textCursor().selectedText(), c.selected) << std::hex << c.command;
    }
}

TEST_F(DebugEditTest, CopyAllOfAnEmptyLogPutsAnEmptyText) {
    edit.OnCommand(ID_CLEAR_LOG);
    QApplication::clipboard()->setText(QStringLiteral("before"));
    edit.OnCommand(ID_COPY_ALL);
    EXPECT_EQ(Clipboard(), QString());
}

TEST_F(DebugEditTest, ThePopupMenuRunsTheChosenCommand) {
    QTimer::singleShot(0, [] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* action : menu->actions())
            if (action->data().toInt() == ID_CLEAR_LOG)
                menu->setActiveAction(action);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(menu, &enter);
    });
    edit.PopupMenu(QPoint(10, 10));
    EXPECT_EQ(Text(), QString());
}

TEST_F(DebugEditTest, SaveToFileWritesTheLogAsShownWithCrLf) {
    const std::string path = scratch / "debug.log";
    prompt.QueueFile(path);
    edit.OnCommand(ID_SAVE_TO_FILE);
    EXPECT_EQ(ReadFile(path), "line one\r\nline two\r\n");
    ASSERT_EQ(prompt.FileChoices().size(), 1u);
    const FileChoice& choice = prompt.FileChoices()[0];
    EXPECT_FALSE(choice.open);
    EXPECT_EQ(choice.defaultExt, "log");
    EXPECT_EQ(choice.initialName, "*.log");
    EXPECT_EQ(choice.filter, "");
    EXPECT_TRUE(prompt.Messages().empty());

    // An empty log makes an empty file; a file that was there is replaced.
    edit.OnCommand(ID_CLEAR_LOG);
    prompt.QueueFile(path);
    edit.OnCommand(ID_SAVE_TO_FILE);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(ReadFile(path), "");

    // Cancelled: nothing is written.
    edit.setPlainText(QStringLiteral("new"));
    prompt.QueueFile(std::nullopt);
    edit.OnCommand(ID_SAVE_TO_FILE);
    EXPECT_EQ(ReadFile(path), "");
}

TEST_F(DebugEditTest, SaveToFileThatCannotBeWrittenSaysSoAndKeepsEverything) {
    const std::string notAFolder = scratch / "file";
    std::ofstream(notAFolder) << "kept";
    std::filesystem::create_directory(scratch / "folder");
    for (const std::string& path : {notAFolder + "/debug.log", scratch / "folder"}) {
        prompt.QueueFile(path);
        edit.OnCommand(ID_SAVE_TO_FILE);
    }
    EXPECT_EQ(prompt.MessageTexts(),
              (std::vector<std::string>{"Can not create dest file", "Can not create dest file"}));
    EXPECT_EQ(ReadFile(notAFolder), "kept");
    EXPECT_TRUE(std::filesystem::is_directory(scratch / "folder"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(scratch / "folder"), {}), 0);
    EXPECT_EQ(Text(), "line one\nline two\n");
}

TEST_F(DebugEditTest, NewTextReplacesTheSelectionOrGoesToTheEndWhenPaused) {
    const struct {
        const char* what;
        bool paused;
        int caret; // -1: "two" selected
        QString text;
        QString selected;
    } cases[] = {
        {"caret at the end", false, 18, "line one\nline two\nnew\n", ""},
        {"caret placed by the user", false, 8, "line onenew\n\nline two\n", ""},
        {"selection", false, -1, "line one\nline new\n\n", ""},
        {"paused keeps the selection", true, -1, "line one\nline two\nnew\n", "two"},
        {"paused keeps the caret", true, 8, "line one\nline two\nnew\n", ""},
    };
    for (const auto& c : cases) {
        SetUp();
        edit.SetPaused(false);
        if (c.caret < 0)
            SelectTwo();
        else
            PlaceCaret(c.caret);
        edit.SetPaused(c.paused);
        if (c.caret < 0)
            SelectTwo(); // a resume would have moved the caret
        else
            PlaceCaret(c.caret);
        edit.InsertLog(QStringLiteral("new\r\n"));
        EXPECT_EQ(Text(), c.text) << c.what;
        EXPECT_EQ(edit.textCursor().selectedText(), c.selected) << c.what;
        if (c.paused) {
            EXPECT_EQ(edit.textCursor().position(), c.caret < 0 ? 17 : c.caret) << c.what;
        }
    }
}

TEST_F(DebugEditTest, ResumingFollowsTheEndAgain) {
    PlaceCaret(3);
    edit.OnCommand(ID_PAUSE);
    EXPECT_TRUE(edit.IsPaused());
    edit.OnCommand(ID_PAUSE);
    EXPECT_FALSE(edit.IsPaused());
    EXPECT_EQ(edit.textCursor().position(), Text().size());
}

TEST(DebugEditLimit, OldestLinesGoAndTheLogSaysSoOnce) {
    ScriptedPrompt prompt;
    const CDebugLogLimit limit(kSmallestLogCapacity);
    CDebugEdit edit(limit, prompt);
    const QString notice = QString::fromStdString(limit.Notice()).trimmed();
    for (int i = 0; i < 200; ++i)
        edit.InsertLog(
            QStringLiteral("line %1 %2\r\n").arg(i, 4, 10, QChar('0')).arg(QString(80, 'x')));
    const QStringList lines = edit.toPlainText().split(u'\n');
    EXPECT_LE(static_cast<std::size_t>(edit.document()->characterCount()), limit.Capacity());
    EXPECT_EQ(lines.front(), notice);
    EXPECT_EQ(lines.count(notice), 1);
    EXPECT_TRUE(lines[lines.size() - 2].startsWith(QStringLiteral("line 0199 ")))
        << lines.last().toStdString();
    // The lines left are the newest, in order and whole.
    for (qsizetype i = 1; i + 2 < lines.size(); ++i)
        EXPECT_EQ(lines[i].mid(5, 4).toInt() + 1, lines[i + 1].mid(5, 4).toInt());
    EXPECT_EQ(lines[1].size(), 90);
    // Clearing the log clears the notice with it.
    edit.OnCommand(ID_CLEAR_LOG);
    edit.InsertLog(QStringLiteral("again\r\n"));
    EXPECT_EQ(edit.toPlainText(), "again\n");
}
