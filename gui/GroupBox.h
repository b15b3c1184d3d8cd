// A group box drawn as the dialog manager the templates were laid out for draws one: its
// frame's top line runs through the middle of its title, half a line below the box's top,
// so the controls placed below that line in dialog units sit inside the frame.
#pragma once

#include <QGroupBox>

class CGroupBox : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    // The y of the frame's top line, in the box's coordinates.
    int TitleLine() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
