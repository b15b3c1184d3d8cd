#include "gui/GroupBox.h"

#include <QPainter>

int CGroupBox::TitleLine() const {
    return fontMetrics().height() / 2;
}

void CGroupBox::paintEvent(QPaintEvent*) {
    // An etched frame: a dark line with a light one beside it. (A style's own group box
    // frame keeps a title's height free above it.)
    QPainter painter(this);
    const QRect frame = rect().adjusted(0, TitleLine(), -2, -2);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(frame);
    painter.setPen(palette().color(QPalette::Light));
    painter.drawRect(frame.translated(1, 1));
    if (title().isEmpty())
        return;
    // The title on the line, in a gap of the frame.
    const QFontMetrics metrics = fontMetrics();
    const int indent = metrics.averageCharWidth();
    const QRect text(indent, 0, metrics.horizontalAdvance(title()) + indent / 2 * 2,
                     metrics.height());
    painter.fillRect(text, palette().brush(backgroundRole()));
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(text, Qt::AlignCenter, title());
}
