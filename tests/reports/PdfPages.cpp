/*
 * Prints a report into a PDF file and reads such files back by running the poppler command line
 * tools. A test first checks toolsMissing, then prints, then asks for the page count, text or
 * image by path. A tool that fails yields empty output, which the readers turn into -1, an empty
 * string or a null image.
 */
#include "PdfPages.h"

#include "reports/CDRNReport.h"
#include "reports/PainterReportDevice.h"
#include "reports/PrintInfo.h"

#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

/// The standard output of `program` run with `arguments`; empty when it fails.
QByteArray run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot start or runs beyond 60 seconds ends here too, so callers see one kind
    // of failure.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QByteArray();
    return process.readAllStandardOutput();
}

} // namespace

QString PdfPages::toolsMissing()
{
    for (const char* tool : {"pdfinfo", "pdftotext", "pdftoppm"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is missing (Debian package poppler-utils)").arg(QString::fromLatin1(tool));
    }
    return QString();
}

int PdfPages::print(CDRNReport& report, CJBSProject& project, const QString& path, const QPageSize& pageSize)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageLayout(QPageLayout(pageSize, QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&printer);
    PainterReportDevice dc(painter);
    PrintInfo info;
    const int pages = report.CountPages(dc, info, project);
    for (int page = 1; page <= pages; ++page) {
        // The printer opens the first page when the painter begins; calling newPage for it as well
        // would leave a blank page in front.
        if (page > 1)
            printer.newPage();
        info.currentPage = page;
        report.PrepareDC(dc, info, false);
        report.PrintPage(dc, info, project, 1);
    }
    // Finishes the document, so the file is complete when a caller reads it.
    painter.end();
    return pages;
}

int PdfPages::pageCount(const QString& path)
{
    const QString info = QString::fromUtf8(run(QStringLiteral("pdfinfo"), {path}));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    // -1 keeps a failed run apart from a real count.
    return pages.hasMatch() ? pages.captured(1).toInt() : -1;
}

QString PdfPages::text(const QString& path)
{
    return QString::fromUtf8(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

QImage PdfPages::render(const QString& path, int page, int dpi)
{
    // The directory is deleted on return; by then QImage has loaded the pixels into memory.
    QTemporaryDir dir;
    const QString prefix = dir.filePath(QStringLiteral("page"));
    // With -singlefile the tool adds no page number to the name, so the result is exactly the
    // prefix plus ".png".
    run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dpi),
                                     QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                     QString::number(page), QStringLiteral("-singlefile"), path, prefix});
    return QImage(prefix + QStringLiteral(".png"));
}
