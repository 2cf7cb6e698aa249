/*
 * Lays out specifications and import summaries as a list of blocks and prints them page by page on
 * a ReportDevice. The build methods first fill the article maps. A counting call then runs the
 * blocks without drawing, on one continuous vertical axis through all pages, and records where
 * each block ends. Printing a page runs the same list again and draws the blocks whose recorded
 * end falls on that page. Counting therefore has to come before printing, with the same data,
 * scale and block order. A block too tall for any page is split between its rows, with the row
 * ends recorded in the same way.
 */
#include "reports/CDRNReport.h"

#include "design/CJBSPackingPlan.h"
#include "model/CJBSBaseUIConfig.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "platform/ReadOnlyFiles.h"
#include "platform/StringTable.h"
#include "reports/PrintInfo.h"
#include "reports/ReportDevice.h"
#include "reports/ReportText.h"

#include <QDate>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// Each pair holds two string ids for one text; text() has the pair load one of them according to
// the report language.
const ReportText projectTitleText{11201, 11233};
const ReportText transitTitleText{11202, 11234};
const ReportText projectLabelText{11203, 11235};
const ReportText responsibleText{11204, 11236};
const ReportText statusText{11205, 11237};
const ReportText customerAddressText{11206, 11238};
const ReportText distributorText{11207, 11239};
const ReportText transitLabelText{11208, 11240};
const ReportText commentText{11209, 11241};
const ReportText specificationNoteText{11210, 11242};
const ReportText notesText{11211, 11243};
/// "%ld" twice: the page and the last page.
const ReportText pageText{11212, 11244};
// Printed by DrawPageFrame while m_missingWeight is set; that flag also makes the page step
// smaller.
const ReportText missingWeightText{11225, 11256};
/// "%ld" once: the year.
constexpr int yearLineId = 12780;

/// The column headings of sections 1 to 5: name, material, weight and quantity; the modules
/// section names no material.
const std::array<std::array<ReportText, 4>, 5> sectionHeadings{{
    {{{11215, 11246}, {11217, 11248}, {11223, 11254}, {11218, 11249}}},
    {{{11219, 11250}, {11217, 11248}, {11223, 11254}, {11218, 11249}}},
    {{{11220, 11251}, {11217, 11248}, {11223, 11254}, {11218, 11249}}},
    {{{11221, 11252}, {0, 0}, {11223, 11254}, {11218, 11249}}},
    {{{11222, 11253}, {11217, 11248}, {11223, 11254}, {11218, 11249}}},
}};
/// The section columns, inches from the left margin.
constexpr std::array<double, 4> sectionColumns{0.08, 3.08, 5.06, 6.82};

/// The frame below the page step: rule, note, date and page line, year line and logo.
constexpr int frameHeight = 757;
/// The frame while the missing-weight note stands above its date line.
constexpr int frameHeightWithNote = 901;
// DrawPageFrame places a box of this size against the right margin and the bottom of the frame.
constexpr int logoWidth = 1699;
constexpr int logoHeight = 397;
/// The compression units of this type are listed in a transit's specification.
constexpr int listedComprUnitType = 2;

/// `format` with each "%ld" replaced by the next of `numbers`.
QString fillNumbers(QString format, std::initializer_list<long> numbers)
{
    // The search resumes behind the digits just inserted. With 2 and 5, "%ld / %ld" becomes "2 /
    // 5". Surplus numbers are dropped, and surplus placeholders stay in the text.
    qsizetype from = 0;
    for (long number : numbers) {
        const qsizetype at = format.indexOf(QStringLiteral("%ld"), from);
        if (at < 0)
            break;
        const QString digits = QString::number(number);
        format.replace(at, 3, digits);
        from = at + digits.size();
    }
    return format;
}

/// A report font: no face named, a sans-serif one chosen; `height` is the line height.
QFont reportFont(int weight, int height, bool italic)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Weight(weight));
    font.setItalic(italic);
    // Qt accepts pixel sizes above zero only, and a small scale could truncate the height to 0.
    font.setPixelSize(std::max(1, height));
    return font;
}

