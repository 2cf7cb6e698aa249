/*
 * Draws the border as three L-shaped lines, each one pixel wide whatever the painter's scale,
 * since a pen of width 0 is cosmetic.
 */
#include "picture/SunkenBorder.h"

#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <QRect>

void PaintSunkenBorder(QPainter& painter, const QRect& rect, const QPalette& palette)
{
    const int left = rect.left();
    const int top = rect.top();
    // QRect's right() is left + width - 1, so this is one past the edge.
    const int right = rect.right() + 1;
    const int bottom = rect.bottom() + 1;
    const auto edge = [&](const QColor& color, QPoint from, QPoint corner, QPoint to) {
        painter.setPen(QPen(color, 0));
        painter.drawPolyline(QPolygon({ from, corner, to }));
    };
    painter.save();
    painter.setBrush(Qt::NoBrush);
    edge(palette.color(QPalette::Mid), { left + 1, bottom - 2 }, { right - 2, bottom - 2 },
        { right - 2, top + 1 });
    // Drawn after the grey line, so black wins at the two ends they share.
    edge(Qt::black, { right - 2, top + 1 }, { left + 1, top + 1 }, { left + 1, bottom - 2 });
    edge(palette.color(QPalette::Dark), { right - 1, top }, { left, top }, { left, bottom - 1 });
    painter.restore();
}
