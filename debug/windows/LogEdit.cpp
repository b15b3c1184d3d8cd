#include "debug/windows/LogEdit.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

CLogEdit::CLogEdit(CDebugLogLimit limit, bool follow, QWidget* parent)
    : QPlainTextEdit(parent), m_limit(limit), m_follow(follow) {
    // Both scroll bars and no wrapping, as the edit control of old; no undo history, which
    // would keep a second copy of everything the phone sent.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void CLogEdit::InsertLog(const QString& text) {
    if (text.isEmpty())
        return;
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    const int top = vertical->value();
    const int left = horizontal->value();
    if (m_paused) {
        QTextCursor end(document());
        end.movePosition(QTextCursor::End);
        end.insertText(text);
    } else {
        QTextCursor at = textCursor();
        at.insertText(text);
        setTextCursor(at);
    }
    if (Following()) {
        ensureCursorVisible();
    } else {
        vertical->setValue(top);
        horizontal->setValue(left);
    }
    Trim();
}

void CLogEdit::Trim() {
    const auto size = static_cast<std::size_t>(document()->characterCount());
    const std::size_t excess = m_limit.Excess(size);
    if (excess == 0)
        return;
    const int first = m_noticeShown ? 1 : 0;
    QTextBlock block = document()->findBlockByNumber(first);
    if (!block.isValid())
        return;
    // Whole lines from the oldest, but never the line being written at the end.
    const int start = block.position();
    std::size_t removed = 0;
    int lines = 0;
    QTextBlock last = block;
    while (block.isValid() && block.next().isValid() && removed < excess) {
        removed += static_cast<std::size_t>(block.length());
        last = block;
        block = block.next();
        ++lines;
    }
    if (lines == 0)
        return;
    QScrollBar* vertical = verticalScrollBar();
    const int top = vertical->value();
    QTextCursor cut(document());
    cut.setPosition(start);
    cut.setPosition(last.position() + last.length(), QTextCursor::KeepAnchor);
    cut.removeSelectedText();
    ShowNotice();
    if (Following())
        ensureCursorVisible();
    else // the lines the user looks at stay in view
        vertical->setValue(std::max(0, top - lines));
}

void CLogEdit::NoteDropped() {
    ShowNotice();
}

void CLogEdit::ShowNotice() {
    if (m_noticeShown)
        return;
    m_noticeShown = true;
    QTextCursor top(document());
    top.insertText(QString::fromStdString(m_limit.Notice()));
}

void CLogEdit::ClearLog() {
    setPlainText(QString());
    m_noticeShown = false;
}

void CLogEdit::SetPaused(bool paused) {
    m_paused = paused;
    if (paused)
        return;
    QTextCursor end = textCursor();
    end.movePosition(QTextCursor::End);
    setTextCursor(end);
    if (m_follow)
        ensureCursorVisible();
}
