/*
 * Paints four small pictures in code, so no image files are needed. The public functions take a
 * transparent pixmap from blank(), draw on it at fixed pixel coordinates and return it by value.
 * Nothing is cached, so a call paints its picture anew. The coordinates are written for a side of
 * 48 and do not follow that constant if it changes.
 */
#include "ui/dialogs/ProductChoicePictures.h"

#include <QPainter>
#include <QPainterPath>

namespace ProductChoicePictures {

namespace {

const QColor steel(112, 120, 132);
const QColor sealing(38, 38, 44);
const int side = 48;

QPixmap blank()
{
    QPixmap picture(side, side);
    // A pixmap made from a size alone has undefined content, so it is cleared before anything is
    // drawn on it.
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace

QPixmap frame()
{
    QPixmap picture = blank();
    QPainter painter(&picture);
    painter.fillRect(4, 4, 40, 40, steel);
    // Openings of 14 pixels at a step of 18 start at 8 and 26, which leaves bars 4 pixels wide
    // between them and at the edges of the plate.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column)
            painter.fillRect(8 + column * 18, 8 + row * 18, 14, 14, sealing);
    }
    return picture;
}

QPixmap wall()
{
    QPixmap picture = blank();
    QPainter painter(&picture);
    painter.fillRect(0, 0, side, side, QColor(178, 86, 60));
    painter.setPen(QColor(226, 214, 196));
    for (int y = 0; y < side; y += 8) {
        painter.drawLine(0, y, side - 1, y);
        // Staggers the bricks: the joints start at x = 0 for y = 0 and at x = 8 for y = 8, then
        // repeat every 16 pixels.
        for (int x = (y / 8) % 2 * 8; x < side; x += 16)
            painter.drawLine(x, y, x, y + 7);
    }
    painter.fillRect(14, 14, 20, 20, steel);
    return picture;
}

QPixmap mounting()
{
    QPixmap picture = blank();
    QPainter painter(&picture);
    painter.fillRect(2, 2, 44, 44, QColor(190, 194, 200));
    painter.fillRect(10, 10, 28, 28, steel);
    painter.setBrush(sealing);
    painter.setPen(Qt::NoPen);
    for (const QPoint centre : { QPoint(6, 6), QPoint(42, 6), QPoint(6, 42), QPoint(42, 42) })
        painter.drawEllipse(centre, 3, 3);
    return picture;
}

QPixmap requirements()
{
    QPixmap picture = blank();
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shield;
    shield.moveTo(24, 2);
    shield.lineTo(44, 9);
    shield.cubicTo(44, 28, 36, 40, 24, 46);
    shield.cubicTo(12, 40, 4, 28, 4, 9);
    shield.closeSubpath();
    painter.fillPath(shield, steel);
    QPainterPath flame;
    flame.moveTo(24, 12);
    flame.cubicTo(34, 22, 33, 36, 24, 38);
    flame.cubicTo(15, 36, 15, 26, 21, 20);
    // Ends at the starting point (24, 12), so the outline is closed without closeSubpath().
    flame.cubicTo(21, 26, 24, 27, 24, 12);
    painter.fillPath(flame, QColor(236, 120, 32));
    return picture;
}

} // namespace ProductChoicePictures
