/*
 * Turns the cell records of one worksheet into a sparse grid. BuildGrid resets the state and hands
 * the sheet itself to Worksheet::Decode as the sink; take receives the records as they are read,
 * widens the extent and lets applyRecord write the cells. Merged spans come last because they
 * depend on the final extent. The string table pointer and the text cache serve only that run,
 * while cells, extent and column records stay for later lookups.
 */
#include "import/YExcelXlsSheet.h"

#include "import/CPreviewString.h"
#include "import/YExcelRecord.h"
#include "import/YExcelRecordStream.h"
#include "import/YExcelWorksheet.h"

#include <algorithm>

namespace YExcel {

namespace {

using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

constexpr int kLastRow = 65535;
constexpr int kLastXlsColumn = 255;

// Leaves 8 bits for the column, so keys are unique only for columns 0..255: row 2, column 3 gives
// 515, but row 0, column 256 would collide with row 1, column 0.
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
    // A MULRK record spans several columns, so its last one decides the extent.
    if (const auto* mulRK = std::get_if<CellBlock::MulRK>(&block.record))
        return mulRK->lastColumn;
    return block.column();
}

} // namespace

XlsCell& XlsSheet::cell(int row, int column)
{
    return m_cells[key(row, column)];
}

const QString& XlsSheet::sharedText(std::uint32_t index)
{
    // The entry is added empty first, so a text is converted only on the first request for its
    // index. References into the map survive later insertions, until it is cleared.
    const auto [found, added] = m_sharedTexts.try_emplace(index);
    if (added)
        found->second = m_sharedStrings->text(index).toString();
    return found->second;
}

bool XlsSheet::tooLarge() const
{
    return qint64(m_rowCount) * m_columnCount > kMaxPreviewCells;
}

void XlsSheet::take(const CellBlock& record)
{
    // Checked ahead of the size test, so a bad string index fails the build even on a sheet too
    // large to keep. Only the first error is recorded.
    if (const auto* label = std::get_if<CellBlock::LabelSST>(&record.record);
        label && m_cellError.isEmpty())
        m_sharedStrings->check(label->sstIndex, label->row, label->column, &m_cellError);
    if (!countsForExtent(record))
        return; // a blank holds nothing
    m_rowCount = std::max(m_rowCount, record.row() + 1);
    m_columnCount = std::max(m_columnCount, lastColumn(record) + 1);
    // The extent never shrinks during a build, so once it is too large no later record can store a
    // cell again.
    if (tooLarge())
        m_cells.clear();
    else if (m_cellError.isEmpty())
        applyRecord(record);
}

void XlsSheet::applyRecord(const CellBlock& record)
{
    const int row = record.row();
    const int column = record.column();
    if (const auto* mulRK = std::get_if<CellBlock::MulRK>(&record.record)) {
        for (std::size_t j = 0; j < mulRK->entries.size(); ++j) {
            // Entries fill consecutive columns: a record at column 3 with three entries sets
            // columns 3, 4 and 5, each with its own format.
            XlsCell& target = cell(row, column + int(j));
            target.SetRK(mulRK->entries[j].rk);
            target.setXfIndex(mulRK->entries[j].xfIndex);
        }
        return;
    }
    XlsCell& target = cell(row, column);
    if (const auto* label = std::get_if<CellBlock::LabelSST>(&record.record)) {
        const QString& text = sharedText(label->sstIndex);
        if (m_sharedStrings->isSixteenBit(label->sstIndex))
            target.SetWideText(text);
        else
            target.SetText(text);
    } else if (const auto* label = std::get_if<CellBlock::Label>(&record.record)) {
        if (label->text.isSixteenBit())
            target.SetWideText(label->text.text);
        else
            target.SetText(label->text.text);
    } else if (const auto* formula = std::get_if<CellBlock::Formula>(&record.record)) {
        target.SetFormula(*formula);
    } else if (const auto* number = std::get_if<CellBlock::Number>(&record.record)) {
        target.SetDouble(number->value);
    } else if (const auto* rk = std::get_if<CellBlock::RK>(&record.record)) {
        target.SetRK(rk->rk);
    } else if (const auto* boolErr = std::get_if<CellBlock::BoolErr>(&record.record);
               boolErr && !boolErr->isError) {
        target.SetInteger(boolErr->value); // an error value leaves the cell as it was
    }
    // The visitor is compiled for every alternative of the variant, so those not derived from Cell
    // need a branch of their own, which gives format 0.
    target.setXfIndex(std::visit(
        [](const auto& single) -> std::uint32_t {
            if constexpr (std::is_base_of_v<CellBlock::Cell, std::decay_t<decltype(single)>>)
                return single.xfIndex;
            else
                return 0;
        },
        record.record));
}

bool XlsSheet::BuildGrid(RecordStream& stream, qsizetype offset, const CodePage& codePage,
    const Workbook::SharedStringTable& sharedStrings, QString* error)
{
    m_cells.clear();
    m_rowCount = 1;
    m_columnCount = 1;
    // take dereferences this pointer, so it must be set before Decode; it is dropped afterwards
    // because the table belongs to the caller.
    m_sharedStrings = &sharedStrings;
    m_cellError.clear();
    Worksheet worksheet;
    const qsizetype length = worksheet.Decode(stream, offset, codePage, *this);
    m_sharedStrings = nullptr;
    m_sharedTexts.clear(); // the cells keep the texts they share
    if (length < 0) {
        *error = stream.errorString();
        return false;
    }
    if (!m_cellError.isEmpty()) {
        *error = m_cellError;
        return false;
    }
    // A span may create its top-left cell, which would put cells back into a grid emptied for its
    // size.
    if (!tooLarge()) {
        for (const auto& range : worksheet.mergedCells.ranges) {
            // Ranges starting outside the extent are skipped; storing their first cell would leave
            // a cell beyond the grid.
            if (range.firstRow >= m_rowCount || range.firstColumn >= m_columnCount)
                continue;
            // Both ends are inclusive: rows 2 to 4 give a span of 3.
            cell(range.firstRow, range.firstColumn)
                .setMergedSpan(
                    range.lastRow - range.firstRow + 1, range.lastColumn - range.firstColumn + 1);
        }
    }
    m_colInfos = std::move(worksheet.colInfos);
    return true;
}

const XlsCell* XlsSheet::CellAt(int row, int column)
{
    if (row < 0 || row > kLastRow || column < 0 || column > kLastXlsColumn)
        return nullptr;
    // A lookup can change the counts: asking for row 9 of a 1 x 1 sheet makes it 10 rows high.
    m_rowCount = std::max(m_rowCount, row + 1);
    m_columnCount = std::max(m_columnCount, column + 1);
    const auto found = m_cells.find(key(row, column));
    if (found != m_cells.end())
        return &found->second;
    // One shared empty cell answers for all gaps, so lookups never add to the map.
    static const XlsCell empty;
    return &empty;
}

} // namespace YExcel
