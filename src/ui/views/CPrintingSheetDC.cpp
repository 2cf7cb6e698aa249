/*
 * Fits a sheet to a paper page and then paints it through that mapping, which PreparePrinterDC has
 * to set successfully before Print draws anything.
 */
#include "ui/views/CPrintingSheetDC.h"

#include "picture/CJpegDrawing.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

bool CPrintingSheetDC::PreparePrinterDC(const QSizeF& pageMillimetres, double pixelsPerMillimetre)
{
    m_prepared = false;
    const double pageWidth = pageMillimetres.width();
    const double pageHeight = pageMillimetres.height();
    // A sheet without width or height has no scale on paper.
    if (m_width <= 0 || m_height <= 0 || pageWidth <= 10.0 || pageHeight <= 10.0
        || pixelsPerMillimetre <= 0.0)
        return false;
    // Paper millimetres per sheet unit: a 400 by 200 sheet on a 210 by 297 page gives min(0.5,
    // 1.435) = 0.5, so the width decides.
    const double k = std::min((pageWidth - 10.0) / m_width, (pageHeight - 10.0) / m_height);
    const double originX = -((pageWidth / k - m_width) * 0.5 * 10.0);
    const double originY = ((pageHeight / k - m_height) * 0.5 + m_height) * 10.0;
    const double scale = k * pixelsPerMillimetre / 10.0;
    // Drawing coordinates are tenths of a sheet unit with y upwards, hence the division by 10 and
    // the negative vertical scale.
    SetMapping(QTransform(scale, 0, 0, -scale, -originX * scale, originY * scale));
    m_prepared = true;
    return true;
}

void CPrintingSheetDC::Print(QPainter& painter)
{
    if (!m_prepared)
        return;
    DrawPaper(painter, GetSheetRect());
    DrawObjects(painter);
    drawGrid(painter);
}

PlanRect CPrintingSheetDC::GetVisibleRect(const PlanRect& rect) const
{
    // Top is the upper edge with y upwards, so 0 is outside and m_height inside.
    const bool onSheet
        = 0 <= rect.left && rect.left < m_width && 0 < rect.top && rect.top <= m_height;
    return onSheet ? rect : PlanRect();
}

void CPrintingSheetDC::OutputPicture(QPainter& painter, const CJpegDrawing& picture,
    const QString&, const QRect& rect, double angle, QColor)
{
    if (std::fabs(angle) < 1e-6)
        picture.Draw(painter, rect);
    else
        picture.DrawStretched(painter, angle, rect);
}
