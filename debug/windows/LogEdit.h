// CLogEdit: the edit control of the debug output windows. It holds text the phone sent,
// up to a bound (CDebugLogLimit): past it the oldest lines go and a notice line at the top
// says so, once. New text is inserted where the Windows edit control of old inserted it,
// at the current selection (at the end, unless the user put the caret or a selection
// elsewhere); with following on the view then keeps the caret in sight. Paused, the log
// goes on growing at its end while the view, the caret and the selection stay where the
// user left them, so nothing is lost and nothing the user is reading moves.
#pragma once

#include "debug/DebugLogLimit.h"

#include <QPlainTextEdit>

class CLogEdit : public QPlainTextEdit {
public:
    // follow: the view follows the caret after each insertion (automatic vertical scroll).
    CLogEdit(CDebugLogLimit limit, bool follow, QWidget* parent = nullptr);

    void InsertLog(const QString& text);
    // Lines of the log were dropped before they reached it (it says so at its top).
    void NoteDropped();
    // Empties the log, notice included.
    void ClearLog();

    bool IsPaused() const { return m_paused; }
    // Resuming puts the caret at the end and follows it again.
    void SetPaused(bool paused);
    const CDebugLogLimit& Limit() const { return m_limit; }

private:
    bool Following() const { return m_follow && !m_paused; }
    void Trim();
    void ShowNotice();

    CDebugLogLimit m_limit;
    bool m_follow;
    bool m_paused = false;
    bool m_noticeShown = false; // the first line is the notice
};