QPen reportPen(int width)
{
    return QPen(QBrush(Qt::black), width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

} // namespace

CDRNReport::CDRNReport(CDRNStorage* storage)
    : m_thinPen(reportPen(21)), m_thickPen(reportPen(36)), m_storage(storage), m_collector(storage),
      m_generator(storage)
{
    LoadLogo(ReadOnlyFiles::find(QStringLiteral("logo.jpg")));
}

CDRNReport::~CDRNReport() = default;

// Collects the articles of all the project's transits and selects the specification layout for
// PrintPage. The maps are cleared first, since collecting adds to them and a second build would
// otherwise double the quantities.
void CDRNReport::BuildProjectSpecification(CJBSProject& project)
{
    project.SetImportReportKind(KindSpecification);
    m_kind = KindSpecification;
    ClearMaps();
    CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i)
        CollectTransitArticles(transits.GetAt(i));
    // The weights are summed once the last transit is in, because the total covers the merged
    // maps.
    m_articles.SumWeights(m_generator);
}

// Leaves m_kind alone: PrintTransitPage has its own block list and does not consult it.
void CDRNReport::BuildTransitSpecification(CJBSTransit& transit)
{
    ClearMaps();
    CollectTransitArticles(&transit);
    m_articles.SumWeights(m_generator);
}

void CDRNReport::CollectTransitArticles(CJBSTransit* transit)
{
    m_articles.CollectTransit(m_collector, transit);
}

// Empties the maps of every report kind, so nothing from an earlier build shows up in the next
// report.
void CDRNReport::ClearMaps()
{
    m_articles.Clear();
    for (ImportedTransitMap* map : {&m_newTransits, &m_changedTransits, &m_deletedTransits})
        map->clear();
    for (ImportedCableMap* map : {&m_addedCables, &m_changedCables, &m_removedCables, &m_incompleteCables})
        map->clear();
    m_addedMarks.clear();
    m_changedMarks.clear();
}

// Font sizes derive from m_scale, so this has to run again after each change of the scale. The
// group font is the exception, with a fixed height of 360.
void CDRNReport::CreateFonts()
{
    m_titleFont = reportFont(700, scaled(0.3), false);
    m_headingFont = reportFont(700, scaled(0.15), false);
    m_labelFont = reportFont(700, scaled(0.105), false);
    m_textFont = reportFont(400, scaled(0.105), false);
    m_yearFont = reportFont(700, scaled(0.15), false);
    m_groupFont = reportFont(700, 360, true);
}

// Shrinks m_scale and the fonts until the quantity heading ends within the right margin. The fonts
// must already match m_scale, as the first step measures with them. A layout that fits is left as
// it is; the scale is not enlarged.
void CDRNReport::fitToPageWidth(ReportDevice& dc)
{
    // Every layout's last column stands where the sections' quantity column does, and that
    // column's heading is the widest text any of them writes there. The columns and the fonts
    // scale alike, so the scale that makes the heading end at the right margin keeps every
    // column where the layout puts it relative to the others. The fonts come in whole sizes,
    // so the heading may stay a unit too wide, and a scale just under the one that fits may
    // round to the same fonts: each further step takes half a percent more off, so that the
    // fonts get smaller, until the heading fits.
    constexpr int mostSteps = 8;
    const int room = GetPageSize(dc).width() - 2 * Margin;
    for (int step = 0; step < mostSteps; ++step) {
        const QFont* previous = dc.SelectFont(&m_headingFont);
        const int heading = dc.TextWidth(text(sectionHeadings[0][3]));
        dc.SelectFont(previous);
        // Width taken up from the left margin to the end of the heading. The margin is subtracted
        // because columnX includes it and `room` does not.
        const int needed = columnX(sectionColumns[3]) - Margin + heading;
        // The first two tests also keep a page without usable width, or an empty heading, from
        // feeding the scale below.
        if (room <= 0 || heading <= 0 || needed <= room)
            return;
        // With room 900 and needed 1000, the first step multiplies the scale by 0.9. If 905 is
        // still needed, the next multiplies by 900 / 905 * 0.995.
        m_scale *= double(room) / needed * (1.0 - 0.005 * step);
        CreateFonts();
    }
}

