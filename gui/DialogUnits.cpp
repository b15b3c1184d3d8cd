/*
 * Scales dialog units to pixels with base units measured from a font, rounding to the nearest
 * pixel.
 */
#include "gui/DialogUnits.h"

#include <QFontMetrics>

namespace {

// value * numerator / denominator, rounded to the nearest integer (halves away from zero).
int MulDiv(int value, int numerator, int denominator) {
    long long product = static_cast<long long>(value) * numerator;
    // Division truncates toward zero, so half is added with the product's sign: 42 / 4 gives 44 /
    // 4 = 11, and -42 / 4 gives -11.
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

DialogUnits DialogUnits::FromFont(const QFont& font) {
    QFontMetrics metrics(font);
    int width = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // width / 26 is twice the average width, so adding 1 before halving rounds it: 338 gives 13,
    // then 7.
    return DialogUnits((width / 26 + 1) / 2, metrics.height());
}

int DialogUnits::ToPixelsX(int units) const {
    return MulDiv(units, m_baseX, 4);
}

int DialogUnits::ToPixelsY(int units) const {
    return MulDiv(units, m_baseY, 8);
}

QRect DialogUnits::ToPixels(int x, int y, int cx, int cy) const {
    return QRect(ToPixelsX(x), ToPixelsY(y), ToPixelsX(cx), ToPixelsY(cy));
}
