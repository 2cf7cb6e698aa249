/*
 * Reads an XLSX workbook back by running a Python script in a child process and parsing the JSON
 * it prints. Tests ask workbookReaderMissing first and call readWorkbook only when the reason is
 * empty. Both use the same interpreter lookup, so the check holds for the later read.
 */
#include "WorkbookReadBack.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace {

// With -c, the workbook path arrives as sys.argv[1]. Cells without a value are skipped in both
// maps, so each key in "cells" has its style. Values become text, and a fill keeps its last six
// digits, which drops the alpha part: "FFD9D9D9" becomes "D9D9D9".
const char* const readerScript = R"(
import json, sys
import openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.worksheets[0]
cells, styles = {}, {}
for row in sheet.iter_rows():
    for cell in row:
        if cell.value is None:
            continue
        cells[cell.coordinate] = str(cell.value)
        fill = cell.fill.fgColor.rgb if cell.fill is not None and cell.fill.fill_type else ""
        styles[cell.coordinate] = {"bold": bool(cell.font.b), "size": cell.font.sz or 0,
                                   "fill": str(fill)[-6:], "wrap": bool(cell.alignment.wrap_text),
                                   "align": cell.alignment.horizontal or ""}
widths = {key: dimension.width for key, dimension in sheet.column_dimensions.items()
          if dimension.customWidth}
print(json.dumps({"sheets": book.sheetnames, "cells": cells, "styles": styles,
                  "merged": sorted(str(r) for r in sheet.merged_cells.ranges), "widths": widths,
                  "printGridLines": bool(sheet.print_options.gridLines), "rows": sheet.max_row}))
)";

/// Debian's interpreter first: the package installs the module for it.
QString python()
{
    // The fallback searches PATH; the result is empty when neither lookup finds an interpreter.
    const QString debian = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
    return debian.isEmpty() ? QStandardPaths::findExecutable(QStringLiteral("python3")) : debian;
}

} // namespace

int WorkbookReadBack::rowOf(const QString& text) const
{
    // The first match wins. A cell without a value reads as empty text, so searching for empty
    // text finds the first row with nothing in column A.
    for (int row = 1; row <= rowCount; ++row) {
        if (cell(QStringLiteral("A%1").arg(row)) == text)
            return row;
    }
    return 0;
}

QString workbookReaderMissing()
{
    // The static initialiser runs the probe once per process, and later calls reuse its answer.
    static const QString reason = [] {
        if (python().isEmpty())
            return QStringLiteral("python3 is not installed");
        QProcess process;
        process.start(python(), {QStringLiteral("-c"), QStringLiteral("import openpyxl")});
        // waitForFinished is false after 60 seconds and also when the process could not start, so
        // the exit code is consulted only for a finished run.
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QStringLiteral("python3-openpyxl is not installed");
        return QString();
    }();
    return reason;
}

WorkbookReadBack readWorkbook(const QString& path)
{
    WorkbookReadBack book;
    QProcess process;
    process.start(python(), {QStringLiteral("-c"), QString::fromUtf8(readerScript), path});
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        // ADD_FAILURE marks the test as failed but does not leave the function, so the caller
        // still receives a book, with rowCount 0.
        ADD_FAILURE() << "openpyxl cannot read " << path.toStdString() << ": "
                      << process.readAllStandardError().toStdString();
        return book;
    }
    // The keys read below must match those the script prints, since a key that is absent yields an
    // empty or zero value without an error.
    const QJsonObject json = QJsonDocument::fromJson(process.readAllStandardOutput()).object();
    for (const QJsonValue& sheet : json.value(QStringLiteral("sheets")).toArray())
        book.sheets << sheet.toString();
    for (const QJsonValue& range : json.value(QStringLiteral("merged")).toArray())
        book.merged << range.toString();
    book.cells = json.value(QStringLiteral("cells")).toObject();
    book.styles = json.value(QStringLiteral("styles")).toObject();
    book.widths = json.value(QStringLiteral("widths")).toObject();
    book.printGridLines = json.value(QStringLiteral("printGridLines")).toBool();
    book.rowCount = json.value(QStringLiteral("rows")).toInt();
    return book;
}