// A length in device units at the current scale, cut to a whole number. Use columnX for a position
// across the page, as that adds the margin.
int CDRNReport::scaled(double inches) const
{
    return int(m_scale * inches * UnitsPerInch);
}

int CDRNReport::columnX(double inches) const
{
    return Margin + int(inches * m_scale * UnitsPerInch);
}

// Without settings the report is in Russian.
bool CDRNReport::isRussian() const
{
    return !m_settings || m_settings->IsRussianLanguage();
}

QString CDRNReport::text(const ReportText& pair) const
{
    return pair.Load(isRussian());
}

// The height each page offers to the blocks. On a page 10000 high that is 9243, or 9099 with the
// missing-weight note. Since the flag changes the result, a layout measured before the flag
// changed does not match the pages printed after it.
int CDRNReport::GetPageStep(const ReportDevice& dc) const
{
    return GetPageSize(dc).height() - (m_missingWeight ? frameHeightWithNote : frameHeight);
}

// The first call in sheet mode derives the layout scale from the page width; m_a4Width keeps later
// calls from doing so again. The scale goes into m_layoutScale as well, because fitToPageWidth
// reduces m_scale alone.
void CDRNReport::PrepareDC(ReportDevice& dc, PrintInfo&, bool sheetMode)
{
    if (sheetMode && !m_a4Width) {
        m_a4Width = true;
        m_layoutScale = GetPageSize(dc).width() / 757.8947368421053;
        m_scale = m_layoutScale;
        CreateFonts();
    }
    CMFCReport::PrepareDC(dc);
}

// Sets up device, language, scale and fonts, runs `measure` and turns the final position into a
// page count. The scale, fonts and block ends it leaves behind are what the print methods work
// with.
int CDRNReport::countPages(ReportDevice& dc, PrintInfo& info, const CJBSBaseUIConfig& settings,
                           const std::function<void()>& measure)
{
    m_dc = &dc;
    CMFCReport::PrepareDC(dc);
    m_settings = &settings;
    m_generator.SetUIConfig(&settings);
    // Starting again from the layout scale keeps repeated counts from shrinking the report a
    // little more each time.
    m_scale = m_layoutScale;
    CreateFonts();
    fitToPageWidth(dc);
    m_blockEnds.clear();
    // The row writers may set the flag while measuring, so its earlier value is kept for the
    // comparison below.
    const bool missingWeight = m_missingWeight;
    measure();
    // A row without weight adds the note to every page frame, which leaves the pages less
    // room: the layout is measured again with the shorter page.
    if (m_missingWeight != missingWeight)
        measure();
    // The position runs on through all pages: with a step of 9000, a report ending at 20000 has
    // 20000 / 9000 + 1 = 3 pages.
    const int pages = m_currentY / GetPageStep(dc) + 1;
    info.minPage = 1;
    info.maxPage = pages;
    info.previewPages = pages;
    return pages;
}

int CDRNReport::CountPages(ReportDevice& dc, PrintInfo& info, CJBSProject& project)
{
    // A draw value of 0 makes PrintPage measure instead of print, so both passes go through the
    // same blocks.
    return countPages(dc, info, project.GetUIConfig(), [&] { PrintPage(dc, info, project, 0); });
}

int CDRNReport::CountTransitPages(ReportDevice& dc, PrintInfo& info, CJBSTransit& transit)
{
    return countPages(dc, info, transit.GetUIConfig(), [&] { PrintTransitPage(dc, info, transit, 0); });
}

// Measures the project report when `draw` is 0, otherwise prints info.currentPage with its frame.
// It takes the language settings, scale and block ends from the preceding CountPages. m_kind
// decides on the title and blocks.
void CDRNReport::PrintPage(ReportDevice& dc, PrintInfo& info, CJBSProject& project, int draw)
{
    m_dc = &dc;
    m_currentX = Margin;
    m_currentY = TopStart;
    switch (m_kind) {
    case KindSpecification:
        runLayout(dc, info, text(projectTitleText), projectSpecificationBlocks(project), draw);
        break;
    case KindTransitSummary:
        runLayout(dc, info, StringTable::text(24242), transitSummaryBlocks(project), draw);
        break;
    case KindCableSummary:
        runLayout(dc, info, StringTable::text(24258), cableSummaryBlocks(project), draw);
        break;
    case KindMarkSummary:
        runLayout(dc, info, StringTable::text(40095), markSummaryBlocks(project), draw);
        break;
    default:
        break;
    }
    if (draw)
        DrawPageFrame(dc, info);
}

