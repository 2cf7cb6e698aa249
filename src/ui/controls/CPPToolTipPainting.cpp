// The tooltip's look: where the tip goes, its shape, its background, and the composition of
// body, text, frame and shadow.
#include "ui/controls/CPPToolTip.h"

#include "ui/controls/CPPDrawManager.h"

#include <QGuiApplication>
#include <QPaintEvent>
#include <QPixmap>
#include <QPainter>
#include <QScreen>

#include <cmath>

namespace {

// The values are the high part of a placement code. Opposite sides differ only in bit 16, so `code
// ^= 16` in PlaceTip() swaps top with bottom or left with right and leaves the low part alone.
enum Side { TopSide = 0, BottomSide = 16, LeftSide = 32, RightSide = 48 };

int sideOf(int code)
{
    return code & 0x30;
}

bool horizontalSide(int code)
{
    return sideOf(code) == TopSide || sideOf(code) == BottomSide;
}

/// `rect` with elliptic corners of `cornerWidth` x `cornerHeight`.
QRegion cornerRounded(const QRect& rect, int cornerWidth, int cornerHeight)
{
    if (cornerWidth <= 0 || cornerHeight <= 0 || rect.isEmpty())
        return QRegion(rect);
    // The corner sizes are full ellipse diameters, so they are limited to the rectangle: a body
    // smaller than one corner gets an ellipse of its own size.
    const int width = std::min(cornerWidth, rect.width());
    const int height = std::min(cornerHeight, rect.height());
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    QRegion region(rect);
    const QRect corners[] = {
        QRect(rect.left(), rect.top(), width, height),
        QRect(rect.right() - width + 1, rect.top(), width, height),
        QRect(rect.left(), rect.bottom() - height + 1, width, height),
        QRect(rect.right() - width + 1, rect.bottom() - height + 1, width, height),
    };
    const QRect quarters[] = {
        QRect(rect.left(), rect.top(), halfWidth, halfHeight),
        QRect(rect.right() - halfWidth + 1, rect.top(), halfWidth, halfHeight),
        QRect(rect.left(), rect.bottom() - halfHeight + 1, halfWidth, halfHeight),
        QRect(rect.right() - halfWidth + 1, rect.bottom() - halfHeight + 1, halfWidth, halfHeight),
    };
    // Each corner's quarter is cut out square, then the part of the ellipse inside that quarter is
    // put back. For 16 x 16 corners the quarters are 8 x 8, and the rest of the rectangle stays
    // untouched.
    for (int corner = 0; corner < 4; ++corner) {
        region -= QRegion(quarters[corner]);
        region |= QRegion(corners[corner], QRegion::Ellipse) & QRegion(quarters[corner]);
    }
    return region;
}

/// What the screens show in `area` (global coordinates), transparent where no screen is;
/// null when the window system does not let the screen be read.
QImage screenUnder(const QRect& area)
{
    QImage shot(area.size(), QImage::Format_ARGB32_Premultiplied);
    shot.fill(Qt::transparent);
    bool read = false;
    QPainter painter(&shot);
    for (QScreen* screen : QGuiApplication::screens()) {
        // The area may span several screens, so each contributes its own part. One successful read
        // is enough for a result; parts that could not be read stay transparent.
        const QRect part = area & screen->geometry();
        if (part.isEmpty())
            continue;
        // The grab position counts from the screen's own corner: global x 1930 on a screen that
        // starts at 1920 is read at 10.
        const QPoint onScreen = part.topLeft() - screen->geometry().topLeft();
        const QPixmap pixels = screen->grabWindow(0, onScreen.x(), onScreen.y(), part.width(), part.height());
        if (pixels.isNull())
            continue;
        // Drawing into a rectangle of the part's size scales a grab that has more pixels than the
        // part, as on a high-density screen.
        painter.drawPixmap(QRect(part.topLeft() - area.topLeft(), part.size()), pixels);
        read = true;
    }
    painter.end();
    return read ? shot : QImage();
}

} // namespace

