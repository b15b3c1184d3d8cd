#include "debug/windows/UdpDebugWnd.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 600;
constexpr int kHeight = 400;

// Caption, system menu, minimise and close box; no maximise box.
constexpr Qt::WindowFlags kFrame = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowCloseButtonHint;

QString Title(bool paused) {
    const QString title = QCoreApplication::translate("CUdpDebugWnd", kUdpDebugTitle);
    return paused ? title + QCoreApplication::translate("CUdpDebugWnd", " - Paused") : title;
}

} // namespace

CUdpDebugWnd::CUdpDebugWnd(CDebugLogLimit limit, IPrompt& prompt)
    : QWidget(nullptr, kFrame), m_edit(new CDebugEdit(limit, prompt, this)),
      m_findBar(new QWidget(this)), m_findText(new QLineEdit(m_findBar)),
      m_findStatus(new QLabel(m_findBar)) {
    setWindowTitle(Title(false));
    setGeometry(0, 0, kWidth, kHeight);

    auto* findLayout = new QHBoxLayout(m_findBar);
    findLayout->setContentsMargins(4, 2, 4, 2);
    auto* next = new QPushButton(QCoreApplication::translate("CUdpDebugWnd", "&Next"), m_findBar);
    auto* previous =
        new QPushButton(QCoreApplication::translate("CUdpDebugWnd", "&Previous"), m_findBar);
    auto* close = new QPushButton(QCoreApplication::translate("CUdpDebugWnd", "Close"), m_findBar);
    findLayout->addWidget(
        new QLabel(QCoreApplication::translate("CUdpDebugWnd", "Find:"), m_findBar));
    findLayout->addWidget(m_findText, 1);
    findLayout->addWidget(next);
    findLayout->addWidget(previous);
    findLayout->addWidget(m_findStatus);
    findLayout->addWidget(close);
    m_findBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_edit, 1);
    layout->addWidget(m_findBar);

    connect(m_findText, &QLineEdit::returnPressed, this, [this] { FindNext(); });
    connect(next, &QPushButton::clicked, this, [this] { FindNext(); });
    connect(previous, &QPushButton::clicked, this, [this] { FindNext(true); });
    connect(close, &QPushButton::clicked, this, [this] { CloseFind(); });
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), m_findBar);
    escape->setContext(Qt::WidgetWithChildrenShortcut);
    connect(escape, &QShortcut::activated, this, [this] { CloseFind(); });

    m_edit->SetFindHandler([this] { ShowFind(); });
    m_edit->SetPauseHandler([this](bool paused) {
        setWindowTitle(Title(paused));
        if (!paused)
            m_findPaused = false;
    });
    m_feed.SetEdit(m_edit);
}

void CUdpDebugWnd::OnMessage(ThreadMessage& message) {
    if (message.message == WM_OUTPUT_TEXT)
        m_feed.Take(message.data, message.wParam != 0);
}

void CUdpDebugWnd::closeEvent(QCloseEvent* event) {
    event->ignore();
    showMinimized();
}

void CUdpDebugWnd::ShowFind() {
    m_findBar->show();
    m_findStatus->clear();
    m_findText->setFocus();
    m_findText->selectAll();
}

void CUdpDebugWnd::CloseFind() {
    m_findBar->hide();
    if (m_findPaused)
        m_edit->OnCommand(debug_edit_ids::ID_PAUSE);
    m_findPaused = false;
    m_edit->setFocus();
}

bool CUdpDebugWnd::FindNext(bool backwards) {
    const QString text = m_findText->text();
    if (text.isEmpty())
        return false;
    if (!m_edit->IsPaused()) {
        m_edit->OnCommand(debug_edit_ids::ID_PAUSE);
        m_findPaused = true;
    }
    const QTextDocument::FindFlags flags =
        backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    bool found = m_edit->find(text, flags);
    if (!found) {
        const QTextCursor caret = m_edit->textCursor();
        QTextCursor from = caret;
        from.movePosition(backwards ? QTextCursor::End : QTextCursor::Start);
        m_edit->setTextCursor(from);
        found = m_edit->find(text, flags);
        if (!found)
            m_edit->setTextCursor(caret);
    }
    m_findStatus->setText(found ? QString()
                                : QCoreApplication::translate("CUdpDebugWnd", "Not found"));
    return found;
}
