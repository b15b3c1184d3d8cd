// CDebugEdit: the log of the "Udp Debug Output" window, a CLogEdit with its own context
// menu. The menu's nine entries and their command numbers are those of the window of old;
// after a separator come the log's own: Find (Ctrl+F), Pause (the view stops following the
// end, nothing is dropped) and Timestamps (each line begins with its time of arrival).
#pragma once

#include "debug/windows/LogEdit.h"

#include <QAction>
#include <functional>
#include <span>

class IPrompt;
class QMenu;

namespace debug_edit_ids {
inline constexpr int ID_EDIT_CUT = 0x300;
inline constexpr int ID_EDIT_COPY = 0x301;
inline constexpr int ID_EDIT_PASTE = 0x302;
inline constexpr int ID_EDIT_CLEAR = 0x303; // deletes the selection
inline constexpr int ID_EDIT_UNDO = 0xC7;
inline constexpr int ID_SELECT_ALL = 0x7400;
inline constexpr int ID_SAVE_TO_FILE = 0x7401;
inline constexpr int ID_COPY_ALL = 0x7403;
inline constexpr int ID_CLEAR_LOG = 0x7404;
inline constexpr int ID_FIND = 0x7405;
inline constexpr int ID_PAUSE = 0x7406;
inline constexpr int ID_TIMESTAMPS = 0x7407;
} // namespace debug_edit_ids

// One entry of the context menu; a separator has command 0.
struct DebugMenuEntry {
    const char* text;
    int command;
};
std::span<const DebugMenuEntry> DebugMenuEntries();

inline constexpr int kDebugEditId = 1029;

class CDebugEdit : public CLogEdit {
public:
    CDebugEdit(CDebugLogLimit limit, IPrompt& prompt, QWidget* parent = nullptr);

    // Builds the context menu, runs it at screenPosition and carries out the chosen command.
    virtual void PopupMenu(const QPoint& screenPosition);
    // The context menu's entries, in order, as PopupMenu shows them.
    void BuildMenu(QMenu& menu);
    // Carries out a command of the menu (the low word of id counts).
    void OnCommand(int id);

    bool TimestampsOn() const { return m_timestamps->isChecked(); }
    void SetTimestamps(bool on) { m_timestamps->setChecked(on); }
    // Called when the user asks for the search, or switches timestamps.
    void SetFindHandler(std::function<void()> handler) { m_onFind = std::move(handler); }
    void SetTimestampsHandler(std::function<void(bool)> handler) {
        m_onTimestamps = std::move(handler);
    }
    // Called after Pause was switched.
    void SetPauseHandler(std::function<void(bool)> handler) { m_onPause = std::move(handler); }

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void SaveToFile();
    void CopyAll();

    IPrompt& m_prompt;
    QAction* m_find;
    QAction* m_pause;
    QAction* m_timestamps;
    std::function<void()> m_onFind;
    std::function<void(bool)> m_onTimestamps;
    std::function<void(bool)> m_onPause;
};
