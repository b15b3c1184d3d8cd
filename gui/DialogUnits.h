// Dialog units as the Windows dialog manager defines them: a horizontal unit is a quarter of
// the font's average character width, a vertical unit an eighth of its height. Dialogs laid
// out in these units keep their proportions on any font and screen.
#pragma once

#include <QFont>
#include <QRect>

class DialogUnits {
public:
    // Base units of font: average width of the 52 Latin letters (rounded as the dialog
    // manager rounds it) and the font's height, in pixels.
    static DialogUnits FromFont(const QFont& font);
    DialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}

    int BaseX() const { return m_baseX; }
    int BaseY() const { return m_baseY; }
    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int cx, int cy) const;

private:
    int m_baseX;
    int m_baseY;
};
