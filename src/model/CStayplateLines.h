#ifndef KVX_MODEL_CSTAYPLATELINES_H
#define KVX_MODEL_CSTAYPLATELINES_H

#include "model/PlanRect.h"

#include <vector>

/// The grid behind a stayplate layout: for every section of a frame and every 5-mm line of
/// its height, the width covered by objects whose top lies on that line, and the lines found
/// covered across the whole section width. Sizes are whole millimetres; a section size of 0
/// or less gives an empty grid, on which nothing is ever entered.
class CStayplateLines {
public:
    /// The spacing of the lines within a section.
    static constexpr int LineStep = 5;

    CStayplateLines(int frameWidth, int frameHeight, int sectionWidth, int sectionHeight);

    /// Adds `coveredWidth` to the line of the object outlined by `bounds`: the line of its top
    /// in the section that holds its centre. Objects outside the grid, and objects whose top
    /// lies on a section boundary, are ignored. A line that becomes exactly as wide as the
    /// section is recorded as a stayplate line.
    void enter(const PlanRect& bounds, int coveredWidth);

    /// Some line is covered, but by less than the section width.
    bool hasPartlyFilledLine() const;
    int lineCount() const { return static_cast<int>(m_lines.size()); }
    /// The stayplate line at `index`, 2 mm high around its y; the null rectangle out of range.
    PlanRect line(int index) const;

private:
    int m_sectionWidth;
    int m_sectionHeight;
    int m_columns = 0;
    int m_rows = 0;
    /// Per section (column + columns x row), the covered width of each line.
    std::vector<std::vector<int>> m_cells;
    std::vector<PlanRect> m_lines;
};

#endif
