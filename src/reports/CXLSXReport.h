#ifndef KVX_REPORTS_CXLSXREPORT_H
#define KVX_REPORTS_CXLSXREPORT_H

#include "reports/ArticleMaps.h"
#include "reports/CCommonReport.h"
#include "reports/CDRNMapProcessor.h"
#include "reports/CDRNReportGenerator.h"
#include "reports/ReportText.h"
#include "reports/SpecificationArticles.h"

#include <QString>

#include <vector>

class CDRNStorage;
class CJBSBaseUIConfig;
class CJBSProject;
class CJBSTransit;
struct lxw_format;
struct lxw_workbook;
struct lxw_worksheet;

/// Writes the specification of a whole project or of one transit into a new XLSX workbook
/// of one worksheet: a title block with the particulars, a table header, five sections of
/// counted articles (frames with their parts; sleeves; standard configurations; sealing
/// modules; compression units, stayplates, cover plates and strips), a closing heading and
/// the total weight. Columns A to D hold name, material, weight and quantity; a row's weight
/// and quantity show "," as the decimal separator. One report serves one export.
class CXLSXReport : public CCommonReport {
public:
    /// The report reads the catalogue of `storage`, which it does not own.
    explicit CXLSXReport(CDRNStorage* storage);
    ~CXLSXReport() override;
    CXLSXReport(const CXLSXReport&) = delete;
    CXLSXReport& operator=(const CXLSXReport&) = delete;

    /// Writes the project's specification to `fileName` and, with `open`, opens the file
    /// with its associated program. False when the file name is empty or the workbook cannot
    /// be written; `error` (when given) then receives the reason, and nothing is opened.
    bool WriteProjectSpecification(CJBSProject& project, const QString& fileName, bool open, QString* error = nullptr);
    /// The same for one transit.
    bool WriteTransitSpecification(CJBSTransit& transit, const QString& fileName, bool open, QString* error = nullptr);

    /// Writes the column texts into columns A to H of the next worksheet row and empties
    /// them. In columns C and D "." becomes "," and stars at the ends are dropped.
    void WriteRow(int draw) override;
    /// Writes nothing: the worksheet's rows need no rules.
    void WriteSeparator(int draw) override;

private:
    /// Creates the workbook and its sheet; false when the library cannot.
    bool beginWorkbook(const QString& fileName, QString* error);
    /// Closes the workbook (writing the file) and opens the file when asked.
    bool endWorkbook(const QString& fileName, bool open, QString* error);
    /// Writes the four sections after the title and table header, and the fifth heading.
    void writeFirstSections();
    void writeSectionFive(const ArticleMap& comprUnits, const ArticleMap& stayplates, const ArticleMap& coverPlates);
    /// The closing heading (with `notes` below it when not null) and the total weight.
    void writeClosing(const QString* notes);

    void WriteCell(const QString& text, int column, lxw_format* format);
    void WriteTextLines(const QString& text);
    void WriteSectionHeading(const QString& text);
    void WriteTableHeader();
    void WriteProjectTitle();
    void WriteTransitTitle();
    /// The merged title over two rows and the labels below it in column A; the row goes back
    /// to the first label, where the particulars begin.
    void writeTitle(const QString& title, const std::vector<ReportText>& labels);
    void WriteClosingHeading();
    void WriteTotalWeight();
    /// A fixed text in the language of the specification.
    QString LoadReportString(const ReportText& text) const;
    /// The cell format of a column without format of its own.
    lxw_format* defaultFormat(int column);

    CDRNStorage* m_storage;
    int m_row = 0;
    CDRNMapProcessor m_collector;
    CDRNReportGenerator m_generator;
    SpecificationArticles m_articles;
    bool m_missingWeight = false;
    const CJBSBaseUIConfig* m_settings = nullptr;
    lxw_workbook* m_workbook = nullptr;
    lxw_worksheet* m_worksheet = nullptr;
    /// The default formats of columns A and B, C and D, E to H; made once per workbook.
    lxw_format* m_defaultFormats[3] = {};
};

#endif