// Sets the transit's settings itself, but still needs the scale, fonts and block ends from
// CountTransitPages when it draws.
void CDRNReport::PrintTransitPage(ReportDevice& dc, PrintInfo& info, CJBSTransit& transit, int draw)
{
    m_dc = &dc;
    m_settings = &transit.GetUIConfig();
    m_generator.SetUIConfig(m_settings);
    runLayout(dc, info, text(transitTitleText), transitSpecificationBlocks(transit), draw);
    if (draw)
        DrawPageFrame(dc, info);
}

// Measuring covers all pages at once and so needs no page number; printing handles the current
// page.
void CDRNReport::runLayout(ReportDevice& dc, const PrintInfo& info, const QString& title,
                           const std::vector<Block>& blocks, int draw)
{
    if (draw)
        printLayout(dc, info.currentPage, title, blocks);
    else
        measureLayout(dc, title, blocks);
}

// With a limit of 9000, a block from 8500 to 9000 and one from 9000 to 9400 both count as
// crossing, while one from 8500 to 8900 does not. A block that wrote nothing has equal start and
// end and is not moved.
bool CDRNReport::crossesLimit(int start, int end, int limit)
{
    // A block that ends right at the limit is moved too: its end would fall in the next
    // page's range and have it printed there above the blocks measured for that page.
    return start <= limit && limit <= end && start < end;
}

// Runs each block without drawing and records its end on the continuous axis. m_limit is the end
// of the page being filled and moves on by one step whenever a block or row is pushed to the next
// page.
void CDRNReport::measureLayout(ReportDevice& dc, const QString& title, const std::vector<Block>& blocks)
{
    m_step = GetPageStep(dc);
    m_limit = m_step;
    m_currentX = Margin;
    m_currentY = TopStart;
    m_blockEnds.clear();
    m_brokenBlockRows.clear();
    // The title is not a block, but its height has to be counted so that the first page is not
    // overfilled.
    WriteTitle(dc, title, 0);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const int start = m_currentY;
        blocks[k](dc, 0);
        if (crossesLimit(start, m_currentY, m_limit)) {
            // A page offers m_step minus TopStart, since content starts below the top edge. A
            // taller block would cross a limit wherever it was moved.
            if (m_currentY - start > m_step - TopStart) {
                // No page holds the block: it is measured again and broken between its rows.
                m_currentY = start;
                m_brokenBlock = BrokenBlock::Measure;
                m_brokenRows = &m_brokenBlockRows[k];
                m_rowOpen = false;
                blocks[k](dc, 0);
                // A row is closed when the next one starts, so the last row has to be closed here.
                closeBrokenRow();
                m_brokenBlock = BrokenBlock::None;
                m_brokenRows = nullptr;
            } else {
                // Shifts the end as if the block had started at the top of the next page. With
                // TopStart 100 and a limit of 9000, a block from 8500 to 9300 ends at 9900: its
                // 800 units now start at 9100.
                m_currentY += TopStart - start + m_limit;
                m_limit += m_step;
            }
        }
        // Broken and empty blocks get an entry too, so that the index here matches the block's
        // index in printLayout.
        m_blockEnds.push_back(m_currentY);
    }
}

// Ends the open row of a broken block, moving it to the next page if it crosses the limit, and
// records its end. Anything written since startRow, such as a separator, belongs to the row and
// moves with it.
void CDRNReport::closeBrokenRow()
{
    if (!m_rowOpen)
        return;
    m_rowOpen = false;
    if (crossesLimit(m_rowStart, m_currentY, m_limit)) {
        m_currentY += TopStart - m_rowStart + m_limit;
        m_limit += m_step;
    }
    // One end per row, in writing order; startRow finds them again by counting rows while
    // printing.
    m_brokenRows->push_back(m_currentY);
}

