#ifndef KVX_REPORTS_CDRNREPORT_H
#define KVX_REPORTS_CDRNREPORT_H

#include "reports/CDRNMapProcessor.h"
#include "reports/CDRNReportGenerator.h"
#include "reports/CMFCReport.h"
#include "reports/ImportSummaryMaps.h"
#include "reports/SpecificationArticles.h"

#include <QFont>
#include <QPen>

#include <functional>
#include <map>
#include <vector>

class CDRNStorage;
class CJBSBaseUIConfig;
class CJBSMark;
class CJBSProject;
class CJBSProjectCablePipe;
class CJBSTransit;
struct PrintInfo;
struct ReportText;

/// The printed specification of a project or of one transit, and the three summaries of the
/// last spreadsheet import (transits, cables, marks): a title on page 1, then blocks (the
/// particulars, a section with its heading and rows, a summary group's heading, a summary
/// row, a cable with its route) that are never cut by a page break, and on every page a frame
/// with the date, the page number, the year line and the logo "logo.jpg" of the program folder.
///
/// A view drives it: a build when it is given its project or transit, a page count when
/// printing or previewing begins (a measuring pass that records where every block ends),
/// then for each page `PrepareDC` and `PrintPage` (or the transit's), which run the same
/// layout again and write the blocks that end on that page. A block taller than a page is
/// broken between its rows, each row going where it ends.
class CDRNReport : public CMFCReport {
public:
    /// The report kinds: the specification, and the summaries of transits, cables and marks.
    enum Kind { KindSpecification = 0, KindTransitSummary = 1, KindCableSummary = 2, KindMarkSummary = 3 };

    /// The report reads the catalogue of `storage`, which it does not own.
    explicit CDRNReport(CDRNStorage* storage);
    ~CDRNReport() override;

    /// Collects the articles of every transit of `project`; the kind (and the project's
    /// report kind) becomes the specification.
    void BuildProjectSpecification(CJBSProject& project);
    /// Collects the articles of `transit`; the kind stays.
    void BuildTransitSpecification(CJBSTransit& transit);
    /// The kind becomes the project's report kind, and its summary collects the project's
    /// import marks; another kind collects nothing.
    void BuildImportReport(CJBSProject& project);

    /// Measures the layout of the kind on `dc` in the language of the project, sets the page
    /// range of `info` and returns the number of pages.
    int CountPages(ReportDevice& dc, PrintInfo& info, CJBSProject& project);
    /// The same for the transit layout.
    int CountTransitPages(ReportDevice& dc, PrintInfo& info, CJBSTransit& transit);
    /// Prepares `dc` for a page. In sheet mode (no printer: pages laid out as A4 sheets on a
    /// screen device) the first preparation fixes the scale from the sheet's width, which
    /// multiplies every font, column offset and spacing.
    void PrepareDC(ReportDevice& dc, PrintInfo& info, bool sheetMode);
    /// Writes the blocks of page `info.currentPage` of the kind's layout, then the page frame
    /// when `draw` is set; with `draw` clear, measures the whole layout.
    void PrintPage(ReportDevice& dc, PrintInfo& info, CJBSProject& project, int draw);
    void PrintTransitPage(ReportDevice& dc, PrintInfo& info, CJBSTransit& transit, int draw);

    /// Set while some printed row lacks its weight: every page frame then carries the
    /// missing-weight note. Only the view clears it.
    bool IsMissingWeight() const { return m_missingWeight; }
    void ClearMissingWeight() { m_missingWeight = false; }
    int GetKind() const { return m_kind; }
    double GetScale() const { return m_scale; }
    double GetTotalWeight() const { return m_articles.totalWeight; }
    /// Where every block of the last measuring pass ends, in block order.
    const std::vector<int>& GetBlockEnds() const { return m_blockEnds; }
    /// The distance between two pages in the measured layout: the page height less the
    /// frame, which takes more room while the missing-weight note shows.
    int GetPageStep(const ReportDevice& dc) const;

