/*
 * Adds a button to a line edit that switches between bullets and readable text. AddPasswordReveal
 * creates a checkable action inside the edit, and its checked state is the only record of whether
 * the text is shown. ShowState turns that state into echo mode, icon and tooltip, once at the
 * start and again on each toggle.
 */
#include "settings/protocols/PasswordReveal.h"

#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

// An eye, struck through while the text is hidden; drawn here so that it needs no icon
// theme.
QIcon EyeIcon(bool struckThrough) {
    constexpr int kSize = 32;
    QPixmap pixmap(kSize, kSize);
    // A new pixmap has undefined content, so it must be cleared before drawing.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 2.5));
    QPainterPath outline;
    // Two curves meet at (3,16) and (29,16). A control point at y 3 pulls the upper lid to y 9.5
    // at its middle, (16 + 2*3 + 16) / 4, and the lower one mirrors it at 22.5.
    outline.moveTo(3, 16);
    outline.quadTo(16, 3, 29, 16);
    outline.quadTo(16, 29, 3, 16);
    painter.drawPath(outline);
    painter.setBrush(QColor(60, 60, 60));
    painter.drawEllipse(QPointF(16, 16), 4.5, 4.5);
    if (struckThrough)
        painter.drawLine(6, 27, 26, 5);
    return QIcon(pixmap);
}

// The context must be the same as in the QT_TRANSLATE_NOOP marks below, or the lookup falls back
// to the English source.
QString Text(const char* source) {
    return QCoreApplication::translate("PasswordReveal", source);
}

void ShowState(QAction* action, QLineEdit* edit, bool revealed) {
    edit->setEchoMode(revealed ? QLineEdit::Normal : QLineEdit::Password);
    action->setIcon(EyeIcon(!revealed));
    action->setToolTip(revealed ? Text(QT_TRANSLATE_NOOP("PasswordReveal", "Hide password"))
                                : Text(QT_TRANSLATE_NOOP("PasswordReveal", "Show password")));
}

} // namespace

QAction* AddPasswordReveal(QLineEdit* edit) {
    // The edit is the parent and deletes the action with itself; callers must not delete the
    // returned pointer.
    auto* action = new QAction(edit);
    action->setCheckable(true);
    // A new action is unchecked and emits no toggled signal, so the hidden state has to be set by
    // hand.
    ShowState(action, edit, false);
    QObject::connect(action, &QAction::toggled, edit,
                     [action, edit](bool revealed) { ShowState(action, edit, revealed); });
    edit->addAction(action, QLineEdit::TrailingPosition);
    return action;
}
