/*
 * Exports a specification to a worksheet by gathering the articles first and then writing the
 * sheet from top to bottom. Both public exports follow one path: beginWorkbook, collecting and
 * weighing into m_articles, title and particulars, table header, sections, closing, endWorkbook.
 * The generator turns each article map into rows by filling the inherited columns and calling back
 * WriteRow. The shared cursor m_row is zero-based and stands on the next row to write, except
 * after the table header, where it stays on the header itself. The language settings must be in
 * place before the first fixed text is loaded.
 */
#include "reports/CXLSXReport.h"

#include "design/CJBSPackingPlan.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/NumberText.h"
#include "reports/CountSignificantDecimals.h"
#include "reports/ReportText.h"

#include <QDesktopServices>
#include <QUrl>

#include <xlsxwriter.h>

#include <array>

namespace {

constexpr int columnA = 0;
constexpr int columnB = 1;
constexpr int columnC = 2;
constexpr int columnD = 3;
/// The widths of columns A to D; the others keep the library's default.
constexpr std::array<double, 4> columnWidths{29.8, 24.8, 16.8, 12.8};
/// The light grey of headings.
constexpr lxw_color_t headingGrey = 0xDCDCDC;
/// The compression-unit type whose units a transit's specification lists.
constexpr int listedComprUnitType = 2;

const ReportText projectTitleText{10471, 10472};
const std::array<ReportText, 5> projectLabelTexts{
    {{10473, 10474}, {10475, 10476}, {10477, 10478}, {10479, 10480}, {10481, 10482}}};
// In the transit title, its labels 2 and 3 and the closing heading the Russian id is the
// larger one.
const ReportText transitTitleText{10442, 10441};
// The number of labels matches the number of particulars written beside them, here three and for a
// project five; a change to one list needs the same change in the other.
const std::array<ReportText, 3> transitLabelTexts{{{10443, 10444}, {10446, 10445}, {10448, 10447}}};
const std::array<ReportText, 3> tableHeaderTexts{{{10449, 10450}, {10451, 10452}, {10455, 10456}}};
const std::array<ReportText, 5> sectionTexts{
    {{10457, 10458}, {10459, 10460}, {10461, 10462}, {10463, 10464}, {10465, 10466}}};
const ReportText closingText{10468, 10467};
const ReportText totalWeightText{10469, 10470};

/// The draw value the row writers pass on; this sink ignores it.
constexpr int drawRows = 1;

QByteArray utf8(const QString& text)
{
    return text.toUtf8();
}

/// `text` without the run of `c` at its end and then the one at its start.
QString trimmed(QString text, QChar c)
{
    // The end goes first, so a text made only of c is already empty when the second loop starts.
    while (text.endsWith(c))
        text.chop(1);
    while (text.startsWith(c))
        text.remove(0, 1);
    return text;
}

} // namespace

CXLSXReport::CXLSXReport(CDRNStorage* storage) : m_storage(storage), m_collector(storage), m_generator(storage) {}

CXLSXReport::~CXLSXReport()
{
    // An export always closes its workbook; this one was left by an interrupted export.
    if (m_workbook)
        lxw_workbook_free(m_workbook);
}

bool CXLSXReport::WriteProjectSpecification(CJBSProject& project, const QString& fileName, bool open, QString* error)
{
    if (fileName.isEmpty() || !beginWorkbook(fileName, error))
        return false;
    m_articles.Clear();
    CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i)
        m_articles.CollectTransit(m_collector, transits.GetAt(i));
    // The weights are summed once, after the loop has gathered the articles of all transits, and
    // before anything is written.
    m_articles.SumWeights(m_generator);
    m_settings = &project.GetUIConfig();
    m_generator.SetUIConfig(m_settings);
    WriteProjectTitle();
    // These go into column B from the row of the first label, so their order has to follow
    // projectLabelTexts.
    for (const QString& particular : {project.GetName(), project.GetResponsible(), project.GetStatus(),
                                      project.GetCustomerAddress(), project.GetAgentDistr()})
        WriteTextLines(particular);
    WriteTableHeader();
    writeFirstSections();
    // A project lists comprUnitsB, whereas a single transit lists comprUnitsA.
    writeSectionFive(m_articles.comprUnitsB, m_articles.stayplates, m_articles.coverPlates);
    const QString notes = project.GetNotes();
    writeClosing(&notes);
    return endWorkbook(fileName, open, error);
}

