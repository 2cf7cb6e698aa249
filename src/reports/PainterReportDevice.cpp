/*
 * Draws and measures report content through a QPainter. Measuring and text drawing both pass the
 * font through lineHeightFont, so reported widths and ascents belong to the same resized font that
 * is painted. Scaling is left to the painter's world transform, which lets coordinates and font
 * sizes stay in logical units throughout.
 */
#include "reports/PainterReportDevice.h"

#include "picture/CJpegDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QTransform>

#include <cmath>

namespace {

/// `font` with an em size that gives it a line height of its pixel size: report fonts ask
/// for the height of a whole text line, the font engine sizes the em.
QFont lineHeightFont(const QFont& font)
{
    // The large probe keeps rounding in the ratio small: if it measures 1200 high, a requested
    // pixel size of 24 becomes 24 * 1000 / 1200 = 20.
    constexpr int probeSize = 1000;
    QFont probe(font);
    probe.setPixelSize(probeSize);
    const double probeHeight = QFontMetricsF(probe).height();
    QFont sized(font);
    if (probeHeight > 0)
        sized.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * probeSize / probeHeight))));
    return sized;
}

} // namespace

PainterReportDevice::PainterReportDevice(QPainter& painter) : m_painter(painter) {}

int PainterReportDevice::HorizontalDpi() const
{
    return m_painter.device() ? m_painter.device()->logicalDpiX() : 0;
}

QSize PainterReportDevice::PagePixels() const
{
    const QPaintDevice* device = m_painter.device();
    return device ? QSize(device->width(), device->height()) : QSize();
}

void PainterReportDevice::DrawPicture(const CJpegDrawing& picture, const QRect& rect)
{
    picture.Draw(m_painter, rect);
}

void PainterReportDevice::applyMapping(double scale)
{
    // The new transform replaces the old one, so repeated mappings do not multiply.
    m_painter.setWorldTransform(QTransform::fromScale(scale, scale));
}

bool PainterReportDevice::measure(const QFont& font, ReportTextMetrics& metrics) const
{
    // A font sized in points reports a pixel size of -1 and is refused here.
    if (font.pixelSize() <= 0)
        return false;
    const QFontMetricsF measures(lineHeightFont(font));
    metrics.height = int(std::lround(measures.height()));
    metrics.ascent = int(std::lround(measures.ascent()));
    metrics.averageCharWidth = int(std::lround(measures.averageCharWidth()));
    return metrics.height > 0;
}

int PainterReportDevice::measureWidth(const QFont& font, const QString& text) const
{
    // Rounding up keeps the text from being wider than the width reported.
    return font.pixelSize() > 0 ? int(std::ceil(QFontMetricsF(lineHeightFont(font)).horizontalAdvance(text))) : 0;
}

void PainterReportDevice::drawText(const QFont& font, int x, int y, const QString& text)
{
    const QFont sized = lineHeightFont(font);
    m_painter.setFont(sized);
    m_painter.setPen(QPen(Qt::black));
    // QPainter places text by its baseline, so the ascent is added to the top edge.
    m_painter.drawText(QPointF(x, y + QFontMetricsF(sized).ascent()), text);
}

void PainterReportDevice::drawLine(const QPen* pen, const QPoint& from, const QPoint& to)
{
    m_painter.setPen(pen ? *pen : QPen(Qt::black));
    m_painter.drawLine(from, to);
}