// Works in two passes over the code, then derives the arrow point from the final code. The
// window's corner is the mouse less the arrow point, so moving the arrow point inside the window
// is what shifts the window on the screen.
TipPlacement CPPToolTip::PlaceTip(int code, const QPoint& mouse, const QSize& body, const QRect& screen,
                                  int arrowHeight, int arrowOffset)
{
    const int x = mouse.x();
    const int y = mouse.y();
    const int h = arrowHeight;
    const int m = arrowOffset;
    const int left = screen.left();
    const int top = screen.top();
    // One past the last column, unlike QRect::right(), so `x + W > right` is the exact test for
    // running off; `bottom` is alike.
    const int right = screen.left() + screen.width();
    const int bottom = screen.top() + screen.height();
    // The arrow's band adds to the width or the height, depending on the side. The changes below
    // never turn a horizontal side into a vertical one, so both sizes stay valid for the final
    // code.
    const int W = body.width() + (horizontalSide(code) ? 0 : h);
    const int H = body.height() + (horizontalSide(code) ? h : 0);

    // First along the side with the arrow, then across it.
    switch (code) {
    case 32: case 33: case 34:
        if (x + W > right)
            code ^= 16;
        break;
    case 48: case 49: case 50:
        if (x - W < left)
            code ^= 16;
        break;
    // With the arrow at the first part the window starts at x - m. For a screen 0..1000, x = 950,
    // m = 16 and W = 200 it would end at 1134, so the code becomes 1 and the window covers
    // 766..966. If the second part does not fit either, `| 2` selects the middle.
    case 0: case 16:
        if (x - m + W > right)
            code = x + m - W >= left ? code ^ 1 : code | 2;
        break;
    case 1: case 17:
        if (x + m - W < left)
            code = x - m + W > right ? code ^ 3 : code ^ 1;
        break;
    // A middle arrow this close to a screen edge would come nearer than m to the window's end, so
    // the place becomes first (2 ^ 2 = 0) or second (2 ^ 3 = 1).
    case 2: case 18:
        if (x - left <= m)
            code ^= 2;
        else if (right - x <= m)
            code ^= 3;
        break;
    default:
        break;
    }
    // This pass sees the code as the first one left it. For example, code 16 with y = 30 and H =
    // 60 would start at -30, so it becomes 0 and the tip hangs below the mouse.
    switch (code) {
    case 0: case 1: case 2:
        if (y + H > bottom)
            code ^= 16;
        break;
    case 16: case 17: case 18:
        if (y - H < top)
            code ^= 16;
        break;
    case 32: case 48:
        if (y - m + H > bottom)
            code = y + m - H >= top ? code ^ 1 : code | 2;
        break;
    case 33: case 49:
        if (y + m - H < top)
            code = y - m + H <= bottom ? code ^ 1 : code ^ 3;
        break;
    case 34: case 50:
        if (y - top <= m)
            code ^= 2;
        else if (bottom - y <= m)
            code ^= 3;
        break;
    default:
        break;
    }

    QPoint arrow;
    const int along = code & 0x0F;
    if (horizontalSide(code)) {
        arrow.setY(sideOf(code) == TopSide ? 0 : H);
        if (along == 0) {
            arrow.setX(m);
        } else if (along == 1) {
            arrow.setX(W - m);
        } else {
            // The arrow starts at the centre and moves only if exactly one end runs off. With
            // right = 1000, x = 950 and W = 200 it moves from 100 to 150, so the window ends at
            // 1000.
            arrow.setX(W / 2);
            if (x + W / 2 > right && x - W / 2 >= left)
                arrow.setX(x + 2 * (W / 2) - right);
            else if (x + W / 2 <= right && x - W / 2 < left)
                arrow.setX(x - left);
        }
        // Keep the window on the screen.
        if (along == 1) {
            // The second part can still run off at the right: x = 995, W = 200 and m = 16 end at
            // 1011, so the arrow point moves from 184 to 195. The other places are checked at the
            // left edge instead.
            if (x - arrow.x() + W > right)
                arrow.setX(x + W - right);
        } else if (x - arrow.x() < left) {
            arrow.setX(x - left);
        }
    } else {
        arrow.setX(sideOf(code) == LeftSide ? 0 : W);
        if (along == 0) {
            arrow.setY(m);
        } else if (along == 1) {
            arrow.setY(H - m);
        } else {
            arrow.setY(H / 2);
            if (y + H / 2 > bottom && y - H / 2 >= top)
                arrow.setY(y + 2 * (H / 2) - bottom);
            else if (y + H / 2 <= bottom && y - H / 2 < top)
                arrow.setY(y - top);
        }
        if (along == 1) {
            if (y - arrow.y() + H > bottom)
                arrow.setY(y + H - bottom);
        } else if (y - arrow.y() < top) {
            arrow.setY(y - top);
        }
    }
    return TipPlacement{code, arrow, QSize(W, H)};
}

