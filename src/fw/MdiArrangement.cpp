/*
 * Computes window rectangles from an area and a few numbers, without touching a window. Tiling and
 * cascading lay out a whole set; a first placement picks one entry of a short cascade, and fitting
 * corrects a single rectangle.
 */
#include "fw/MdiArrangement.h"

#include <algorithm>
#include <cmath>

namespace MdiArrangement {

QList<QRect> tiled(const QRect& area, int count)
{
    QList<QRect> rects;
    if (count < 1)
        return rects;
    const int rows = std::max(1, int(std::sqrt(double(count))));
    const int columns = (count + rows - 1) / rows;
    // The last columns take the windows that do not divide evenly.
    const int fuller = count % columns;
    int placed = 0;
    for (int column = 0; column < columns; ++column) {
        // Five windows give 2 rows and 3 columns with 2 fuller ones, so the columns hold 1, 2 and
        // 2.
        const int inColumn = count / columns + (column >= columns - fuller ? 1 : 0);
        const int left = area.left() + column * area.width() / columns;
        // Computed as the next column's left edge, so rounding leaves no gap: width 100 in 3
        // columns splits at 33 and 66.
        const int right = area.left() + (column + 1) * area.width() / columns;
        for (int row = 0; row < inColumn && placed < count; ++row, ++placed) {
            const int top = area.top() + row * area.height() / inColumn;
            const int bottom = area.top() + (row + 1) * area.height() / inColumn;
            rects.append(QRect(left, top, right - left, bottom - top));
        }
    }
    return rects;
}

QList<QRect> cascaded(const QRect& area, int count, int step)
{
    QList<QRect> rects;
    if (count < 1 || area.isEmpty())
        return rects;
    step = std::max(step, 1);
    const int shift = (count - 1) * step;
    const QSize size(std::max(area.width() - shift, area.width() / 2), std::max(area.height() - shift, area.height() / 2));
    const int room = std::min(area.width() - size.width(), area.height() - size.height());
    // With 20 windows in 400 by 300 and step 20, the size stops at 200 by 150, room is 150, and
    // the ninth window returns to the corner.
    const int perRound = room / step + 1;
    for (int index = 0; index < count; ++index) {
        const int offset = (index % perRound) * step;
        rects.append(QRect(area.topLeft() + QPoint(offset, offset), size));
    }
    return rects;
}

QRect firstNormalPlace(const QRect& area, int index, int step)
{
    // Room for this many windows one below and right of the other.
    const int cascadedWindows = 4;
    const QList<QRect> places = cascaded(area, cascadedWindows, step);
    return places.isEmpty() ? area : places[std::max(index, 0) % cascadedWindows];
}

QRect fittedInto(const QRect& area, const QRect& place)
{
    QRect fitted(place.topLeft(), place.size().boundedTo(area.size()));
    // The size is bounded first because std::clamp needs a lower limit no greater than the upper.
    fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
    fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
    return fitted;
}

} // namespace MdiArrangement