bool CXLSXReport::WriteTransitSpecification(CJBSTransit& transit, const QString& fileName, bool open, QString* error)
{
    if (fileName.isEmpty() || !beginWorkbook(fileName, error))
        return false;
    m_articles.Clear();
    m_articles.CollectTransit(m_collector, &transit);
    m_articles.SumWeights(m_generator);
    m_settings = &transit.GetUIConfig();
    m_generator.SetUIConfig(m_settings);
    WriteTransitTitle();
    for (const QString& particular : {transit.GetName(), transit.GetComment(), transit.GetTextOnDetailSpec()})
        WriteTextLines(particular);
    // Leaves one more empty row above the table header than the project's specification has.
    ++m_row;
    WriteTableHeader();
    writeFirstSections();
    // A frame whose compression units are not of the listed type shows its stayplates here
    // (they count in the total weight), and neither compression units nor cover plates.
    CJBSPackingPlan plan(&transit, m_storage);
    if (plan.GetComprUnitType() == listedComprUnitType)
        writeSectionFive(m_articles.comprUnitsA, m_articles.stayplates, m_articles.coverPlates);
    else
        writeSectionFive(ArticleMap(), m_articles.stayplates, ArticleMap());
    writeClosing(nullptr);
    return endWorkbook(fileName, open, error);
}

bool CXLSXReport::beginWorkbook(const QString& fileName, QString* error)
{
    m_workbook = workbook_new(utf8(fileName).constData());
    // If only the sheet fails, the workbook stays in m_workbook and the destructor frees it. The
    // library gives no reason for a null result, so the out-of-memory text stands in for one.
    m_worksheet = m_workbook ? workbook_add_worksheet(m_workbook, nullptr) : nullptr;
    if (!m_worksheet) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(LXW_ERROR_MEMORY_MALLOC_FAILED));
        return false;
    }
    worksheet_gridlines(m_worksheet, LXW_SHOW_PRINT_GRIDLINES);
    for (std::size_t column = 0; column < columnWidths.size(); ++column) {
        const auto index = static_cast<lxw_col_t>(column);
        worksheet_set_column(m_worksheet, index, index, columnWidths[column], nullptr);
    }
    return true;
}

bool CXLSXReport::endWorkbook(const QString& fileName, bool open, QString* error)
{
    // Closing writes the file and frees the workbook with its sheet and formats, even when it
    // fails. The pointers are therefore cleared before the result is looked at, or the destructor
    // would free the workbook a second time.
    const lxw_error result = workbook_close(m_workbook);
    m_workbook = nullptr;
    m_worksheet = nullptr;
    if (result != LXW_NO_ERROR) {
        if (error)
            *error = QString::fromUtf8(lxw_strerror(result));
        return false;
    }
    // The file is complete only after a successful close, so it cannot be opened any earlier.
    if (open)
        QDesktopServices::openUrl(QUrl::fromLocalFile(fileName));
    return true;
}

// Writes four sections in full but only the heading of the fifth, because the two exports choose
// different articles for that one; writeSectionFive has to follow directly.
void CXLSXReport::writeFirstSections()
{
    const auto startSection = [this](int section) {
        WriteSectionHeading(LoadReportString(sectionTexts[section]));
        // Texts left over from the section before would otherwise show up in the first row of this
        // one.
        columns.fill(QString());
    };
    startSection(0);
    m_generator.WriteFrameRows(nullptr, this, m_articles.frames, m_articles.parts, drawRows, &m_missingWeight);
    startSection(1);
    m_generator.WriteSleeveRows(nullptr, this, m_articles.sleeves, drawRows, &m_missingWeight);
    startSection(2);
    m_generator.WriteStandardConfigRows(nullptr, this, m_articles.standardConfigs, drawRows, &m_missingWeight);
    startSection(3);
    m_generator.WriteModuleRows(nullptr, this, m_articles.modules, drawRows, &m_missingWeight);
    startSection(4);
}

