#include "debug/windows/DebugEdit.h"

#include "gui/PhoneText.h"
#include "platform/Prompt.h"
#include "platform/TextFile.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QMenu>

using namespace debug_edit_ids;

namespace {

constexpr DebugMenuEntry kEntries[] = {
    {QT_TRANSLATE_NOOP("CDebugEdit", "C&ut"), ID_EDIT_CUT},
    {QT_TRANSLATE_NOOP("CDebugEdit", "&Copy"), ID_EDIT_COPY},
    {QT_TRANSLATE_NOOP("CDebugEdit", "&Copy All"), ID_COPY_ALL},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("CDebugEdit", "Select &All"), ID_SELECT_ALL},
    {QT_TRANSLATE_NOOP("CDebugEdit", "&Delete"), ID_EDIT_CLEAR},
    {QT_TRANSLATE_NOOP("CDebugEdit", "Clear log"), ID_CLEAR_LOG},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("CDebugEdit", "&Save to file"), ID_SAVE_TO_FILE},
    {nullptr, 0},
    {QT_TRANSLATE_NOOP("CDebugEdit", "&Find..."), ID_FIND},
    {QT_TRANSLATE_NOOP("CDebugEdit", "&Pause"), ID_PAUSE},
    {QT_TRANSLATE_NOOP("CDebugEdit", "&Timestamps"), ID_TIMESTAMPS},
};

} // namespace

std::span<const DebugMenuEntry> DebugMenuEntries() {
    return kEntries;
}

CDebugEdit::CDebugEdit(CDebugLogLimit limit, IPrompt& prompt, QWidget* parent)
    : CLogEdit(limit, true, parent), m_prompt(prompt),
      m_find(new QAction(QCoreApplication::translate("CDebugEdit", "&Find..."), this)),
      m_pause(new QAction(QCoreApplication::translate("CDebugEdit", "&Pause"), this)),
      m_timestamps(new QAction(QCoreApplication::translate("CDebugEdit", "&Timestamps"), this)) {
    setObjectName(QString::number(kDebugEditId));
    // The log's own entries keep their state and shortcuts between menus.
    m_find->setShortcut(QKeySequence::Find);
    m_pause->setCheckable(true);
    m_pause->setShortcuts({QKeySequence(Qt::Key_ScrollLock), QKeySequence(Qt::Key_Pause)});
    m_timestamps->setCheckable(true);
    for (auto [action, id] : {std::pair{m_find, ID_FIND}, std::pair{m_pause, ID_PAUSE},
                              std::pair{m_timestamps, ID_TIMESTAMPS}}) {
        action->setData(id);
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
    connect(m_find, &QAction::triggered, this, [this] {
        if (m_onFind)
            m_onFind();
    });
    connect(m_pause, &QAction::toggled, this, [this](bool on) {
        SetPaused(on);
        if (m_onPause)
            m_onPause(on);
    });
    connect(m_timestamps, &QAction::toggled, this, [this](bool on) {
        if (m_onTimestamps)
            m_onTimestamps(on);
    });
}

void CDebugEdit::contextMenuEvent(QContextMenuEvent* event) {
    PopupMenu(event->globalPos());
}

void CDebugEdit::BuildMenu(QMenu& menu) {
    for (const DebugMenuEntry& entry : kEntries) {
        if (entry.command == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* own = entry.command == ID_FIND         ? m_find
                       : entry.command == ID_PAUSE      ? m_pause
                       : entry.command == ID_TIMESTAMPS ? m_timestamps
                                                        : nullptr;
        if (own) {
            menu.addAction(own);
            continue;
        }
        QAction* action = menu.addAction(QCoreApplication::translate("CDebugEdit", entry.text));
        action->setData(entry.command);
    }
}

void CDebugEdit::PopupMenu(const QPoint& screenPosition) {
    setFocus();
    QMenu menu(this);
    BuildMenu(menu);
    QAction* chosen = menu.exec(screenPosition);
    // The log's own entries act through their actions; the others are commands.
    if (chosen && chosen != m_find && chosen != m_pause && chosen != m_timestamps)
        OnCommand(chosen->data().toInt());
}

void CDebugEdit::OnCommand(int id) {
    switch (id & 0xFFFF) {
    case ID_EDIT_CUT:
        cut();
        break;
    case ID_EDIT_COPY:
        copy();
        break;
    case ID_EDIT_PASTE:
        paste();
        break;
    case ID_EDIT_CLEAR:
        textCursor().removeSelectedText();
        break;
    case ID_EDIT_UNDO:
        undo();
        break;
    case ID_SELECT_ALL:
        selectAll();
        break;
    case ID_SAVE_TO_FILE:
        SaveToFile();
        break;
    case ID_COPY_ALL:
        CopyAll();
        break;
    case ID_CLEAR_LOG:
        ClearLog();
        break;
    case ID_FIND:
        m_find->trigger();
        break;
    case ID_PAUSE:
        m_pause->toggle();
        break;
    case ID_TIMESTAMPS:
        m_timestamps->toggle();
        break;
    default:
        break;
    }
}

void CDebugEdit::CopyAll() {
    QApplication::clipboard()->setText(toPlainText());
}

// The whole log as shown, in the phone's code page with CR LF line ends. A file that
// cannot be written completely leaves the old one (and the log) as it was.
void CDebugEdit::SaveToFile() {
    const std::optional<std::string> path =
        m_prompt.ChooseFile({.open = false, .defaultExt = "log", .initialName = "*.log"});
    if (!path)
        return;
    AtomicFileWriter file;
    if (!file.Open(*path) || !file.WriteText(UiTextToPhone(toPlainText())) || !file.Commit())
        m_prompt.MessageBox("Can not create dest file");
}
