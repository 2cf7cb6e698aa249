#ifndef KVX_TESTS_REPORTS_WORKBOOKREADBACK_H
#define KVX_TESTS_REPORTS_WORKBOOKREADBACK_H

#include <QJsonObject>
#include <QString>
#include <QStringList>

/// What python3-openpyxl, an independent reader, finds in an XLSX workbook: the sheet names
/// and, for the first sheet, every cell with a value ("A1" to its text), the style of those
/// cells, the merged ranges, the column widths set, whether gridlines print and the row count.
struct WorkbookReadBack {
    QStringList sheets;
    QJsonObject cells;
    /// Per cell: "bold", "size", "fill" (RGB hex), "wrap", "align".
    QJsonObject styles;
    QStringList merged;
    QJsonObject widths;
    bool printGridLines = false;
    int rowCount = 0;

    QString cell(const QString& coordinate) const { return cells.value(coordinate).toString(); }
    /// The 1-based row whose column A holds `text`; 0 when none.
    int rowOf(const QString& text) const;
};

/// Why workbooks cannot be read back here (python3 or its openpyxl missing); empty when they
/// can. Tests skip on it.
QString workbookReaderMissing();
/// Reads `path` back; the running test fails, and the result is empty, when that fails.
WorkbookReadBack readWorkbook(const QString& path);

#endif
