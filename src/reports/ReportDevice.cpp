/*
 * Holds the mapping and the selected font and pen, and hands them to the device-specific virtual
 * methods when something is measured or drawn.
 */
#include "reports/ReportDevice.h"

#include <cmath>

void ReportDevice::SetMapping(int window, int viewport)
{
    m_window = window;
    m_viewport = viewport;
    applyMapping(double(viewport) / window);
}

QPoint ReportDevice::DeviceToLogical(const QPoint& point) const
{
    // The inverse of the scale given to applyMapping: with window 300 and viewport 600, pixel 5
    // gives 2.5, which rounds to 3.
    const auto convert = [this](int value) { return int(std::lround(double(value) * m_window / m_viewport)); };
    return QPoint(convert(point.x()), convert(point.y()));
}

const QFont* ReportDevice::SelectFont(const QFont* font)
{
    // Returning the previous pointer lets a caller restore it afterwards.
    const QFont* previous = m_font;
    m_font = font;
    return previous;
}

const QPen* ReportDevice::SelectPen(const QPen* pen)
{
    const QPen* previous = m_pen;
    m_pen = pen;
    return previous;
}

bool ReportDevice::GetTextMetrics(ReportTextMetrics& metrics) const
{
    return m_font && measure(*m_font, metrics);
}

int ReportDevice::TextWidth(const QString& text) const
{
    return m_font ? measureWidth(*m_font, text) : 0;
}

void ReportDevice::TextOut(int x, int y, const QString& text)
{
    if (m_font)
        drawText(*m_font, x, y, text);
}

void ReportDevice::DrawLine(const QPoint& from, const QPoint& to)
{
    drawLine(m_pen, from, to);
}
