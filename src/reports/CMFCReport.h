#ifndef KVX_REPORTS_CMFCREPORT_H
#define KVX_REPORTS_CMFCREPORT_H

#include "picture/CJpegDrawing.h"
#include "reports/CCommonReport.h"

#include <QSize>
#include <QString>

#include <array>

class QFont;
class QPen;
class ReportDevice;

/// The row sink of printed reports: lays rows of up to eight columns out on a report device
/// in logical units of 1/1440 inch (x to the right, y downwards), word-wrapping each column
/// inside its width, and draws separator rules and a logo. Every output takes a draw flag:
/// clear, the position moves exactly as it would but nothing is drawn, so a report can be
/// measured before it is printed. The derived report sets the device, fonts, pens, column
/// positions and line spacing before each row; the base never owns them.
class CMFCReport : public CCommonReport {
public:
    static constexpr int UnitsPerInch = 1440;
    /// The left and right margins, and where writing starts below the page top.
    static constexpr int Margin = 432;
    static constexpr int TopStart = 216;

    CMFCReport();
    ~CMFCReport() override;
    CMFCReport(const CMFCReport&) = delete;
    CMFCReport& operator=(const CMFCReport&) = delete;

    /// Empties the column texts, unsets the column positions (-1) and the separator pen.
    /// Fonts, line spacing, position and device stay.
    void ClearRow();
    /// Maps 1440 logical units to the device's horizontal dots per inch on both axes.
    void PrepareDC(ReportDevice& dc);
    /// The page in logical units of the device's current mapping: its height, and its width,
    /// or with the A4 width flag the width an A4 sheet of that height has.
    QSize GetPageSize(const ReportDevice& dc) const;
    /// Decodes the JPEG file `path` into the logo; false when it cannot be read or decoded.
    bool LoadLogo(const QString& path);
    /// The logo stretched into the rectangle at (x, y) of cx by cy units; nothing without a
    /// device or a logo.
    void DrawLogo(ReportDevice* dc, int x, int y, int cx, int cy);
    /// With `draw`, a line in the selected pen across the page between the margins at `y`.
    void DrawRule(ReportDevice& dc, int y, int draw);
    /// Lays `text` out from the current position in a column `width` units wide, line by
    /// line; a line that is long (its characters times the font's average width reach two
    /// thirds of the width) and holds a space is word-wrapped. Carriage returns are dropped
    /// and empty lines take no height. Nothing when the font cannot be measured.
    void DrawWrappedText(ReportDevice& dc, const QString& text, double lineSpacing, int width, int draw);
    /// Word-wraps one line: words are added while the line's characters times the average
    /// width stay within two thirds of `width`; a word longer than that stands on a line of
    /// its own, never broken. Every output line ends with the space after its last word.
    /// Returns the paragraph's length, or -1 when the font cannot be measured.
    int DrawWrappedParagraph(ReportDevice& dc, const QString& paragraph, int draw, double lineSpacing, int width);

    /// Writes every column whose position is not 0 and whose text is not empty, each from
    /// the row's top in its font; the row ends below its tallest column. A column runs to the
    /// next column's position, or to the right margin when that is unset or it is the last.
    /// Nothing without a device.
    void WriteRow(int draw) override;
    /// A rule at the current position in the separator pen, then the line spacing down.
    void WriteSeparator(int draw) override;

    /// Where the next text line starts.
    int m_currentX = Margin;
    int m_currentY = TopStart;
    /// The left edge of each column's text; -1 unset.
    std::array<int, ColumnCount> m_columnX {};
    /// The font of each column (not owned); null keeps the selected font.
    std::array<const QFont*, ColumnCount> m_columnFont {};
    /// The pen of separators (not owned); null keeps the selected pen.
    const QPen* m_separatorPen = nullptr;
    /// Inches: the gap below every text line and the height of a separator.
    double m_lineSpacing = 0.0;
    /// The page width follows from its height as on an A4 sheet (210 : 297).
    bool m_a4Width = false;
    /// The output of the current pass (not owned); null ignores rows and separators.
    ReportDevice* m_dc = nullptr;

protected:
    CJpegDrawing m_logo;

private:
    /// The height of a text line of the selected font with `lineSpacing` below it; false
    /// when the font cannot be measured.
    static bool lineHeight(const ReportDevice& dc, double lineSpacing, int& height, int& averageCharWidth);
    /// Draws `line` at the current position when `draw` is set and moves down one line.
    void outputLine(ReportDevice& dc, const QString& line, int height, int draw);
};

#endif
