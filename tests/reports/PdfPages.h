#ifndef KVX_TESTS_REPORTS_PDFPAGES_H
#define KVX_TESTS_REPORTS_PDFPAGES_H

#include <QImage>
#include <QString>

class CDRNReport;
class CJBSProject;
class QPageSize;

/// Printed reports in PDF files, read back by the poppler tools.
namespace PdfPages {

/// Why the poppler tools cannot be run; empty when they can.
QString toolsMissing();

/// Prints the report's kind for `project` as the views do (a page count, then each page
/// prepared and printed) through a PDF printer into `path`, on pages of `pageSize` without
/// margins. Returns the page count.
int print(CDRNReport& report, CJBSProject& project, const QString& path, const QPageSize& pageSize);

/// The number of pages of the file.
int pageCount(const QString& path);
/// The text of every page, in reading order; pages end with a form feed.
QString text(const QString& path);
/// Page `page` (from 1) rendered at `dpi`.
QImage render(const QString& path, int page, int dpi);

} // namespace PdfPages

#endif