    QFont m_titleFont;
    QFont m_headingFont;
    QFont m_labelFont;
    QFont m_textFont;
    QFont m_yearFont;
    QFont m_groupFont;
    /// 21 and 36 units wide.
    QPen m_thinPen;
    QPen m_thickPen;

    /// Rows and separators of a block that is broken between its rows go where they end.
    void WriteRow(int draw) override;
    void WriteSeparator(int draw) override;

private:
    /// One block of a layout, written (draw set) or measured.
    using Block = std::function<void(ReportDevice& dc, int draw)>;

    void CollectTransitArticles(CJBSTransit* transit);
    void ClearMaps();
    /// Makes the six fonts at the current scale.
    void CreateFonts();
    /// Scales the layout down, fonts included, on a page too narrow for the quantity column's
    /// heading to end inside the right margin.
    void fitToPageWidth(ReportDevice& dc);
    /// x of a column `inches` from the left margin at the current scale.
    int columnX(double inches) const;
    /// `inches` at the current scale in units, cut towards zero.
    int scaled(double inches) const;
    /// The language of the fixed texts.
    bool isRussian() const;
    QString text(const ReportText& pair) const;

    /// Runs the layout with `title` and `blocks`: with `draw` clear the measuring pass, else
    /// the printing pass of page `info.currentPage`.
    void runLayout(ReportDevice& dc, const PrintInfo& info, const QString& title, const std::vector<Block>& blocks,
                   int draw);
    void measureLayout(ReportDevice& dc, const QString& title, const std::vector<Block>& blocks);
    void printLayout(ReportDevice& dc, int page, const QString& title, const std::vector<Block>& blocks);
    /// A row (or a line of the notes) begins: in a block broken between its rows, the
    /// measuring pass closes the row before and opens this one; the printing pass finds
    /// whether it is on the page.
    void startRow();
    /// Closes the open row of a block broken between its rows: in the measuring pass it is
    /// moved to the next page when it crosses the page's end.
    void closeBrokenRow();
    /// Whether a block or row from `start` to `end` reaches the page end `limit`.
    static bool crossesLimit(int start, int end, int limit);
    /// A page count in the language of `settings`: `measure` runs the layout with draw clear.
    int countPages(ReportDevice& dc, PrintInfo& info, const CJBSBaseUIConfig& settings,
                   const std::function<void()>& measure);
    /// Whether `end` lies in the range of the page being printed.
    bool onPage(int end) const { return m_pageLow <= end && end < m_pageHigh; }
    /// Whether output of the block being written is dropped: a row of a broken block that
    /// belongs to another page.
    bool skipsRow() const { return m_brokenBlock == BrokenBlock::Print && !m_rowOnPage; }

    /// The page title in the title font, on page 1 only; the first block starts below it.
    void WriteTitle(ReportDevice& dc, const QString& title, int draw);
    void DrawPageFrame(ReportDevice& dc, const PrintInfo& info);
    std::vector<Block> projectSpecificationBlocks(CJBSProject& project);
    std::vector<Block> transitSpecificationBlocks(CJBSTransit& transit);

