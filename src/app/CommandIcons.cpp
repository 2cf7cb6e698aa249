/*
 * Paints toolbar pictures and the program icon as vector shapes with QPainter, so no image files
 * are involved. decorate() asks icon() for each command's picture; icon() looks the command up in
 * drawings(), and render() runs the function found there once per pixmap size. The shape functions
 * work in units of a 32 by 32 grid, and render() scales the painter to pixels before calling them.
 * They set their own pen and brush before painting and leave them changed, and later shapes cover
 * earlier ones, so the order of the calls is part of each picture. Finished icons are kept in
 * function statics, which hold pixmaps and so need the Qt application to exist before the first
 * call.
 */
#include "app/CommandIcons.h"

#include "fw/CMenu.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

// Colours of the pictures.
const QColor ink(0x2b, 0x3a, 0x4a);
const QColor paper(0xff, 0xff, 0xff);
const QColor blue(0x35, 0x74, 0xc4);
const QColor green(0x2e, 0x9e, 0x44);
const QColor red(0xd2, 0x3c, 0x32);
const QColor orange(0xe8, 0x89, 0x2b);
const QColor yellow(0xf2, 0xc1, 0x3d);
const QColor steel(0x8a, 0x93, 0x9c);
const QColor light(0xdd, 0xe2, 0xe7);
const QColor rubber(0x4f, 0x6f, 0x8c);

/// The pictures are drawn on a grid of this many units a side.
const qreal grid = 32;

/// How a sealing module is filled: a module with a cable, a spare filler, a solid filler.
enum class Fill { Cable, Spare, Solid };

