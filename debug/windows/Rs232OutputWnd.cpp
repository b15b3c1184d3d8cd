#include "debug/windows/Rs232OutputWnd.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;
constexpr int kEditWidth = 594;
constexpr int kEditHeight = 375;

// Caption, system menu, minimise and close box; no sizing frame, no maximise box.
constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint;

} // namespace

CRs232OutputWnd::CRs232OutputWnd(CDebugLogLimit limit) : QWidget(nullptr, kFrame), m_limit(limit) {
    setWindowTitle(QCoreApplication::translate("CRs232OutputWnd", kRs232OutputTitle));
    setGeometry(0, 0, 0, 0);
}

void CRs232OutputWnd::OnMessage(ThreadMessage& message) {
    if (message.message == WM_OUTPUT_SHOW)
        Show();
    else if (message.message == WM_OUTPUT_TEXT)
        m_feed.Take(message.data);
}

void CRs232OutputWnd::Show() {
    if (m_display)
        return;
    m_display = true;
    setFixedSize(kWidth, kHeight);
    move(0, 0);
    m_edit = new CLogEdit(m_limit, false, this);
    m_edit->setObjectName(QString::number(kRs232EditId));
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->setGeometry(0, 0, kEditWidth, kEditHeight);
    m_feed.SetEdit(m_edit);
    show();
    raise();
    activateWindow();
}

void CRs232OutputWnd::closeEvent(QCloseEvent* event) {
    event->ignore();
    showMinimized();
}