// The three maps are parameters so that a caller can pass an empty one to leave a group out; the
// strips are taken from m_articles in both exports.
void CXLSXReport::writeSectionFive(const ArticleMap& comprUnits, const ArticleMap& stayplates,
                                   const ArticleMap& coverPlates)
{
    m_generator.WriteComprUnitRows(nullptr, this, comprUnits, drawRows, &m_missingWeight);
    m_generator.WriteStayplateRows(nullptr, this, stayplates, drawRows, &m_missingWeight);
    m_generator.WriteCoverPlateRows(nullptr, this, coverPlates, drawRows, &m_missingWeight);
    m_generator.WriteStripRows(nullptr, this, m_articles.strips, drawRows, &m_missingWeight);
}

void CXLSXReport::writeClosing(const QString* notes)
{
    WriteClosingHeading();
    if (notes)
        WriteTextLines(*notes);
    WriteTotalWeight();
}

void CXLSXReport::WriteRow(int)
{
    for (int column = 0; column < ColumnCount; ++column) {
        QString text = columns[column];
        if (text.isEmpty())
            continue;
        // Points are replaced before the stars are cut, so "*12.5*" ends as "12,5". The cell holds
        // text, not a number.
        if (column == columnC || column == columnD)
            text = trimmed(text.replace(QLatin1Char('.'), QLatin1Char(',')), QLatin1Char('*'));
        WriteCell(text, column, nullptr);
    }
    // The row advances even when every column was empty, which leaves a blank row.
    ++m_row;
    columns.fill(QString());
}

void CXLSXReport::WriteSeparator(int) {}

void CXLSXReport::WriteCell(const QString& text, int column, lxw_format* format)
{
    if (!format)
        format = defaultFormat(column);
    // Cells share the format object and it is written out on closing, so this also turns on
    // wrapping in cells that were given the same format earlier.
    format_set_text_wrap(format);
    worksheet_write_string(m_worksheet, static_cast<lxw_row_t>(m_row), static_cast<lxw_col_t>(column),
                           utf8(text).constData(), format);
}

