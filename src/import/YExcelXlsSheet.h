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
/// The extent runs to the last row and column holding a value; a sheet without values is
/// 1 x 1. Only cells that hold a value are stored: blank cells (BLANK and MULBLANK records,
/// which give a format only) cost nothing, and a sparse sheet costs what its values cost.
/// A sheet whose extent holds more than kMaxPreviewCells cells, more than an import takes,
/// keeps none of its cells, so that its memory stays bounded however many records it has.
/// Cells that show one shared string share its text: a string shown by every cell costs
/// its characters once.
class XlsSheet : private CellSink {
public:
    explicit XlsSheet(QString name)
        : m_name(std::move(name))
    {
    }

    /// Builds the grid from the cell records of the worksheet whose BOF is at `offset` of
    /// `stream`, as they are read (a later record for the same cell wins), then marks the
    /// top-left cells of merged ranges with their span. False, with `error`, when the
    /// worksheet is broken (the stream's error) or a LABELSST cell names a string the table
    /// does not hold.
    bool BuildGrid(RecordStream& stream, qsizetype offset, const CodePage& codePage,
        const Workbook::SharedStringTable& sharedStrings, QString* error);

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

private:
    void take(const Worksheet::CellTable::RowBlock::CellBlock& record) override;
    XlsCell& cell(int row, int column);
    /// The text of the shared string at `index`, made once and shared by every cell that
    /// shows it.
    const QString& sharedText(std::uint32_t index);
    void applyRecord(const Worksheet::CellTable::RowBlock::CellBlock& record);
    /// Whether the extent holds more cells than an import takes.
    bool tooLarge() const;

    QString m_name;
    int m_rowCount = 1;
    int m_columnCount = 1;
    /// While BuildGrid runs: the shared strings and the first error of a cell.
    const Workbook::SharedStringTable* m_sharedStrings = nullptr;
    QString m_cellError;
    /// While BuildGrid runs: the shared strings' texts the cells took, by index.
    std::unordered_map<std::uint32_t, QString> m_sharedTexts;
    std::unordered_map<std::uint32_t, XlsCell> m_cells;
    Worksheet::ColInfos m_colInfos;
};

} // namespace YExcel

#endif
