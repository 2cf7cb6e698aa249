/*
 * Sums, per section and line, the widths of the objects ending there, and records a line as a
 * stayplate once the sum equals the section width. The constructor sizes the grid, `enter` fills
 * it, and the queries read the counters or the recorded lines.
 */
#include "model/CStayplateLines.h"

CStayplateLines::CStayplateLines(
    int frameWidth, int frameHeight, int sectionWidth, int sectionHeight)
    : m_sectionWidth(sectionWidth)
    , m_sectionHeight(sectionHeight)
{
    // Sections without size would divide by zero below: such a frame has no grid.
    if (sectionWidth <= 0 || sectionHeight <= 0 || frameWidth <= 0 || frameHeight <= 0)
        return;
    m_columns = frameWidth / sectionWidth;
    m_rows = frameHeight / sectionHeight;
    // Sections 60 high get 60 / 5 + 1 = 13 counters, the first standing for the lower boundary.
    const std::vector<int> lineTemplate(static_cast<std::size_t>(sectionHeight / LineStep + 1), 0);
    m_cells.assign(
        static_cast<std::size_t>(m_columns) * static_cast<std::size_t>(m_rows), lineTemplate);
}

void CStayplateLines::enter(const PlanRect& bounds, int coveredWidth)
{
    if (m_cells.empty())
        return;
    const int centreX = (bounds.left + bounds.right) / 2;
    const int centreY = (bounds.top + bounds.bottom) / 2;
    // Division truncates towards zero, so a centre at -10 would otherwise land in column or row 0.
    if (centreX < 0 || centreY < 0)
        return;
    const int column = centreX / m_sectionWidth;
    const int row = centreY / m_sectionHeight;
    if (column >= m_columns || row >= m_rows)
        return;
    const std::size_t cell = static_cast<std::size_t>(column + m_columns * row);
    if (cell >= m_cells.size())
        return;
    std::vector<int>& lines = m_cells[cell];
    const int line = (bounds.top % m_sectionHeight) / LineStep;
    if (line <= 0 || line >= static_cast<int>(lines.size()))
        return;
    int& covered = lines[static_cast<std::size_t>(line)];
    covered += coveredWidth;
    // Only an exact hit counts: for a section 120 wide, 60 + 60 records the line, while 80 + 60
    // does not.
    if (covered != m_sectionWidth)
        return;
    const int left = column * m_sectionWidth;
    const int y = line * LineStep + row * m_sectionHeight;
    m_lines.push_back(PlanRect { left, y + 1, left + m_sectionWidth, y - 1 });
}

bool CStayplateLines::hasPartlyFilledLine() const
{
    for (const std::vector<int>& lines : m_cells) {
        for (int covered : lines) {
            // A sum of 0 means an untouched line, which needs no stayplate.
            if (covered != 0 && covered < m_sectionWidth)
                return true;
        }
    }
    return false;
}

PlanRect CStayplateLines::line(int index) const
{
    if (index < 0 || index >= lineCount())
        return PlanRect();
    return m_lines[static_cast<std::size_t>(index)];
}