lxw_format* CXLSXReport::defaultFormat(int column)
{
    const int kind = column <= columnB ? 0 : column <= columnD ? 1 : 2;
    // A reference to the slot, so the format made below is kept for later cells. The workbook owns
    // the formats and frees them on closing, which is one reason why a report cannot serve a
    // second export.
    lxw_format*& format = m_defaultFormats[kind];
    if (format)
        return format;
    format = workbook_add_format(m_workbook);
    if (kind == 0)
        format_set_align(format, LXW_ALIGN_LEFT);
    else if (kind == 1)
        format_set_align(format, LXW_ALIGN_CENTER);
    // Horizontal and vertical alignment are stored separately, so this does not undo the call
    // above. Columns E to H keep the library's alignment and only wrap.
    if (kind != 2)
        format_set_align(format, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(format);
    return format;
}

void CXLSXReport::WriteTextLines(const QString& text)
{
    QString lines = text;
    lines.remove(QLatin1Char('\r'));
    // Splitting an empty text still gives one empty line, so a missing particular takes up its row
    // and the next one stays beside its own label.
    for (const QString& line : lines.split(QLatin1Char('\n'))) {
        WriteCell(line, columnB, nullptr);
        ++m_row;
    }
}

void CXLSXReport::WriteSectionHeading(const QString& text)
{
    // After article rows this leaves a blank row above the heading; after the table header, which
    // does not advance the row, it only steps past the header.
    ++m_row;
    lxw_format* format = workbook_add_format(m_workbook);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_bg_color(format, headingGrey);
    format_set_bold(format);
    worksheet_merge_range(m_worksheet, m_row, columnA, m_row, columnD, utf8(text).constData(), format);
    ++m_row;
}

void CXLSXReport::WriteTableHeader()
{
    ++m_row;
    lxw_format* format = workbook_add_format(m_workbook);
    format_set_align(format, LXW_ALIGN_CENTER);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    format_set_border(format, LXW_BORDER_THIN);
    format_set_bg_color(format, headingGrey);
    format_set_bold(format);
    format_set_text_wrap(format);
    // An empty text with a format is written as a blank cell, so column A still gets its border
    // and grey fill.
    WriteCell(QString(), columnA, format);
    for (int i = 0; i < static_cast<int>(tableHeaderTexts.size()); ++i)
        WriteCell(LoadReportString(tableHeaderTexts[i]), columnB + i, format);
}

void CXLSXReport::WriteProjectTitle()
{
    writeTitle(LoadReportString(projectTitleText), {projectLabelTexts.begin(), projectLabelTexts.end()});
}

void CXLSXReport::WriteTransitTitle()
{
    writeTitle(LoadReportString(transitTitleText), {transitLabelTexts.begin(), transitLabelTexts.end()});
}

// Takes a vector so that one routine serves both label lists. On a new sheet the title covers rows
// 0 and 1 and the labels start in row 2; five project labels fill rows 2 to 6, and the row then
// returns to 2.
void CXLSXReport::writeTitle(const QString& title, const std::vector<ReportText>& labels)
{
    lxw_format* format = workbook_add_format(m_workbook);
    format_set_align(format, LXW_ALIGN_CENTER);
    format_set_align(format, LXW_ALIGN_VERTICAL_CENTER);
    format_set_bold(format);
    format_set_font_size(format, 16);
    worksheet_merge_range(m_worksheet, m_row, columnA, m_row + 1, columnD, utf8(title).constData(), format);
    m_row += 2;
    const int firstLabelRow = m_row;
    for (const ReportText& label : labels) {
        WriteCell(LoadReportString(label), columnA, nullptr);
        ++m_row;
    }
    m_row = firstLabelRow;
}

void CXLSXReport::WriteClosingHeading()
{
    ++m_row;
    lxw_format* format = workbook_add_format(m_workbook);
    format_set_top(format, LXW_BORDER_THIN);
    format_set_bold(format);
    // The merge carries the top border across columns A to D, which draws a line under the
    // sections.
    worksheet_merge_range(m_worksheet, m_row, columnA, m_row, columnD, utf8(LoadReportString(closingText)).constData(),
                          format);
    ++m_row;
}

void CXLSXReport::WriteTotalWeight()
{
    ++m_row;
    lxw_format* labelFormat = workbook_add_format(m_workbook);
    format_set_border(labelFormat, LXW_BORDER_THIN);
    format_set_bold(labelFormat);
    worksheet_merge_range(m_worksheet, m_row, columnA, m_row, columnB,
                          utf8(LoadReportString(totalWeightText)).constData(), labelFormat);
    // Column D gets its frame before the weight is checked, so the row is framed there even
    // without a total; column C is then left unwritten.
    WriteCell(QString(), columnD, labelFormat);
    if (m_articles.totalWeight <= 0.0)
        return;
    lxw_format* valueFormat = workbook_add_format(m_workbook);
    format_set_border(valueFormat, LXW_BORDER_THIN);
    format_set_align(valueFormat, LXW_ALIGN_CENTER);
    format_set_align(valueFormat, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(valueFormat);
    // A total of 12.5 has one significant decimal, is printed as "12.5" and shown as "12,5", like
    // the weights in the rows.
    QString total = NumberText::fixedQ(m_articles.totalWeight, CountSignificantDecimals(m_articles.totalWeight));
    WriteCell(total.replace(QLatin1Char('.'), QLatin1Char(',')), columnC, valueFormat);
}

QString CXLSXReport::LoadReportString(const ReportText& text) const
{
    // Russian is the fallback while no settings are set; both exports set them before loading
    // their first text.
    return text.Load(!m_settings || m_settings->IsRussianLanguage());
}
