#include "import/YExcelXlsSheet.h"

#include "import/YExcelRecord.h"
#include "import/YExcelWorksheet.h"

#include <algorithm>

namespace YExcel {

namespace {

using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

constexpr int kLastRow = 65535;
constexpr int kLastXlsColumn = 255;

std::uint32_t key(int row, int column)
{
    return std::uint32_t(row) << 8 | std::uint32_t(column);
}

/// Whether the record gives the extent of the sheet: blanks carry only a format.
bool countsForExtent(const CellBlock& block)
{
    return block.code != kBlank && block.code != kMulBlank;
}

int lastColumn(const CellBlock& block)
{
    if (const auto* mulRK = std::get_if<CellBlock::MulRK>(&block.record))
        return mulRK->lastColumn;
    return block.column();
}

} // namespace

XlsCell& XlsSheet::cell(int row, int column)
{
    return m_cells[key(row, column)];
}

bool XlsSheet::applyRecord(
    const CellBlock& record, const Workbook::SharedStringTable& sharedStrings, QString* error)
{
    const int row = record.row();
    const int column = record.column();
    if (const auto* mulRK = std::get_if<CellBlock::MulRK>(&record.record)) {
        for (std::size_t j = 0; j < mulRK->entries.size(); ++j) {
            XlsCell& target = cell(row, column + int(j));
            target.SetRK(mulRK->entries[j].rk);
            target.setXfIndex(mulRK->entries[j].xfIndex);
        }
        return true;
    }
    if (const auto* mulBlank = std::get_if<CellBlock::MulBlank>(&record.record)) {
        // Entries may reach past the extent: they keep their format only.
        for (std::size_t j = 0; j < mulBlank->xfIndexes.size(); ++j)
            cell(row, column + int(j)).setXfIndex(mulBlank->xfIndexes[j]);
        return true;
    }
    const RichString* text = nullptr;
    if (const auto* label = std::get_if<CellBlock::LabelSST>(&record.record)) {
        if (label->sstIndex >= sharedStrings.strings.size()) {
            *error = QStringLiteral("row %1, column %2: expected a shared-string index below %3, "
                                    "found %4")
                         .arg(row + 1)
                         .arg(column + 1)
                         .arg(sharedStrings.strings.size())
                         .arg(label->sstIndex);
            return false;
        }
        text = &sharedStrings.strings[label->sstIndex];
    }
    if (const auto* label = std::get_if<CellBlock::Label>(&record.record))
        text = &label->text;

    XlsCell& target = cell(row, column);
    if (text && text->isSixteenBit())
        target.SetWideText(text->text);
    else if (text)
        target.SetText(text->text);
    else if (const auto* formula = std::get_if<CellBlock::Formula>(&record.record))
        target.SetFormula(*formula);
    else if (const auto* number = std::get_if<CellBlock::Number>(&record.record))
        target.SetDouble(number->value);
    else if (const auto* rk = std::get_if<CellBlock::RK>(&record.record))
        target.SetRK(rk->rk);
    else if (const auto* boolErr = std::get_if<CellBlock::BoolErr>(&record.record);
             boolErr && !boolErr->isError)
        target.SetInteger(boolErr->value); // an error value leaves the cell as it was
    target.setXfIndex(std::visit(
        [](const auto& single) -> std::uint32_t {
            if constexpr (std::is_base_of_v<CellBlock::Cell, std::decay_t<decltype(single)>>)
                return single.xfIndex;
            else
                return 0;
        },
        record.record));
    return true;
}

bool XlsSheet::BuildGrid(
    const Worksheet& worksheet, const Workbook::SharedStringTable& sharedStrings, QString* error)
{
    m_cells.clear();
    int highestRow = 0;
    int highestColumn = 0;
    for (const auto& block : worksheet.cellTable.rowBlocks) {
        for (const CellBlock& record : block.cells) {
            if (!countsForExtent(record))
                continue;
            highestRow = std::max<int>(highestRow, record.row());
            highestColumn = std::max(highestColumn, lastColumn(record));
        }
    }
    m_rowCount = highestRow + 1;
    m_columnCount = highestColumn + 1;

    for (const auto& block : worksheet.cellTable.rowBlocks) {
        for (const CellBlock& record : block.cells) {
            if (record.row() < m_rowCount && record.column() < m_columnCount
                && !applyRecord(record, sharedStrings, error))
                return false;
        }
    }

    for (const auto& range : worksheet.mergedCells.ranges) {
        if (range.firstRow >= m_rowCount || range.firstColumn >= m_columnCount)
            continue;
        cell(range.firstRow, range.firstColumn)
            .setMergedSpan(
                range.lastRow - range.firstRow + 1, range.lastColumn - range.firstColumn + 1);
    }
    return true;
}

const XlsCell* XlsSheet::CellAt(int row, int column)
{
    if (row < 0 || row > kLastRow || column < 0 || column > kLastXlsColumn)
        return nullptr;
    m_rowCount = std::max(m_rowCount, row + 1);
    m_columnCount = std::max(m_columnCount, column + 1);
    const auto found = m_cells.find(key(row, column));
    if (found != m_cells.end())
        return &found->second;
    static const XlsCell empty;
    return &empty;
}

} // namespace YExcel
