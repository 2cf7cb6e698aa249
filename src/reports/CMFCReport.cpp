/*
 * Lays out report rows column by column on a device and breaks long texts at spaces, judging their
 * width by the font's average character width. WriteRow starts each column at the same top and
 * passes its text to DrawWrappedText, which hands long lines to DrawWrappedParagraph; both move
 * the shared position m_currentY down through outputLine. PrepareDC has to set the mapping before
 * page sizes and positions can be taken in units of 1/1440 inch.
 */
#include "reports/CMFCReport.h"

#include "reports/ReportDevice.h"

#include <QRect>

#include <algorithm>
#include <numeric>

CMFCReport::CMFCReport()
{
    ClearRow();
}

CMFCReport::~CMFCReport()
{
    m_logo.Clear();
}

void CMFCReport::ClearRow()
{
    columns.fill(QString());
    m_columnX.fill(-1);
    m_separatorPen = nullptr;
}

void CMFCReport::PrepareDC(ReportDevice& dc)
{
    const int dpi = dc.HorizontalDpi();
    if (dpi <= 0)
        return;
    // Dividing both numbers by their common divisor keeps the ratio: at 600 dpi the divisor is
    // 120, so 12 logical units map to 5 pixels.
    const int g = std::gcd(UnitsPerInch, dpi);
    dc.SetMapping(UnitsPerInch / g, dpi / g);
}

QSize CMFCReport::GetPageSize(const ReportDevice& dc) const
{
    const QSize pixels = dc.PagePixels();
    const int height = pixels.height();
    // With the flag, a page 2970 pixels high counts as 2100 wide, whatever width the device
    // reports.
    const int width = m_a4Width ? int(height / 297.0 * 210.0) : pixels.width();
    const QPoint logical = dc.DeviceToLogical(QPoint(width, height));
    return QSize(logical.x(), logical.y());
}

bool CMFCReport::LoadLogo(const QString& path)
{
    return m_logo.LoadFile(path);
}

void CMFCReport::DrawLogo(ReportDevice* dc, int x, int y, int cx, int cy)
{
    if (!dc || m_logo.IsEmpty())
        return;
    dc->DrawPicture(m_logo, QRect(x, y, cx, cy));
}

void CMFCReport::DrawRule(ReportDevice& dc, int y, int draw)
{
    if (!draw)
        return;
    dc.DrawLine(QPoint(Margin, y), QPoint(GetPageSize(dc).width() - Margin, y));
}

bool CMFCReport::lineHeight(const ReportDevice& dc, double lineSpacing, int& height, int& averageCharWidth)
{
    ReportTextMetrics metrics;
    if (!dc.GetTextMetrics(metrics))
        return false;
    height = metrics.height + int(lineSpacing * UnitsPerInch);
    averageCharWidth = metrics.averageCharWidth;
    return true;
}

void CMFCReport::outputLine(ReportDevice& dc, const QString& line, int height, int draw)
{
    if (draw)
        dc.TextOut(m_currentX, m_currentY, line);
    m_currentY += height;
}

void CMFCReport::DrawWrappedText(ReportDevice& dc, const QString& text, double lineSpacing, int width, int draw)
{
    QString lines = text;
    lines.remove(QLatin1Char('\r'));
    int height = 0;
    int averageCharWidth = 0;
    if (!lineHeight(dc, lineSpacing, height, averageCharWidth))
        return;
    qsizetype pos = 0;
    for (;;) {
        // After a closing newline pos equals the size; the search is then skipped and the loop
        // ends on an empty line.
        const qsizetype nl = pos < lines.size() ? lines.indexOf(QLatin1Char('\n'), pos) : -1;
        const QString line = lines.mid(pos, nl < 0 ? -1 : nl - pos);
        // With a width of 3000 and an average of 100 the limit is 2000: 19 characters go out
        // whole, 20 are wrapped if they hold a space.
        if (double(line.size()) * averageCharWidth < width / 1.5 || !line.contains(QLatin1Char(' '))) {
            if (!line.isEmpty())
                outputLine(dc, line, height, draw);
        } else {
            DrawWrappedParagraph(dc, line, draw, lineSpacing, width);
        }
        if (nl < 0)
            break;
        pos = nl + 1;
    }
}

int CMFCReport::DrawWrappedParagraph(ReportDevice& dc, const QString& paragraph, int draw, double lineSpacing,
                                     int width)
{
    int height = 0;
    int averageCharWidth = 0;
    if (!lineHeight(dc, lineSpacing, height, averageCharWidth))
        return -1;
    QString line;
    qsizetype pos = 0;
    for (;;) {
        const qsizetype sp = paragraph.indexOf(QLatin1Char(' '), pos);
        const QString word = paragraph.mid(pos, sp < 0 ? -1 : sp - pos);
        // The space that already ends the line counts here, the one about to be added does not.
        if (double(line.size() + word.size()) * averageCharWidth <= width / 1.5) {
            line += word + QLatin1Char(' ');
        } else {
            // The line is empty only while the first word is handled; without the test an overlong
            // first word would have a blank line above it.
            if (!line.isEmpty())
                outputLine(dc, line, height, draw);
            line = word + QLatin1Char(' ');
        }
        if (sp < 0)
            break;
        pos = sp + 1;
    }
    if (!line.isEmpty())
        outputLine(dc, line, height, draw);
    return int(paragraph.size());
}

void CMFCReport::WriteRow(int draw)
{
    if (!m_dc)
        return;
    const int top = m_currentY;
    int bottom = m_currentY;
    for (int i = 0; i < ColumnCount; ++i) {
        if (m_columnX[i] == 0 || columns[i].isEmpty())
            continue;
        // Each column starts again at the row's top while bottom keeps the lowest end, so a short
        // last column cannot pull the next row up into a taller one.
        m_currentY = top;
        m_currentX = m_columnX[i];
        const int width = i < ColumnCount - 1 && m_columnX[i + 1] >= 0
                              ? m_columnX[i + 1] - m_columnX[i]
                              : GetPageSize(*m_dc).width() - m_columnX[i] - Margin;
        const QFont* previous = m_columnFont[i] ? m_dc->SelectFont(m_columnFont[i]) : nullptr;
        DrawWrappedText(*m_dc, columns[i], m_lineSpacing, width, draw);
        if (m_columnFont[i])
            m_dc->SelectFont(previous);
        bottom = std::max(bottom, m_currentY);
    }
    m_currentY = bottom;
}

void CMFCReport::WriteSeparator(int draw)
{
    if (!m_dc)
        return;
    const QPen* previous = m_separatorPen ? m_dc->SelectPen(m_separatorPen) : nullptr;
    DrawRule(*m_dc, m_currentY, draw);
    if (m_separatorPen)
        m_dc->SelectPen(previous);
    m_currentY += int(m_lineSpacing * UnitsPerInch);
}
