// CUdpDebugWnd: the "Udp Debug Output" window, 600 x 400 at the top-left of the screen,
// its log (CDebugEdit) filling it. It lives on the GUI thread and takes the decoded text of
// CUdpDebugThread through a CGuiThreadBridge (WM_OUTPUT_TEXT). Closing it only minimises
// it: "Stop Debug" ends it. Ctrl+F opens a find bar under the log; a search pauses the log
// so that the match it selects stays put.
#pragma once

#include <QtGlobal>

#include "debug/windows/DebugEdit.h"
#include "debug/windows/LogFeed.h"
#include "platform/threads/MessageThread.h"

#include <QWidget>

class QLabel;
class QLineEdit;

inline constexpr char kUdpDebugTitle[] = QT_TRANSLATE_NOOP("CUdpDebugWnd", "Udp Debug Output");

class CUdpDebugWnd : public QWidget, public IThreadWindow {
public:
    CUdpDebugWnd(CDebugLogLimit limit, IPrompt& prompt);

    void OnMessage(ThreadMessage& message) override;

    CDebugEdit& Edit() { return *m_edit; }
    CLogFeed& Feed() { return m_feed; }

    void ShowFind();
    // Selects the next match of the find bar's text (backwards: the previous one), from the
    // caret on and then from the other end; false when there is none.
    bool FindNext(bool backwards = false);
    QLineEdit& FindText() { return *m_findText; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CloseFind();

    CDebugEdit* m_edit;
    QWidget* m_findBar;
    QLineEdit* m_findText;
    QLabel* m_findStatus;
    bool m_findPaused = false; // the search paused the log
    CLogFeed m_feed;
};
