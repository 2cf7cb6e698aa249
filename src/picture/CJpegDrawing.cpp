/*
 * Paints the decoded picture through ToImage, either directly or after KDIB has mapped it into a
 * new image that is then stretched into the target.
 */
#include "picture/CJpegDrawing.h"

#include "picture/CAffineMatrix.h"
#include "picture/KDIB.h"

#include <QPainter>

void CJpegDrawing::Draw(QPainter& painter, const QRect& rect) const
{
    if (IsEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect, ToImage());
    painter.restore();
}

bool CJpegDrawing::DrawStretched(QPainter& painter, double degrees, const QRect& rect) const
{
    KDIB bitmap;
    // ReadInfo refuses the null image an empty picture yields, so this also covers IsEmpty.
    if (!bitmap.ReadInfo(ToImage()))
        return false;
    CAffineMatrix turn;
    turn.Turn(degrees, 0, 0);
    const QImage turned = bitmap.MakeTransformed(turn);
    if (turned.isNull())
        return false;
    painter.drawImage(rect, turned);
    return true;
}

void CJpegDrawing::DrawTransformed(QPainter& painter, const QRect& rect, const CAffineMatrix& m) const
{
    KDIB bitmap;
    if (IsEmpty() || !bitmap.ReadInfo(ToImage()))
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A rect at x = 10 that is 100 wide puts the picture at x = 110.
    painter.drawImage(rect.translated(rect.width(), 0), bitmap.MakeTransformed(m));
    painter.restore();
}
