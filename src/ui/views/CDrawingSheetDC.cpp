/*
 * Paints a sheet into an off-screen image as large as the viewport. PrepareBlankSheetDC sets the
 * mapping from sheet to pixels and has to come before DrawSheet, which stores the dirty area first
 * because GetVisibleRect tests objects against it, then paints margins, paper, objects and grid in
 * that order.
 */
#include "ui/views/CDrawingSheetDC.h"

#include <QPainter>

bool CDrawingSheetDC::PrepareBlankSheetDC(double pixelsPerMillimetre, int scrollX, int scrollY)
{
    if (pixelsPerMillimetre <= 0.0)
        return false;
    const PlanRect full = GetFullRect();
    // Logical units are 0.1 mm with y up; the full rectangle's top-left corner sits at the
    // viewport's origin less the scroll position.
    const double scale = pixelsPerMillimetre / 10.0;
    // At 4 pixels per millimetre scale is 0.4; a full.left of -20 gives dx = 80 - scrollX, so
    // logical x -200 lands on -scrollX. The negative y factor turns y up into the device's y down.
    SetMapping(QTransform(scale, 0, 0, -scale, -full.left * 10.0 * scale - scrollX,
        full.top * 10.0 * scale - scrollY));
    return true;
}

void CDrawingSheetDC::DrawSheet(const QSize& viewport, const QRect& dirty)
{
    if (m_backBuffer.size() != viewport)
        m_backBuffer = QImage(viewport, QImage::Format_RGB32);
    m_clip = dirty;
    m_backBuffer.fill(QColor(171, 171, 171));
    QPainter painter(&m_backBuffer);
    FillMargins(painter);
    DrawPaper(painter, GetSheetRect());
    DrawObjects(painter);
    drawGrid(painter);
}

PlanRect CDrawingSheetDC::GetVisibleRect(const PlanRect& rect) const
{
    if (rect.isNull())
        return PlanRect();
    if (m_clip.isEmpty())
        return rect;
    const PlanRect logical { rect.left * 10, rect.top * 10, rect.right * 10, rect.bottom * 10 };
    return ToDevice(logical).intersects(m_clip) ? rect : PlanRect();
}

void CDrawingSheetDC::OutputPicture(QPainter& painter, const CJpegDrawing& picture,
    const QString& key, const QRect& rect, double angle, QColor colour)
{
    if (colour != QColor(255, 255, 255)) {
        painter.fillRect(rect, colour);
        return;
    }
    // The picture is handed to the cache on a miss; a hit under the same key draws the stored
    // bitmap.
    const QImage* bitmap = m_pictures.Select(key);
    if (!bitmap)
        bitmap = m_pictures.Create(key, rect, angle, picture);
    painter.drawImage(rect.topLeft(), *bitmap);
}
