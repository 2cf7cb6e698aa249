#ifndef KVX_IMPORT_YEXCELXLSSHEET_H
#define KVX_IMPORT_YEXCELXLSSHEET_H

#include "import/YExcelWorkbook.h"
#include "import/YExcelWorksheet.h"
#include "import/YExcelXlsCell.h"

#include <QString>

#include <cstdint>
#include <unordered_map>

namespace YExcel {

/// A worksheet as a rectangular grid of decoded cells, addressed from row 0 and column 0.
/// The extent runs to the last row and column holding a value (BLANK and MULBLANK records
/// give none); a sheet without values is 1 x 1. Only cells that records gave are stored, so
/// a sparse sheet costs what its records cost.
class XlsSheet {
public:
    explicit XlsSheet(QString name)
        : m_name(std::move(name))
    {
    }

    /// Builds the grid from the worksheet's cell records in file order (a later record for
    /// the same cell wins), then marks the top-left cells of merged ranges with their span.
    /// False, with `error`, when a LABELSST cell names a string the table does not hold.
    bool BuildGrid(const Worksheet& worksheet, const Workbook::SharedStringTable& sharedStrings,
        QString* error);

    /// The name of the sheet's BOUNDSHEET record.
    const QString& GetName() const { return m_name; }
    int GetRowCount() const { return m_rowCount; }
    int GetColumnCount() const { return m_columnCount; }

    /// The cell at (row, column); null outside rows 0..65535 and columns 0..255. A position
    /// beyond the extent grows it to include the position; cells no record gave are Empty.
    const XlsCell* CellAt(int row, int column);

    /// The column records (widths, formats) of the worksheet, as read; the grid does not use
    /// them.
    const Worksheet::ColInfos& GetColInfos() const { return m_colInfos; }
    void SetColInfos(const Worksheet::ColInfos& colInfos) { m_colInfos = colInfos; }

private:
    XlsCell& cell(int row, int column);
    bool applyRecord(const Worksheet::CellTable::RowBlock::CellBlock& record,
        const Workbook::SharedStringTable& sharedStrings, QString* error);

    QString m_name;
    int m_rowCount = 1;
    int m_columnCount = 1;
    std::unordered_map<std::uint32_t, XlsCell> m_cells;
    Worksheet::ColInfos m_colInfos;
};

} // namespace YExcel

#endif
