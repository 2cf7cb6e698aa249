#ifndef KVX_IMPORT_XLSXEXCEL_H
#define KVX_IMPORT_XLSXEXCEL_H

#include "import/CPreviewString.h"
#include "import/ReadFault.h"

#include <QByteArray>
#include <QString>

#include <map>

/// Reads the worksheets of an XLSX workbook: the list of sheet names, and one sheet as a
/// grid of cell texts from A1 to the last row and column holding a value.
///
/// Cell texts: numbers as "%.2f" ("3.00"), empty beyond the range of a double and 0 below
/// it; shared, inline and formula strings as their text; formulas by their cached value;
/// booleans, errors and dates empty; a merged range keeps its value in its top-left cell
/// only. What a hostile package can make the reader hold is bounded: parts are read as
/// they inflate, each to at most 256 MiB; the shared strings together, and a sheet's cells
/// together, hold at most 256 Mi characters, a text being kept once however many cells
/// show it; a sheet holds at most `kMaxPreviewCells` cells.
class XLSXExcel {
public:
    /// Replaces the sheet list with the names of the workbook's worksheets (hidden ones
    /// too, chart sheets not), keyed 0 to n-1 in workbook order. `fileName` names the
    /// workbook in errors. False when the bytes are not a zip package, or hold no
    /// workbook or no worksheet.
    bool ReadSheetNames(const QByteArray& bytes, const QString& fileName);

    /// Replaces the grid with the worksheet at `position` of the sheet list. With `header`
    /// the first sheet row is taken as field names and left out of the grid.
    bool ReadSheet(const QByteArray& bytes, const QString& fileName, int position, bool header);

    /// The text at `row`, `column` of the grid (from 0); empty outside it.
    QString GetCell(int row, int column) const;

    /// Forgets the cells of `row` of the grid (from 0), which then reads empty: a caller
    /// that copies the grid row by row releases each row it has copied, so that the cells
    /// of a large sheet are not held twice.
    void ReleaseRow(int row);

    /// The number of rows and columns of the grid.
    int rowCount() const;
    int columnCount() const;

    /// The sheet names read by `ReadSheetNames`.
    const SheetList& sheetList() const;

    /// Why the last call failed: file, sheet, row, expected and found; empty after success.
    QString errorString() const;
    /// The kind of fault that made the last call fail.
    ReadFault fault() const { return m_fault; }

private:
    bool fail(const QString& text, ReadFault fault = ReadFault::Damaged);

    SheetList m_sheetList;
    std::map<int, std::map<int, QString>> m_cells;
    int m_firstRow = 0;
    int m_rowCount = 0;
    int m_columnCount = 0;
    QString m_errorString;
    ReadFault m_fault = ReadFault::Damaged;
};

#endif