// Draws the blocks that measuring assigned to `page`. Here m_currentY is a position on the sheet,
// not on the continuous axis: it starts at the top and advances with what is drawn.
void CDRNReport::printLayout(ReportDevice& dc, int page, const QString& title, const std::vector<Block>& blocks)
{
    m_step = GetPageStep(dc);
    // The page's range on the measured axis: with a step of 9000, page 2 runs from 9000 to 18000.
    m_pageLow = (page - 1) * m_step;
    m_pageHigh = page * m_step;
    m_currentX = Margin;
    m_currentY = TopStart;
    if (page == 1)
        WriteTitle(dc, title, 1);
    for (std::size_t k = 0; k < blocks.size(); ++k) {
        const auto broken = m_brokenBlockRows.find(k);
        // A broken block may have rows on several pages, so it is run for each page and startRow
        // decides row by row. The row count restarts at 0 each time.
        if (broken != m_brokenBlockRows.end()) {
            m_brokenBlock = BrokenBlock::Print;
            m_brokenRows = &broken->second;
            m_nextRow = 0;
            m_rowOnPage = false;
            blocks[k](dc, 1);
            m_brokenBlock = BrokenBlock::None;
            m_brokenRows = nullptr;
            // The block's last row may belong to another page and leave this false, so it is set
            // back before the next block.
            m_rowOnPage = true;
            continue;
        }
        // Draws a block if its measured end is on this page. One without a measured end is left
        // out.
        if (k < m_blockEnds.size() && onPage(m_blockEnds[k]))
            blocks[k](dc, 1);
    }
}

// Marks the start of a row that a page break may precede. While measuring a broken block it closes
// the row before; while printing one it looks up whether this row belongs to the page. In an
// unbroken block it does nothing.
void CDRNReport::startRow()
{
    if (m_brokenBlock == BrokenBlock::Measure) {
        closeBrokenRow();
        m_rowOpen = true;
        m_rowStart = m_currentY;
    } else if (m_brokenBlock == BrokenBlock::Print) {
        // The count goes up for skipped rows as well, or later rows would be matched with the
        // wrong ends.
        const std::size_t row = m_nextRow++;
        m_rowOnPage = row < m_brokenRows->size() && onPage((*m_brokenRows)[row]);
    }
}

void CDRNReport::WriteRow(int draw)
{
    // Has to come before the test, because it settles whether this row is on the page. A skipped
    // row leaves m_currentY alone, so the first row drawn on a page stands at its top.
    startRow();
    if (skipsRow())
        return;
    CMFCReport::WriteRow(draw);
}

// Starts no row of its own: the line stays with the row above it and is skipped together with it.
void CDRNReport::WriteSeparator(int draw)
{
    if (skipsRow())
        return;
    CMFCReport::WriteSeparator(draw);
}

// Space below a section, treated like a separator: it counts towards the last row and is left out
// when that row is skipped.
void CDRNReport::closingGap()
{
    if (skipsRow())
        return;
    m_currentY += int((0.2 - m_lineSpacing) * m_scale * UnitsPerInch);
}

// Places the title 0.3 scaled inches below the top start and moves on by another 0.6. The position
// changes in the same way whether or not anything is drawn, so that measuring and printing agree.
void CDRNReport::WriteTitle(ReportDevice& dc, const QString& title, int draw)
{
    m_currentY = TopStart + scaled(0.3);
    if (draw) {
        const QFont* previous = dc.SelectFont(&m_titleFont);
        dc.TextOut(Margin, m_currentY, title);
        dc.SelectFont(previous);
    }
    m_currentY += scaled(0.6);
}