// Expects the code, arrow point and window size as PlaceTip() returned them, since the body is
// recovered by taking the arrow's height off the window on the arrow's side.
QRegion CPPToolTip::BuildTipRegion(int code, const QPoint& arrow, const QSize& window,
                                   const std::array<int, MetricCount>& metrics)
{
    const int h = metrics[ArrowHeight];
    const int arrowWidth = metrics[ArrowWidth];
    const int m = metrics[ArrowOffset];
    QRect body(QPoint(0, 0), window);
    switch (sideOf(code)) {
    case TopSide:
        body.setTop(h);
        break;
    case BottomSide:
        body.setBottom(body.bottom() - h);
        break;
    case LeftSide:
        body.setLeft(h);
        break;
    default:
        body.setRight(body.right() - h);
        break;
    }
    QRegion region = cornerRounded(body, metrics[CornerWidth], metrics[CornerHeight]);
    if (arrowWidth == 0 || h == 0)
        return region;

    // The arrow's base on the body's side with the arrow.
    const bool horizontal = horizontalSide(code);
    const int length = horizontal ? window.width() : window.height();
    const int point = horizontal ? arrow.x() : arrow.y();
    int from = 0;
    int to = 0;
    // For the first and second parts the base is fixed by the offset, so an arrow point moved by
    // PlaceTip() makes the arrow lean. In the middle the base follows the point; subtracting the
    // half from the full width keeps an odd width whole (13 gives 6 and 7).
    switch (code & 0x0F) {
    case 0:
        from = m;
        to = m + arrowWidth;
        break;
    case 1:
        from = length - m;
        to = length - m - arrowWidth;
        break;
    default:
        from = point - arrowWidth / 2;
        to = point + arrowWidth - arrowWidth / 2;
        break;
    }
    int base = 0;
    switch (sideOf(code)) {
    case TopSide:
        base = body.top();
        break;
    case BottomSide:
        base = body.bottom();
        break;
    case LeftSide:
        base = body.left();
        break;
    default:
        base = body.right();
        break;
    }
    const QPolygon triangle = horizontal ? QPolygon({arrow, QPoint(from, base), QPoint(to, base)})
                                         : QPolygon({arrow, QPoint(base, from), QPoint(base, to)});
    return region | QRegion(triangle);
}