// The width is in grid units and grows with the picture: the default 1.5 becomes 0.75 pixels at
// size 16 and 3 pixels at size 64.
QPen outline(qreal width = 1.5)
{
    return QPen(ink, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

/// A round badge in the lower right corner: a white plus or cross on `colour`.
void badge(QPainter& p, const QColor& colour, bool cross)
{
    // With a radius of 7.5 the disc covers 16.5 to 31.5 both ways. It goes on after the main
    // picture, where its white rim sets it off from whatever lies beneath.
    const QPointF centre(24, 24);
    p.setPen(QPen(paper, 1.5));
    p.setBrush(colour);
    p.drawEllipse(centre, 7.5, 7.5);
    p.setPen(QPen(paper, 2.6, Qt::SolidLine, Qt::RoundCap));
    // The cross runs along diagonals, so 3.2 units in both x and y give an arm about 4.5 long,
    // close to the 4.2 of the plus.
    const qreal arm = cross ? 3.2 : 4.2;
    if (cross) {
        p.drawLine(centre + QPointF(-arm, -arm), centre + QPointF(arm, arm));
        p.drawLine(centre + QPointF(-arm, arm), centre + QPointF(arm, -arm));
        return;
    }
    p.drawLine(centre + QPointF(-arm, 0), centre + QPointF(arm, 0));
    p.drawLine(centre + QPointF(0, -arm), centre + QPointF(0, arm));
}

/// A sheet of paper with its upper right corner folded.
void page(QPainter& p, const QRectF& r)
{
    // The same length is cut from the top and the right edge, which makes the crease run at 45
    // degrees. A page 19 units wide has a fold of 6.08.
    const qreal fold = r.width() * 0.32;
    p.setPen(outline());
    p.setBrush(paper);
    p.drawPolygon(QPolygonF({r.topLeft(), {r.right() - fold, r.top()}, {r.right(), r.top() + fold},
                             r.bottomRight(), r.bottomLeft()}));
    // The flap is the triangle left out of the sheet's outline, filled darker so that it reads as
    // turned over.
    p.setBrush(light);
    p.drawPolygon(QPolygonF({{r.right() - fold, r.top()}, {r.right() - fold, r.top() + fold},
                             {r.right(), r.top() + fold}}));
}

/// One sealing module in `r`.
void module(QPainter& p, const QRectF& r, Fill fill)
{
    p.setPen(outline(1.2));
    // A solid filler gets no mark besides its colour; the two branches below add the cable or the
    // dash for the other fills.
    p.setBrush(fill == Fill::Cable ? rubber : fill == Fill::Solid ? steel : light);
    p.drawRoundedRect(r, 1.5, 1.5);
    if (fill == Fill::Cable) {
        p.setPen(Qt::NoPen);
        p.setBrush(paper);
        // These are radii, not diameters: a module 17 units wide shows a cable about 7.5 across.
        p.drawEllipse(r.center(), r.width() * 0.22, r.height() * 0.22);
    } else if (fill == Fill::Spare) {
        p.setPen(QPen(steel, 1.2));
        p.drawLine(r.center() - QPointF(r.width() * 0.3, 0), r.center() + QPointF(r.width() * 0.3, 0));
    }
}

/// A row of three modules across the middle.
void moduleRow(QPainter& p, qreal top, Fill fill)
{
    // The pitch of 9.5 leaves a gap of 1 between modules 8.5 wide: they start at 2.5, 12 and 21.5,
    // and the last ends at 30.
    for (int i = 0; i < 3; ++i)
        module(p, QRectF(2.5 + i * 9.5, top, 8.5, 8.5), fill);
}

/// A transit frame with four modules, filling `r`; `empty` leaves the opening empty.
void transitFrame(QPainter& p, const QRectF& r, bool empty = false)
{
    p.setPen(outline());
    p.setBrush(steel);
    p.drawRoundedRect(r, 2, 2);
    // The border is 3.5 units thick on every side, so a frame 22 units wide has an opening of 15.
    const QRectF opening = r.adjusted(3.5, 3.5, -3.5, -3.5);
    p.setBrush(paper);
    p.drawRect(opening);
    if (empty)
        return;
    // The width sets the row height as well, so `r` has to be square for the modules to fill the
    // opening. In a 22 by 22 frame each cell is 7.5, and the 0.6 taken off each side leaves
    // modules of 6.3.
    const qreal half = opening.width() / 2;
    for (int row = 0; row < 2; ++row) {
        for (int col = 0; col < 2; ++col)
            module(p, QRectF(opening.left() + col * half, opening.top() + row * half, half, half).adjusted(0.6, 0.6, -0.6, -0.6),
                   Fill::Cable);
    }
}

/// A magnifying glass; `sign` is drawn in its lens: '+', '-', 'o' (a frame) or nothing.
void magnifier(QPainter& p, char sign)
{
    const QPointF centre(13, 13);
    p.setPen(QPen(ink, 4.5, Qt::SolidLine, Qt::RoundCap));
    // The handle comes before the lens, whose rim then covers the handle's round upper end. On the
    // diagonal the rim lies near 19.7, so a start at 19.5 leaves no gap.
    p.drawLine(QPointF(19.5, 19.5), QPointF(28, 28));
    p.setPen(outline(2.2));
    p.setBrush(QColor(0xe6, 0xf0, 0xfa));
    p.drawEllipse(centre, 9.5, 9.5);
    p.setPen(QPen(blue, 2.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Plus and minus share the horizontal stroke, and only plus adds the vertical one. A sign not
    // tested here, such as the space used for the zoom mode, leaves the lens empty.
    if (sign == '+' || sign == '-')
        p.drawLine(centre - QPointF(5, 0), centre + QPointF(5, 0));
    if (sign == '+')
        p.drawLine(centre - QPointF(0, 5), centre + QPointF(0, 5));
    if (sign == 'o') {
        p.setPen(QPen(blue, 1.8));
        p.drawRect(QRectF(centre - QPointF(5, 4), centre + QPointF(5, 4)));
    }
}

/// An arrow along the middle, pointing right (`forward`) or left.
void arrow(QPainter& p, bool forward)
{
    // The points go round the outline from the upper left of the shaft, with the tip at (29, 16).
    QPolygonF shape({{3, 12}, {17, 12}, {17, 5}, {29, 16}, {17, 27}, {17, 20}, {3, 20}});
    if (!forward) {
        // Mirroring replaces x by 32 - x: the tip moves from 29 to 3 and the shaft's end from 3 to
        // 29. The outline is symmetric about y = 16, so y stays as it is.
        for (QPointF& point : shape)
            point.setX(grid - point.x());
    }
    p.setPen(outline());
    p.setBrush(blue);
    p.drawPolygon(shape);
}

// Painted from back to front: the body hides the lowest unit of the feed sheet (11.5 to 12.5), and
// the printed sheet then lies over the body from 19.5 down.
void printer(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(paper);
    p.drawRect(QRectF(8.5, 3.5, 15, 9));
    p.setBrush(steel);
    p.drawRoundedRect(QRectF(3.5, 11.5, 25, 12), 2, 2);
    p.setBrush(paper);
    p.drawRect(QRectF(8.5, 19.5, 15, 9));
    p.setPen(QPen(steel, 1.2));
    p.drawLine(QPointF(11, 23.5), QPointF(21, 23.5));
    p.drawLine(QPointF(11, 26), QPointF(18, 26));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    p.drawEllipse(QPointF(24.5, 15), 1.4, 1.4);
}

// The outline has its upper right corner cut off; the shutter and the label start or end on the
// disk's edges, so they must follow the body.
void disk(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(blue);
    p.drawPolygon(QPolygonF({{3.5, 3.5}, {24.5, 3.5}, {28.5, 7.5}, {28.5, 28.5}, {3.5, 28.5}}));
    p.setBrush(paper);
    p.drawRect(QRectF(8.5, 3.5, 14, 9));
    p.setBrush(light);
    p.drawRect(QRectF(7.5, 17.5, 17, 11));
    p.setBrush(ink);
    p.drawRect(QRectF(17.5, 5.5, 3, 5));
}

// The front flap shares its bottom edge with the back and leans 4 units to the right at the top,
// which makes the folder look open. It must be painted second to cover the back.
void folder(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(QColor(0xd9, 0xa4, 0x2a));
    p.drawPolygon(QPolygonF({{2.5, 7.5}, {11.5, 7.5}, {14.5, 10.5}, {26.5, 10.5}, {26.5, 26.5}, {2.5, 26.5}}));
    p.setBrush(yellow);
    p.drawPolygon(QPolygonF({{6.5, 14.5}, {30.5, 14.5}, {26.5, 26.5}, {2.5, 26.5}}));
}

/// Four arrows out of the middle: moving the picture.
void moveArrows(QPainter& p)
{
    // The shafts end at 5 and 27, inside the heads whose bases lie at 7 and 25, so the round line
    // ends stay hidden.
    p.setPen(QPen(ink, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(16, 5), QPointF(16, 27));
    p.drawLine(QPointF(5, 16), QPointF(27, 16));
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    p.drawPolygon(QPolygonF({{16, 1.5}, {11.5, 7}, {20.5, 7}}));
    p.drawPolygon(QPolygonF({{16, 30.5}, {11.5, 25}, {20.5, 25}}));
    p.drawPolygon(QPolygonF({{1.5, 16}, {7, 11.5}, {7, 20.5}}));
    p.drawPolygon(QPolygonF({{30.5, 16}, {25, 11.5}, {25, 20.5}}));
}

void flame(QPainter& p)
{
    // Both paths end at the point where they began, so each is a closed shape. The inner flame has
    // no outline and must follow the outer one, which would otherwise cover it.
    QPainterPath outer(QPointF(16, 2));
    outer.cubicTo(QPointF(18, 9), QPointF(27, 12), QPointF(26, 20));
    outer.cubicTo(QPointF(25.5, 26), QPointF(21, 30), QPointF(16, 30));
    outer.cubicTo(QPointF(10, 30), QPointF(6, 26), QPointF(6, 20));
    outer.cubicTo(QPointF(6, 14), QPointF(11, 12), QPointF(12, 7));
    outer.cubicTo(QPointF(14, 10), QPointF(15, 6), QPointF(16, 2));
    p.setPen(outline());
    p.setBrush(red);
    p.drawPath(outer);
    QPainterPath inner(QPointF(16, 14));
    inner.cubicTo(QPointF(18, 18), QPointF(21, 20), QPointF(20.5, 24));
    inner.cubicTo(QPointF(20, 27), QPointF(18, 28), QPointF(16, 28));
    inner.cubicTo(QPointF(13, 28), QPointF(11, 26), QPointF(11.5, 23));
    inner.cubicTo(QPointF(12, 19), QPointF(15, 18), QPointF(16, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(yellow);
    p.drawPath(inner);
}

/// `text` in bold capitals over a shape of `colour`.
void lettered(QPainter& p, const QString& text, const QColor& colour, const QColor& textColour, bool hexagon)
{
    p.setPen(outline());
    p.setBrush(colour);
    if (hexagon)
        p.drawPolygon(QPolygonF({{16, 1.5}, {29, 9}, {29, 23}, {16, 30.5}, {3, 23}, {3, 9}}));
    else
        p.drawRoundedRect(QRectF(1.5, 6.5, 29, 19), 4, 4);
    QFont font = p.font();
    font.setBold(true);
    // The pixel size is also scaled by the painter, so it counts grid units and does not depend on
    // the screen's resolution. "EMC" has three letters and gets 11, "Ex" gets 14.
    font.setPixelSize(text.size() > 2 ? 11 : 14);
    p.setFont(font);
    p.setPen(textColour);
    // The text is centred on the whole grid, which works because both shapes have their centre at
    // (16, 16).
    p.drawText(QRectF(0, 0, grid, grid), Qt::AlignCenter, text);
}

/// A wand whose tip sparkles: a step-by-step helper.
void wand(QPainter& p)
{
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(5, 28), QPointF(19, 14));
    p.setPen(QPen(paper, 1.6, Qt::SolidLine, Qt::RoundCap));
    // A short white stroke near the end of the stick marks off the wand's tip.
    p.drawLine(QPointF(16.5, 16.5), QPointF(18.5, 14.5));
    QPolygonF star;
    const QPointF centre(23, 9);
    // Ten points 36 degrees apart alternate between radius 7.5 and 3, which gives five spikes. The
    // start at minus 90 degrees points up because y grows downwards: point 0 is (23, 1.5), and
    // point 1 is about (24.8, 6.6).
    for (int i = 0; i < 10; ++i) {
        const qreal radius = i % 2 ? 3 : 7.5;
        const qreal angle = -std::numbers::pi / 2 + i * std::numbers::pi / 5;
        star << centre + QPointF(radius * std::cos(angle), radius * std::sin(angle));
    }
    p.setPen(outline(1.2));
    p.setBrush(yellow);
    p.drawPolygon(star);
}

void information(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(blue);
    p.drawEllipse(QPointF(16, 16), 13.5, 13.5);
    p.setPen(Qt::NoPen);
    p.setBrush(paper);
    // Dot and stem together form a letter i; they are plain shapes, so no font is needed.
    p.drawEllipse(QPointF(16, 9.5), 2.2, 2.2);
    p.drawRoundedRect(QRectF(14, 13.5, 4, 11), 1.5, 1.5);
}

/// Three modules in a row with an arrow under them: placing them in turn (`rows` 1) or two
/// rows side by side at once (`rows` 2).
void placement(QPainter& p, int rows)
{
    // Two rows start higher to leave room for two arrows. One row covers 5 to 13.5 with its arrow
    // at 22; two rows cover 2 to 10.5 and 12 to 20.5, with arrows at 25 and 29.
    const qreal top = rows == 1 ? 5 : 2;
    for (int row = 0; row < rows; ++row)
        moduleRow(p, top + row * 10, Fill::Cable);
    p.setPen(QPen(green, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    for (int row = 0; row < rows; ++row) {
        const qreal y = rows == 1 ? 22 : 25 + row * 4;
        p.drawLine(QPointF(4, y), QPointF(27, y));
        // The head is an open polyline, so it takes only the green pen and no fill from the brush
        // the modules left behind.
        p.drawPolyline(QPolygonF({{23, y - 3}, {27, y}, {23, y + 3}}));
    }
}

void coverPlate(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(steel);
    p.drawRoundedRect(QRectF(3.5, 8.5, 25, 15), 1.5, 1.5);
    p.setBrush(light);
    // Four screws, one near each corner of the plate.
    for (const QPointF& screw : {QPointF(7.5, 12.5), QPointF(24.5, 12.5), QPointF(7.5, 19.5), QPointF(24.5, 19.5)})
        p.drawEllipse(screw, 2, 2);
}

/// A box whose hidden edges show dashed.
void hiddenLines(QPainter& p)
{
    // The three edges that meet at the hidden corner (11, 20) are painted first, so the solid
    // edges lie on top where they touch.
    p.setPen(QPen(steel, 1.5, Qt::DashLine));
    p.drawLine(QPointF(11, 4), QPointF(11, 20));
    p.drawLine(QPointF(11, 20), QPointF(28, 20));
    p.drawLine(QPointF(11, 20), QPointF(4, 27));
    p.setPen(outline());
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(4, 11, 17, 16));
    // The back face is the front one moved by (7, -7): the corner (4, 11) goes to (11, 4), and
    // (21, 27) to (28, 20). The line stays open because the remaining back edges are the dashed
    // ones.
    p.drawPolyline(QPolygonF({{4, 11}, {11, 4}, {28, 4}, {28, 20}, {21, 27}}));
    p.drawLine(QPointF(21, 11), QPointF(28, 4));
}

/// A green spreadsheet with an arrow out of it.
void spreadsheetExport(QPainter& p)
{
    p.setPen(outline());
    p.setBrush(paper);
    p.drawRect(QRectF(2.5, 4.5, 20, 23));
    p.setPen(QPen(green, 1.2));
    // Gives rules at 10.5, 16 and 21.5; the next value, 27, ends the loop.
    for (qreal y = 10.5; y < 27; y += 5.5)
        p.drawLine(QPointF(3, y), QPointF(22, y));
    p.drawLine(QPointF(9.5, 5), QPointF(9.5, 27));
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    // Painted after the column line so that the header band covers its top end.
    p.drawRect(QRectF(3, 5, 19.5, 5));
    p.setPen(outline(1.2));
    // The green brush of the header is still set and fills the arrow too.
    p.drawPolygon(QPolygonF({{15, 17}, {23, 17}, {23, 12}, {30.5, 20}, {23, 28}, {23, 23}, {15, 23}}));
}

using Drawing = std::function<void(QPainter&)>;

// The table is a static filled on the first call and returned by reference, so iterators from
// separate calls belong to the same map and icon() can compare them. To give a command a picture,
// add its id here. An id listed twice raises no error, but only one of its entries is kept.
const std::map<int, Drawing>& drawings()
{
    // Drawings used by several commands get a name here, so that the same action looks alike on
    // each toolbar.
    const Drawing newProject = [](QPainter& p) {
        page(p, QRectF(4.5, 2.5, 19, 25));
        badge(p, green, false);
    };
    const Drawing print = printer;
    const Drawing save = disk;
    const Drawing zoomIn = [](QPainter& p) { magnifier(p, '+'); };
    const Drawing zoomOut = [](QPainter& p) { magnifier(p, '-'); };
    const Drawing zoomToWindow = [](QPainter& p) { magnifier(p, 'o'); };
    const Drawing zoomMode = [](QPainter& p) { magnifier(p, ' '); };
    const Drawing previous = [](QPainter& p) { arrow(p, false); };
    const Drawing next = [](QPainter& p) { arrow(p, true); };
    // The returned function outlives this call, so it must hold `fill` by value.
    const auto single = [](Fill fill) {
        return [fill](QPainter& p) { module(p, QRectF(7.5, 7.5, 17, 17), fill); };
    };
    const auto row = [](Fill fill) { return [fill](QPainter& p) { moduleRow(p, 11.5, fill); }; };
    static const std::map<int, Drawing> table {
        // The main toolbar.
        { 57600, newProject },
        { 57601, folder },
        { 57603, save },
        { 12743, [](QPainter& p) {
             transitFrame(p, QRectF(2.5, 2.5, 22, 22));
             badge(p, green, false);
         } },
        { 13111, [](QPainter& p) {
             page(p, QRectF(4.5, 2.5, 19, 25));
             badge(p, red, true);
         } },
        { 13022, [](QPainter& p) { lettered(p, QStringLiteral("Ex"), yellow, ink, true); } },
        { 13023, [](QPainter& p) { lettered(p, QStringLiteral("EMC"), blue, paper, false); } },
        { 13024, flame },
        { 24274, wand },
        { 24267, [](QPainter& p) {
             transitFrame(p, QRectF(2.5, 2.5, 22, 22));
             // The white rim keeps the green triangle apart from the frame, as the rim of a badge
             // does.
             p.setPen(QPen(paper, 1.5));
             p.setBrush(green);
             p.drawPolygon(QPolygonF({{19, 16.5}, {31, 24}, {19, 31.5}}));
         } },
        { 24268, [](QPainter& p) {
             transitFrame(p, QRectF(2.5, 2.5, 22, 22));
             badge(p, red, true);
         } },
        { 57664, information },
        // The packing-plan toolbars.
        { 10701, zoomIn },
        { 10702, zoomOut },
        { 10703, moveArrows },
        { 10704, single(Fill::Cable) },
        { 10705, row(Fill::Cable) },
        { 10706, single(Fill::Spare) },
        { 10707, row(Fill::Spare) },
        { 10708, single(Fill::Solid) },
        { 10709, row(Fill::Solid) },
        { 10710, [](QPainter& p) { placement(p, 1); } },
        { 10711, [](QPainter& p) { placement(p, 2); } },
        { 10712, [](QPainter& p) {
             transitFrame(p, QRectF(2.5, 2.5, 22, 22), true);
             badge(p, red, true);
         } },
        { 10713, coverPlate },
        { 10714, print },
        // The specification toolbar.
        { 12712, zoomIn },
        { 12713, zoomOut },
        { 12714, zoomToWindow },
        { 12715, previous },
        { 12716, next },
        { 12717, print },
        { 13166, spreadsheetExport },
        // The drawing and drawings toolbars.
        { 12720, moveArrows },
        { 12721, zoomMode },
        { 12722, zoomToWindow },
        { 12723, print },
        { 12724, hiddenLines },
        { 12725, save },
        { 40032, moveArrows },
        { 40033, zoomMode },
        { 40034, zoomToWindow },
        { 40035, print },
        { 40036, hiddenLines },
        { 40037, next },
        { 40038, previous },
        { 40039, save },
    };
    return table;
}

QPixmap render(const Drawing& draw, int size)
{
    QPixmap pixmap(size, size);
    // A new pixmap has undefined content, so it is cleared first; what the drawing leaves
    // untouched stays transparent.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Must come before draw(), which knows only grid units. `grid` is a qreal, so the division
    // keeps its fraction: size 48 scales by 1.5, size 16 by 0.5.
    painter.scale(size / grid, size / grid);
    draw(painter);
    return pixmap;
}

/// The tip of command `id`: the last line of its string ("prompt\ntip", or the tip alone).
QString tipOf(int id)
{
    // An empty string gives an empty tip, and so does a string that ends in a line break.
    return StringTable::text(id).section(QLatin1Char('\n'), -1);
}

} // namespace

namespace CommandIcons {

QIcon programIcon()
{
    // The lambda runs once, on the first call. The frame keeps a margin of 1.5 units because half
    // of its outline falls outside the rectangle.
    static const QIcon drawn = [] {
        QIcon result;
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            result.addPixmap(render([](QPainter& p) { transitFrame(p, QRectF(1.5, 1.5, 29, 29)); }, size));
        return result;
    }();
    return drawn;
}

QIcon icon(int id)
{
    // Drawn once per command; toolbars are made on the UI thread only.
    static std::map<int, QIcon> drawn;
    if (const auto done = drawn.find(id); done != drawn.end())
        return done->second;
    // A command without a picture is not stored in `drawn`; it is looked up here again on each
    // call and gets a null icon, which decorate() tests for.
    const auto found = drawings().find(id);
    if (found == drawings().end())
        return {};
    QIcon result;
    // One pixmap per size lets Qt choose a close match, so thin lines are drawn for that size and
    // not shrunk from a large picture.
    for (const int size : {16, 24, 32, 48, 64})
        result.addPixmap(render(found->second, size));
    return drawn.emplace(id, result).first->second;
}

void decorate(QToolBar* bar)
{
    // Only the actions already on the bar are reached, so call this after the bar has been filled.
    for (QAction* action : bar->actions()) {
        const int id = fw::CMenu::commandId(action);
        // Separators and actions without a command id keep their text and look.
        if (action->isSeparator() || id == 0)
            continue;
        const QString tip = tipOf(id);
        action->setText(tip);
        action->setToolTip(tip);
        const QIcon picture = icon(id);
        if (!picture.isNull()) {
            action->setIcon(picture);
            continue;
        }
        // The style is changed for this one button, leaving the rest of the bar alone. The cast
        // gives null when the action's widget is not a tool button, and such a widget is left as
        // it is.
        if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action)))
            button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
}

} // namespace CommandIcons