// Draws the parts that stand at fixed places on each page, whatever the blocks have used. It
// relies on info.maxPage from the counting call for the page line.
void CDRNReport::DrawPageFrame(ReportDevice& dc, const PrintInfo& info)
{
    const QSize page = GetPageSize(dc);
    const int bottom = page.height() - TopStart;
    const QPen* previousPen = dc.SelectPen(&m_thickPen);
    // The rule lies at the height GetPageStep returns, so it marks the end of the space for
    // blocks. Both places have to use the same frame heights.
    DrawRule(dc, page.height() - (m_missingWeight ? frameHeightWithNote : frameHeight), 1);
    dc.SelectPen(previousPen);
    const QFont* previousFont = dc.SelectFont(&m_headingFont);
    if (m_missingWeight)
        dc.TextOut(Margin, bottom - 641, text(missingWeightText));
    const QDate today = QDate::currentDate();
    dc.SelectFont(&m_textFont);
    dc.TextOut(Margin, bottom - 397,
               today.toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral("; ") +
                   fillNumbers(text(pageText), {info.currentPage, info.maxPage}));
    dc.SelectFont(&m_yearFont);
    // Lifted by the font's own height, so that the line keeps its distance from the bottom edge
    // when the scale changes.
    dc.TextOut(Margin, page.height() - m_yearFont.pixelSize() - TopStart,
               fillNumbers(StringTable::text(yearLineId), {today.year()}));
    dc.SelectFont(previousFont);
    DrawLogo(&dc, page.width() - Margin - logoWidth, bottom - logoHeight, logoWidth, logoHeight);
}

// The blocks in printing order. They hold a reference to the project and are run while PrintPage
// is still active. Setting m_severalTransits here passes the project case on to the total weight
// row.
std::vector<CDRNReport::Block> CDRNReport::projectSpecificationBlocks(CJBSProject& project)
{
    m_severalTransits = true;
    return {
        [this, &project](ReportDevice& dc, int draw) { WriteProjectHeader(dc, project, draw); },
        [this](ReportDevice& dc, int draw) { WriteFramesSection(dc, draw); },
        [this](ReportDevice& dc, int draw) { WriteSleevesSection(dc, draw); },
        [this](ReportDevice& dc, int draw) { WriteStandardConfigSection(dc, draw); },
        [this](ReportDevice& dc, int draw) { WriteModulesSection(dc, draw); },
        [this](ReportDevice& dc, int draw) {
            WriteOtherArticlesSection(dc, m_articles.comprUnitsB, m_articles.stayplates, m_articles.coverPlates, draw);
        },
        [this](ReportDevice& dc, int draw) { WriteTotalWeightSection(dc, draw); },
        [this, &project](ReportDevice& dc, int draw) { WriteNotesSection(dc, project, draw); },
    };
}

// The conditions sit inside the blocks instead of changing the list, so each block keeps its index
// between measuring and printing. A block that writes nothing takes no space.
std::vector<CDRNReport::Block> CDRNReport::transitSpecificationBlocks(CJBSTransit& transit)
{
    m_severalTransits = false;
    return {
        [this, &transit](ReportDevice& dc, int draw) { WriteTransitHeader(dc, transit, draw); },
        [this](ReportDevice& dc, int draw) { WriteFramesSection(dc, draw); },
        [this](ReportDevice& dc, int draw) { WriteSleevesSection(dc, draw); },
        [this](ReportDevice& dc, int draw) {
            // A transit without standard configurations omits the whole section; the project
            // specification prints its heading even then.
            if (!m_articles.standardConfigs.empty())
                WriteStandardConfigSection(dc, draw);
        },
        // A transit with a standard configuration lists no modules.
        [this, &transit](ReportDevice& dc, int draw) {
            if (!transit.HasConfigId())
                WriteModulesSection(dc, draw);
        },
        [this, &transit](ReportDevice& dc, int draw) {
            CJBSPackingPlan plan(&transit, m_storage);
            const ArticleMap none;
            // For any other unit type the cover plates are left out along with the compression
            // units; stayplates and strips remain.
            if (plan.GetComprUnitType() == listedComprUnitType)
                WriteOtherArticlesSection(dc, m_articles.comprUnitsA, m_articles.stayplates, m_articles.coverPlates,
                                          draw);
            else
                WriteOtherArticlesSection(dc, none, m_articles.stayplates, none, draw);
        },
        [this](ReportDevice& dc, int draw) { WriteTotalWeightSection(dc, draw); },
    };
}