// Fills the armed tool, lays out the tip, then shows it. Returns false when there is no text,
// leaving the layout and the current tool as they were.
bool CPPToolTip::PrepareAndShowTip()
{
    // A reference, so the defaults and the owner's changes stay in the armed tool. Defaults go in
    // where the mask lacks a field's bit, and before the notify call, so that the owner sees the
    // values in effect and can override them.
    TipTool& tool = m_armedTool;
    if (!(tool.setMask & TipTool::EffectField)) {
        tool.tipEffect = m_defaultEffect;
        tool.granularity = m_defaultGranularity;
    }
    if (!(tool.setMask & TipTool::ColoursField))
        std::copy(std::begin(m_fillColors), std::end(m_fillColors), std::begin(tool.fillColors));
    if (!(tool.setMask & TipTool::PlacementField))
        tool.placement = m_defaultPlacement;
    if (!(tool.setMask & TipTool::BehaviourField))
        tool.behaviour = m_defaultBehaviour;
    if (!(tool.setMask & TipTool::TransparencyField))
        tool.transparency = m_defaultTransparency;
    QPoint mouse = m_lastMousePos;
    if (m_notify && m_armedToolWindow)
        m_notify(m_armedToolWindow, mouse, tool);
    // Tested after the notify call because the owner may supply the text there.
    if (tool.text.isEmpty())
        return false;

    // Measuring needs a painter but no real surface. DrawHtml() is later given just a rectangle,
    // so this call is what hands the text to the drawer.
    QImage probe(1, 1, QImage::Format_ARGB32_Premultiplied);
    QPainter measuring(&probe);
    const QSize text = m_drawer.MeasureHtml(measuring, tool.text);
    measuring.end();
    const QPoint margin(m_metrics[MarginX], m_metrics[MarginY]);
    m_textRect = QRect(margin, text);
    // A text of 100 x 20 with margins of 12 gives a body of 124 x 44.
    m_bodyRect = QRect(QPoint(0, 0), text + QSize(2 * margin.x(), 2 * margin.y()));
    const QScreen* screen = QGuiApplication::screenAt(mouse);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    // The virtual geometry spans the joined screens, so a tip may cross from one to the next.
    const QRect desktop = screen ? screen->virtualGeometry() : QRect(mouse, QSize(1, 1));
    const TipPlacement placement =
        PlaceTip(tool.placement, mouse, m_bodyRect.size(), desktop, m_metrics[ArrowHeight], m_metrics[ArrowOffset]);
    m_placement = placement.code;
    // On the top and left sides the arrow's band comes before the body, so body and text move past
    // it. On the other two it comes after and nothing moves.
    if (sideOf(m_placement) == TopSide) {
        m_textRect.translate(0, m_metrics[ArrowHeight]);
        m_bodyRect.translate(0, m_metrics[ArrowHeight]);
    } else if (sideOf(m_placement) == LeftSide) {
        m_textRect.translate(m_metrics[ArrowHeight], 0);
        m_bodyRect.translate(m_metrics[ArrowHeight], 0);
    }
    m_tipRegion = BuildTipRegion(m_placement, placement.arrow, placement.window, m_metrics);
    m_background = QImage(placement.window, QImage::Format_ARGB32_Premultiplied);
    m_background.fill(Qt::transparent);
    PaintBackground(tool);
    m_transparency = m_fadeInStep != 0 ? 100 : tool.transparency;

    // Mask and window grow by the shadow's offset, matching the image size in ComposeTip();
    // otherwise the screen pixels read below would not be used there.
    QRegion shape = m_tipRegion;
    QSize windowSize = placement.window;
    if (!m_shadowOffset.isNull()) {
        shape |= m_tipRegion.translated(m_shadowOffset);
        windowSize += QSize(m_shadowOffset.x(), m_shadowOffset.y());
    }
    setMask(shape);
    setGeometry(QRect(mouse - placement.arrow, windowSize));
    // Read before the tip covers it: a window system without a compositor shows the alpha of
    // a translucent window as black, so the shadow is painted over these pixels instead.
    m_screenUnderTip = screenUnder(geometry());
    // A tooltip window shows above the others.
    show();
    m_currentToolWindow = m_armedToolWindow;
    m_currentTool = tool;
    update();
    return true;
}

// Needs m_bodyRect, m_placement and a window-sized m_background set beforehand. The line copied
// into the band lies one pixel inside the body's edge: with the body's top at 16, row 17 fills
// rows 0 to 15.
void CPPToolTip::PaintBackground(const TipTool& tool)
{
    QPainter painter(&m_background);
    m_drawer.GetDrawManager().PaintBackground(painter, tool.tipEffect, m_bodyRect,
                                              colorFromColorRef(tool.fillColors[0]),
                                              colorFromColorRef(tool.fillColors[1]),
                                              colorFromColorRef(tool.fillColors[2]), tool.granularity, 5);
    // The arrow's band repeats the body's edge next to it.
    const QRect body = m_bodyRect;
    const QSize window = m_background.size();
    switch (sideOf(m_placement)) {
    case TopSide:
        CPPDrawManager::TileCopy(painter, QRect(0, 0, window.width(), body.top()),
                                 m_background.copy(0, body.top() + 1, window.width(), 1));
        break;
    case BottomSide:
        CPPDrawManager::TileCopy(painter, QRect(0, body.bottom() + 1, window.width(), window.height() - body.bottom() - 1),
                                 m_background.copy(0, body.bottom() - 1, window.width(), 1));
        break;
    case LeftSide:
        CPPDrawManager::TileCopy(painter, QRect(0, 0, body.left(), window.height()),
                                 m_background.copy(body.left() + 1, 0, 1, window.height()));
        break;
    default:
        CPPDrawManager::TileCopy(painter, QRect(body.right() + 1, 0, window.width() - body.right() - 1, window.height()),
                                 m_background.copy(body.right() - 1, 0, 1, window.height()));
        break;
    }
}