    void WriteProjectHeader(ReportDevice& dc, CJBSProject& project, int draw);
    void WriteTransitHeader(ReportDevice& dc, CJBSTransit& transit, int draw);
    /// Starts a row of two columns in the heading font, the first at 0.08 inch and the second
    /// at `secondX`, whose separator is thick.
    void startHeadingRow(ReportDevice& dc, int secondX);
    /// The label font in the first column, the text font in the second, a thin separator.
    void useParticularFonts();
    /// A row of a label and its value, and a separator at `spacing` inches.
    void writeParticular(const QString& label, const QString& value, double spacing, int draw);
    /// The heading row of sections 1 to 5 and their rows from `rows`, each row in the text
    /// font; separators of the rows in the thin pen when `thinRows`.
    void writeSection(ReportDevice& dc, int section, bool thinRows, const std::function<void()>& rows, int draw);
    void WriteFramesSection(ReportDevice& dc, int draw);
    void WriteSleevesSection(ReportDevice& dc, int draw);
    void WriteStandardConfigSection(ReportDevice& dc, int draw);
    void WriteModulesSection(ReportDevice& dc, int draw);
    void WriteOtherArticlesSection(ReportDevice& dc, const ArticleMap& comprUnits, const ArticleMap& stayplates,
                                   const ArticleMap& coverPlates, int draw);
    void WriteTotalWeightSection(ReportDevice& dc, int draw);
    void WriteNotesSection(ReportDevice& dc, CJBSProject& project, int draw);
    /// current y moves down the gap that closes a section or summary row.
    void closingGap();

    // The import summaries.
    void CollectImportedTransits(CJBSProject& project);
    void CollectImportedCables(CJBSProject& project);
    void CollectImportedMarks(CJBSProject& project);
    /// The route of a cable of the project, whose cables keep none after an import: the
    /// project's transits that hold it, in their order.
    static void fillRoute(CJBSProject& project, const CJBSProjectCablePipe& cable,
                          std::vector<ImportTransitRecord>& route);
    void AddImportedMark(const CJBSMark* mark);
    std::vector<Block> transitSummaryBlocks(CJBSProject& project);
    std::vector<Block> cableSummaryBlocks(CJBSProject& project);
    std::vector<Block> markSummaryBlocks(CJBSProject& project);
    void WriteSummaryHeader(ReportDevice& dc, CJBSProject& project, int draw);
    /// The group title in the group font and the column headings (string ids) at `inches`.
    void writeGroupHeading(ReportDevice& dc, int titleId, const std::vector<std::pair<double, int>>& headings,
                           int draw);
    /// Prepares a summary row: columns at `inches` in `font` (every column), the thick pen.
    void setSummaryRow(ReportDevice& dc, const std::vector<double>& inches, const QFont& font);

    CDRNStorage* m_storage;
    CDRNMapProcessor m_collector;
    CDRNReportGenerator m_generator;
    const CJBSBaseUIConfig* m_settings = nullptr;
    /// The scale the layout asks for: 1, or in sheet mode the sheet's.
    double m_layoutScale = 1.0;
    /// The scale in use: the layout's, less on a page too narrow for it.
    double m_scale = 1.0;
    std::vector<int> m_blockEnds;
    /// The row ends of the blocks the last measuring pass broke between rows, by block.
    std::map<std::size_t, std::vector<int>> m_brokenBlockRows;
    SpecificationArticles m_articles;
    ImportedTransitMap m_newTransits;
    ImportedTransitMap m_changedTransits;
    ImportedTransitMap m_deletedTransits;
    ImportedCableMap m_addedCables;
    ImportedCableMap m_changedCables;
    ImportedCableMap m_removedCables;
    ImportedCableMap m_incompleteCables;
    ImportedMarkMap m_addedMarks;
    ImportedMarkMap m_changedMarks;
    bool m_missingWeight = false;
    bool m_severalTransits = false;
    int m_kind = KindSpecification;

    /// The pass over a block broken between its rows: none, measuring, or printing a page.
    enum class BrokenBlock { None, Measure, Print };
    BrokenBlock m_brokenBlock = BrokenBlock::None;
    /// The row ends of the block being broken (measured, or read when printing).
    std::vector<int>* m_brokenRows = nullptr;
    /// Measuring: a row is open, from `m_rowStart`, and the page end it may cross.
    bool m_rowOpen = false;
    int m_rowStart = 0;
    int m_limit = 0;
    int m_step = 0;
    /// Printing: the page's range and whether the current row is on it.
    std::size_t m_nextRow = 0;
    int m_pageLow = 0;
    int m_pageHigh = 0;
    bool m_rowOnPage = true;
};

#endif