// Prepares a two-column row in heading style with a thick separator. The texts are left empty for
// the caller to fill.
void CDRNReport::startHeadingRow(ReportDevice& dc, int secondX)
{
    ClearRow();
    m_dc = &dc;
    m_columnX[0] = columnX(0.08);
    m_columnX[1] = secondX;
    m_columnFont[0] = m_columnFont[1] = &m_headingFont;
    m_separatorPen = &m_thickPen;
}

// Switches to a bold label, a plain value and a thin separator for the lines below a heading row.
void CDRNReport::useParticularFonts()
{
    m_columnFont[0] = &m_labelFont;
    m_columnFont[1] = &m_textFont;
    m_separatorPen = &m_thinPen;
}

// Writes one label and value with a separator below. The row uses the narrow line spacing and the
// separator the given one, so the spacing has to change between the two calls.
void CDRNReport::writeParticular(const QString& label, const QString& value, double spacing, int draw)
{
    columns[0] = label;
    columns[1] = value;
    m_lineSpacing = 0.06 * m_scale;
    WriteRow(draw);
    m_lineSpacing = spacing;
    WriteSeparator(draw);
}

void CDRNReport::WriteProjectHeader(ReportDevice& dc, CJBSProject& project, int draw)
{
    // The first column runs to the right margin.
    startHeadingRow(dc, GetPageSize(dc).width() - Margin);
    // The name is joined to its label in the first column, which has the full width here; the
    // second column starts at the right margin and stays empty.
    writeParticular(text(projectLabelText) + QLatin1Char(' ') + project.GetName(), QString(), 0.2 * m_scale, draw);
    m_columnX[1] = columnX(1.8);
    useParticularFonts();
    const double thin = 0.06 * m_scale;
    writeParticular(text(responsibleText), project.GetResponsible(), thin, draw);
    writeParticular(text(statusText), project.GetStatus(), thin, draw);
    writeParticular(text(customerAddressText), project.GetCustomerAddress(), thin, draw);
    // The wider spacing sets the header apart from the section that follows.
    writeParticular(text(distributorText), project.GetAgentDistr(), 0.2 * m_scale, draw);
}

void CDRNReport::WriteTransitHeader(ReportDevice& dc, CJBSTransit& transit, int draw)
{
    startHeadingRow(dc, columnX(1.8));
    writeParticular(text(transitLabelText), transit.GetName(), 0.2 * m_scale, draw);
    useParticularFonts();
    writeParticular(text(commentText), transit.GetComment(), 0.06 * m_scale, draw);
    writeParticular(text(specificationNoteText), transit.GetTextOnDetailSpec(), 0.2 * m_scale, draw);
}

// Writes the headings of `section`, counted from 0, then lets `rows` write the content. The
// heading appears even if `rows` writes nothing, so callers that want no empty section test for
// that first.
void CDRNReport::writeSection(ReportDevice& dc, int section, bool thinRows, const std::function<void()>& rows,
                              int draw)
{
    ClearRow();
    m_dc = &dc;
    for (std::size_t i = 0; i < sectionColumns.size(); ++i) {
        m_columnX[i] = columnX(sectionColumns[i]);
        columns[i] = text(sectionHeadings[section][i]);
    }
    for (int i = 0; i <= 4; ++i)
        m_columnFont[i] = &m_headingFont;
    m_separatorPen = &m_thickPen;
    m_lineSpacing = 0.06 * m_scale;
    WriteRow(draw);
    m_lineSpacing = 0.2 * m_scale;
    WriteSeparator(draw);
    // The columns keep their positions from the heading; fonts, pen and spacing are switched
    // before `rows` runs, because the row writers print with the state they find here.
    for (int i = 0; i <= 4; ++i)
        m_columnFont[i] = &m_textFont;
    m_separatorPen = thinRows ? &m_thinPen : &m_thickPen;
    m_lineSpacing = 0.06 * m_scale;
    rows();
    closingGap();
}