QImage CPPToolTip::ComposeTip(int transparency) const
{
    transparency = std::clamp(transparency, 0, 100);
    // Text and frame go onto a copy, so m_background can serve the next paint at another
    // transparency.
    QImage body = m_background;
    {
        QPainter painter(&body);
        m_drawer.DrawHtml(painter, m_textRect);
        if (m_frameColour.isValid() && m_frameSize.width() > 0 && m_frameSize.height() > 0) {
            // The frame is the part of the shape that lies within the frame size of its edge.
            const int dx = m_frameSize.width();
            // A pixel is inner if its neighbours dx to both sides and dy above and below are in
            // the shape too. With dx = 1, columns 0..9 keep 1..8 and leave 0 and 9 to the frame.
            const int dy = m_frameSize.height();
            const QRegion inner = m_tipRegion & m_tipRegion.translated(dx, 0) & m_tipRegion.translated(-dx, 0)
                & m_tipRegion.translated(0, dy) & m_tipRegion.translated(0, -dy);
            painter.setClipRegion(m_tipRegion - inner);
            painter.fillRect(body.rect(), m_frameColour);
        }
    }
    QImage tip(body.size() + QSize(m_shadowOffset.x(), m_shadowOffset.y()), QImage::Format_ARGB32_Premultiplied);
    if (m_screenUnderTip.size() == tip.size())
        tip = m_screenUnderTip;
    else
        tip.fill(Qt::transparent);
    QPainter painter(&tip);
    if (!m_shadowOffset.isNull() && !body.isNull()) {
        // The shadow darkens what lies under it as a grey of the shadow's depth would: black
        // with the opacity that grey takes away.
        int grey = 255 * (100 - m_shadowDepth) / 100;
        // Transparency moves the grey towards white: depth 50 gives 127, and at transparency 40 it
        // becomes 178. At 100 it is 255 and the shadow vanishes with the tip.
        grey += (255 - grey) * transparency / 100;
        QImage mask(body.size(), QImage::Format_RGB32);
        mask.fill(Qt::white);
        {
            QPainter masking(&mask);
            masking.setClipRegion(m_tipRegion);
            masking.fillRect(mask.rect(), QColor(grey, grey, grey));
        }
        const std::vector<double> factors = m_shadowSoft
            ? CPPDrawManager::BoxBlur(mask, m_shadowBlur.width(), m_shadowBlur.height())
            : std::vector<double>();
        QImage shadow(body.size(), QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < shadow.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(shadow.scanLine(y));
            for (int x = 0; x < shadow.width(); ++x) {
                const double factor = m_shadowSoft ? factors[size_t(y) * size_t(shadow.width()) + size_t(x)]
                                                   : qBlue(mask.pixel(x, y)) / 255.0;
                // A factor of 1 leaves the screen as it is; 127 / 255 gives an alpha of 128. Black
                // is valid in the premultiplied format at every alpha.
                line[x] = qRgba(0, 0, 0, int(std::lround((1.0 - factor) * 255)));
            }
        }
        painter.drawImage(m_shadowOffset, shadow);
    }
    // Set after the shadow is drawn, because the shadow has to reach beyond the tip's shape.
    painter.setClipRegion(m_tipRegion);
    painter.setOpacity((100 - transparency) / 100.0);
    painter.drawImage(0, 0, body);
    return tip;
}

void CPPToolTip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Replaces the window's pixels together with their alpha; blending would pile successive fade
    // steps on top of each other.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, ComposeTip(m_transparency));
}
