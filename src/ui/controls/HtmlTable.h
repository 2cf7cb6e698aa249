#ifndef KVX_UI_CONTROLS_HTMLTABLE_H
#define KVX_UI_CONTROLS_HTMLTABLE_H

#include <vector>

/// One position of a table's grid as the HTML drawer's measure pass laid it out.
struct HtmlTableCell {
    int colSpan = 0; ///< columns the cell spans; -1 for a position another cell's span covers
    int rowSpan = 0; ///< as colSpan, for rows
    int contentWidth = 0; ///< the cell's width attribute, grown to its widest content
    int contentHeight = 0; ///< the heights of the cell's content runs and tables added up
    int outerWidth = 0; ///< the larger of the width attribute and contentWidth, with border and padding
    int outerHeight = 0; ///< as outerWidth, for heights
    int fixedWidth = 0; ///< 1 when the cell has a width attribute
};

/// The layout of one table of the HTML drawer: recorded by the measure pass, read by the draw
/// pass, which stores back the widths it shares out to fill the area.
struct HtmlTable {
    HtmlTable() = default;
    HtmlTable(int columns, int rows)
        : cells(size_t(rows), std::vector<HtmlTableCell>(size_t(columns))), columnWidths(size_t(columns)),
          rowHeights(size_t(rows)), fixedColumns(size_t(columns))
    {
    }
    int columns() const { return int(columnWidths.size()); }
    int rows() const { return int(rowHeights.size()); }

    std::vector<std::vector<HtmlTableCell>> cells; ///< [row][column]
    std::vector<int> columnWidths;
    std::vector<int> rowHeights;
    std::vector<int> fixedColumns; ///< 1 for a column that a cell with a width attribute lies in
};

#endif
