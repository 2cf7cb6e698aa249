#ifndef KVX_UI_CONTROLS_HTMLLINE_H
#define KVX_UI_CONTROLS_HTMLLINE_H

/// One line laid out by the HTML drawer: recorded by its measure pass, replayed by its draw
/// pass to align and justify the line.
struct HtmlLine {
    int lineWidth = 0; ///< from the flow's left edge to the line's end
    int lineHeight = 0; ///< ascent while the line is open; ascent + descent once closed
    int lineDescent = 0; ///< greatest depth of a text run below the baseline
    int percentWidth = 0; ///< sum of the percentages of the percent-wide rules on the line
    int lineAlign = 0; ///< 0 left, 1 center, 2 right, 3 justify
    int breakCount = 0; ///< blanks in the line's text runs
    int justify = 0; ///< 1 when closed because the next run or object did not fit
};

#endif
