// The "Rs232 Output" window: the face, on the GUI thread, of the RS232 link's window in
// display mode. It is made hidden; WM_OUTPUT_SHOW from the link thread shows it at the
// top-left, 600 x 400, with a plain log (no context menu, the view not following the end);
// WM_OUTPUT_TEXT adds what the phone wrote on the line. Closing it only minimises it; it
// goes with the RS232 output session ("Stop Debug").
#pragma once

#include <QtGlobal>

#include "debug/windows/LogEdit.h"
#include "debug/windows/LogFeed.h"
#include "gui/GuiThreadBridge.h"
#include "platform/threads/MessageThread.h"

#include <QWidget>
#include <memory>

inline constexpr char kRs232OutputTitle[] = QT_TRANSLATE_NOOP("CRs232OutputWnd", "Rs232 Output");
inline constexpr int kRs232EditId = 1027;

class CRs232OutputWnd : public QWidget, public IThreadWindow {
public:
    explicit CRs232OutputWnd(CDebugLogLimit limit);

    void OnMessage(ThreadMessage& message) override;

    // Null until the window is shown.
    CLogEdit* Edit() { return m_edit; }
    CLogFeed& Feed() { return m_feed; }
    bool Shown() const { return m_display; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void Show();

    CDebugLogLimit m_limit;
    bool m_display = false;
    CLogEdit* m_edit = nullptr;
    CLogFeed m_feed;
};

// The window and the bridge the link thread posts to; the link must be closed before the
// session goes.
class CRs232OutputSession {
public:
    explicit CRs232OutputSession(CDebugLogLimit limit) : m_window(limit), m_bridge(m_window) {}
    IMessageTarget& Target() { return m_bridge; }
    CRs232OutputWnd& Window() { return m_window; }

private:
    CRs232OutputWnd m_window;
    CGuiThreadBridge m_bridge;
};
