/*
 * Converts dialog units to pixels, counting x in quarters of a base width and y in eighths of a
 * base height. The base comes from the widget's own property when assign() has set one, and
 * otherwise from its font.
 */
#include "fw/DialogUnits.h"

#include <QFontMetrics>
#include <QSize>
#include <QVariant>
#include <QWidget>

#include <cmath>

namespace fw {

namespace {

const char* const unitsProperty = "kvxDialogUnits";

/// value * numerator / denominator, rounded half away from zero.
int scaled(int value, int numerator, int denominator)
{
    return int(std::lround(double(value) * numerator / denominator));
}

} // namespace

DialogUnits::DialogUnits(int baseX, int baseY)
    : m_baseX(baseX)
    , m_baseY(baseY)
{
}

DialogUnits DialogUnits::fromFont(const QFont& font)
{
    const QFontMetrics metrics(font);
    // A total advance of 390 gives 390 / 26 = 15, then (15 + 1) / 2 = 8, which is 7.5 rounded up.
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // Average width of the 52 letters, rounded.
    return DialogUnits((metrics.horizontalAdvance(alphabet) / 26 + 1) / 2, metrics.height());
}

DialogUnits DialogUnits::of(const QWidget* widget)
{
    const QVariant assigned = widget->property(unitsProperty);
    if (assigned.isValid()) {
        const QSize base = assigned.toSize();
        return DialogUnits(base.width(), base.height());
    }
    return fromFont(widget->font());
}

void DialogUnits::assign(QWidget* widget, DialogUnits units)
{
    widget->setProperty(unitsProperty, QSize(units.m_baseX, units.m_baseY));
}

int DialogUnits::toPixelsX(int x) const
{
    return scaled(x, m_baseX, 4);
}

int DialogUnits::toPixelsY(int y) const
{
    return scaled(y, m_baseY, 8);
}

QRect DialogUnits::MapDialogRect(const QRect& rect) const
{
    // Edges are mapped, not sizes, so that adjacent rectangles stay adjacent.
    const int left = toPixelsX(rect.x());
    const int top = toPixelsY(rect.y());
    // With a base width of 7, x 1 and width 1 map to left 2 and right 4; the neighbour at x 2
    // starts at 4 too.
    return QRect(left, top, toPixelsX(rect.x() + rect.width()) - left,
                 toPixelsY(rect.y() + rect.height()) - top);
}

} // namespace fw