void CDRNReport::WriteFramesSection(ReportDevice& dc, int draw)
{
    // Returning before the heading leaves the position unchanged, so the section takes no space.
    if (m_articles.frames.empty())
        return;
    writeSection(dc, 0, true, [&] {
        // The generator gets the address of the flag and can set it while measuring too, which is
        // how countPages learns that the pages need the note.
        m_generator.WriteFrameRows(nullptr, this, m_articles.frames, m_articles.parts, draw, &m_missingWeight);
    }, draw);
}

void CDRNReport::WriteSleevesSection(ReportDevice& dc, int draw)
{
    if (m_articles.sleeves.empty())
        return;
    writeSection(dc, 1, true, [&] {
        m_generator.WriteSleeveRows(nullptr, this, m_articles.sleeves, draw, &m_missingWeight);
    }, draw);
}

// Has no test for an empty map; a caller that does not want a bare heading checks beforehand, as
// the transit specification does.
void CDRNReport::WriteStandardConfigSection(ReportDevice& dc, int draw)
{
    writeSection(dc, 2, true, [&] {
        m_generator.WriteStandardConfigRows(nullptr, this, m_articles.standardConfigs, draw, &m_missingWeight);
    }, draw);
}

void CDRNReport::WriteModulesSection(ReportDevice& dc, int draw)
{
    writeSection(dc, 3, false, [&] {
        m_generator.WriteModuleRows(nullptr, this, m_articles.modules, draw, &m_missingWeight);
    }, draw);
}

// Four lists share one heading. The first three come from the caller, who can pass an empty map to
// leave one out; the strips are taken from m_articles.
void CDRNReport::WriteOtherArticlesSection(ReportDevice& dc, const ArticleMap& comprUnits,
                                           const ArticleMap& stayplates, const ArticleMap& coverPlates, int draw)
{
    writeSection(dc, 4, false, [&] {
        m_generator.WriteComprUnitRows(nullptr, this, comprUnits, draw, &m_missingWeight);
        m_generator.WriteStayplateRows(nullptr, this, stayplates, draw, &m_missingWeight);
        m_generator.WriteCoverPlateRows(nullptr, this, coverPlates, draw, &m_missingWeight);
        m_generator.WriteStripRows(nullptr, this, m_articles.strips, draw, &m_missingWeight);
    }, draw);
}

// Writes the total in a row of its own, or nothing when no weight was summed.
void CDRNReport::WriteTotalWeightSection(ReportDevice& dc, int draw)
{
    if (m_articles.totalWeight <= 0.0)
        return;
    startHeadingRow(dc, columnX(5.06));
    m_lineSpacing = 0.06 * m_scale;
    // The row has no text: it serves to put a thick separator above the total.
    WriteRow(draw);
    m_lineSpacing = 0.2 * m_scale;
    WriteSeparator(draw);
    m_lineSpacing = 0.06 * m_scale;
    m_generator.WriteTotalWeightRow(nullptr, this, draw, m_articles.totalWeight, &m_severalTransits);
    closingGap();
}

// Writes the heading, then the project's notes directly on the device instead of through WriteRow.
// It therefore has to call startRow and skipsRow itself to take part in page breaks.
void CDRNReport::WriteNotesSection(ReportDevice& dc, CJBSProject& project, int draw)
{
    startHeadingRow(dc, columnX(1.8));
    writeParticular(text(notesText), QString(), 0.2 * m_scale, draw);
    const QFont* previous = dc.SelectFont(&m_textFont);
    const int x = columnX(0.08);
    // The notes run to the right margin. Each of their lines is a row of its own, so that
    // long notes can be broken between their lines.
    for (const QString& line : project.GetNotes().split(QLatin1Char('\n'))) {
        startRow();
        // Tested after startRow, so that lines belonging to other pages are still counted.
        if (skipsRow())
            continue;
        m_currentX = x;
        // `x` already includes the left margin, so taking it and the right margin from the page
        // width leaves the width available for wrapping.
        DrawWrappedText(dc, line, 0.06 * m_scale, GetPageSize(dc).width() - Margin - x, draw);
    }
    dc.SelectFont(previous);
}
