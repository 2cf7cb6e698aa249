/*
 * Decodes a worksheet substream and passes its cells on to a CellSink one record at a time.
 * Worksheet::Decode walks from the sheet's BOF to its EOF: records about the whole sheet fill
 * members of Worksheet, while a cell record is decoded into a new CellBlock and handed over at
 * once. Cell decoders check the body's size before they read and report through `error`, which the
 * walk places at the record; of the sheet-wide ones only MERGEDCELLS can fail. A formula may
 * spread over several records, so it is gathered before it is handed over.
 */
#include "import/YExcelWorksheet.h"

#include "import/YExcelByteReader.h"
#include "import/YExcelRecordStream.h"

namespace YExcel {

namespace {

using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;

// Columns count from 0, so a sheet has 256 of them.
constexpr std::uint16_t kLastColumn = 255;

QString shortBody(qsizetype expected, qsizetype found)
{
    return QStringLiteral("expected a body of at least %1 bytes, found %2")
        .arg(expected)
        .arg(found);
}

// Rows need no such test: a 16-bit row cannot go past the 65536 rows of a BIFF8 sheet.
bool checkColumn(std::uint16_t column, QString* error)
{
    if (column <= kLastColumn)
        return true;
    *error = QStringLiteral("expected a column up to %1, found %2").arg(kLastColumn).arg(column);
    return false;
}

/// Reads the row, column and XF index a single-cell record begins with, after checking that
/// the body holds the record's `fixedSize` bytes of fixed fields.
bool readCellStart(ByteReader& body, CellBlock::Cell& cell, qsizetype fixedSize, QString* error)
{
    // `fixedSize` counts from the start of the body and includes the 6 bytes read here, so the
    // reader must not have moved yet. Once this passes, the caller can read its other fixed fields
    // without a further test.
    if (body.remaining() < fixedSize) {
        *error = shortBody(fixedSize, body.remaining());
        return false;
    }
    cell.row = body.u16();
    cell.column = body.u16();
    cell.xfIndex = body.u16();
    return checkColumn(cell.column, error);
}

// Takes 6 bytes, as the columns are stored in one byte each here; the ranges of MERGEDCELLS use
// two.
void readRange(ByteReader& body, CellBlock::Formula::CellRange& range)
{
    range.firstRow = body.u16();
    range.lastRow = body.u16();
    range.firstColumn = body.u8();
    range.lastColumn = body.u8();
}

/// Reads the row, first column and last column of a MULRK or MULBLANK record and checks that
/// the body holds an entry of `entrySize` bytes for every column. Returns the entry count.
std::optional<int> readMultipleStart(QByteArrayView body, std::uint16_t& row, std::uint16_t& column,
    std::uint16_t& lastColumn, int entrySize, QString* error)
{
    // Row, first column and last column take 6 bytes before any entry is counted. Without them the
    // read from the end of the body below would have no valid place.
    if (body.size() < 6) {
        *error = shortBody(6, body.size());
        return std::nullopt;
    }
    row = ByteReader::u16At(body, 0);
    column = ByteReader::u16At(body, 2);
    // The last column is stored behind the entries, so it is taken from the final two bytes of the
    // body.
    lastColumn = ByteReader::u16At(body, body.size() - 2);
    if (!checkColumn(lastColumn, error))
        return std::nullopt;
    // With the check above, this keeps both columns within 255, so the count lies between 1 and
    // 256.
    if (lastColumn < column) {
        *error = QStringLiteral("expected a last column of at least the first column %1, found %2")
                     .arg(column)
                     .arg(lastColumn);
        return std::nullopt;
    }
    const int count = lastColumn - column + 1;
    // A MULRK record for columns 2 to 4 has 3 entries of 6 bytes, so it needs 6 + 18 = 24 bytes.
    const qsizetype expected = 6 + qsizetype(count) * entrySize;
    if (body.size() < expected) {
        *error = QStringLiteral("expected a body of %1 bytes for columns %2 to %3, found %4")
                     .arg(expected)
                     .arg(column)
                     .arg(lastColumn)
                     .arg(body.size());
        return std::nullopt;
    }
    return count;
}

} // namespace

void Worksheet::Index::Decode(const Record& record)
{
    ByteReader body(record.body);
    reserved = body.u32();
    firstRow = body.u32();
    rowAfterLast = body.u32();
    defaultColumnWidthOffset = body.u32();
    // One DBCELL per block of 32 rows; keep those the body holds.
    const qint64 blocks = (qint64(rowAfterLast) - qint64(firstRow) - 1) / 32 + 1;
    // With firstRow 0 and rowAfterLast 70 there are 69 / 32 + 1 = 3 blocks; if only 8 bytes are
    // left, 2 offsets are read. The signed 64-bit arithmetic keeps a rowAfterLast far below
    // firstRow from wrapping round to a huge count: it turns negative and the loop does not run.
    const qint64 count = std::min<qint64>(blocks, body.remaining() / 4);
    dbCellOffsets.clear();
    for (qint64 i = 0; i < count; ++i)
        dbCellOffsets.push_back(body.u32());
}

void Worksheet::ColInfo::Decode(const Record& record)
{
    ByteReader body(record.body);
    firstColumn = body.u16();
    lastColumn = body.u16();
    width = body.u16();
    xfIndex = body.u16();
    options = body.u16();
    reserved = body.u16();
}

// Rows take 32 bits in this record, against 16 in the cell records.
void Worksheet::Dimensions::Decode(const Record& record)
{
    ByteReader body(record.body);
    firstRow = body.u32();
    rowAfterLast = body.u32();
    firstColumn = body.u16();
    columnAfterLast = body.u16();
    reserved = body.u16();
}

void Worksheet::Window2::Decode(const Record& record)
{
    ByteReader body(record.body);
    options = body.u16();
    firstVisibleRow = body.u16();
    firstVisibleColumn = body.u16();
    gridColourIndex = body.u16();
    reserved = body.u16();
    pageBreakZoom = body.u16();
    normalZoom = body.u16();
    reserved2 = body.u32();
}

bool Worksheet::MergedCells::Decode(const Record& record, QString* error)
{
    ByteReader body(record.body);
    const int count = body.u16();
    // One test covers the whole loop: 3 ranges need 24 bytes behind the count. It also means that
    // an overstated count fails before a range is added.
    if (body.remaining() < qsizetype(count) * 8) {
        *error = QStringLiteral("expected %1 ranges of 8 bytes, found %2 bytes")
                     .arg(count)
                     .arg(body.remaining());
        return false;
    }
    for (int i = 0; i < count; ++i) {
        MergedCell range;
        range.firstRow = body.u16();
        range.lastRow = body.u16();
        range.firstColumn = body.u16();
        range.lastColumn = body.u16();
        // First and last are both part of the range, so equal values are valid and stand for a
        // single row or column.
        if (range.lastRow < range.firstRow || range.lastColumn < range.firstColumn) {
            *error = QStringLiteral("range %1: expected last row and column at least the first, "
                                    "found rows %2 to %3, columns %4 to %5")
                         .arg(i)
                         .arg(range.firstRow)
                         .arg(range.lastRow)
                         .arg(range.firstColumn)
                         .arg(range.lastColumn);
            return false;
        }
        // Ranges are added to those already present, so several MERGEDCELLS records in a sheet add
        // up.
        ranges.push_back(range);
    }
    return true;
}

bool CellBlock::Blank::Decode(const Record& record, QString* error)
{
    ByteReader body(record.body);
    // A BLANK record is nothing but the cell start, hence 6 bytes.
    return readCellStart(body, *this, 6, error);
}

bool CellBlock::BoolErr::Decode(const Record& record, QString* error)
{
    ByteReader body(record.body);
    // The 6 bytes of the cell start, then one each for `value` and `isError`.
    if (!readCellStart(body, *this, 8, error))
        return false;
    value = body.u8();
    isError = body.u8();
    return true;
}

bool CellBlock::LabelSST::Decode(const Record& record, QString* error)
{
    ByteReader body(record.body);
    // The 6 bytes of the cell start and a 4-byte index. Whether the index lies within the shared
    // strings is not tested here, as the table is not at hand; SharedStringTable::check does that.
    if (!readCellStart(body, *this, 10, error))
        return false;
    sstIndex = body.u32();
    return true;
}

bool CellBlock::Label::Decode(const Record& record, const CodePage& codePage, QString* error)
{
    ByteReader body(record.body);
    // Only the cell start is of fixed size; RichString::Decode checks the rest. The && keeps the
    // string from being read when the start is broken.
    return readCellStart(body, *this, 6, error)
        && text.Decode(body, record.continuations, codePage, error);
}

bool CellBlock::Number::Decode(const Record& record, QString* error)
{
    ByteReader body(record.body);
    // The 6 bytes of the cell start and an 8-byte floating-point value.
    if (!readCellStart(body, *this, 14, error))
        return false;
    value = body.f64();
    return true;
}

bool CellBlock::RK::Decode(const Record& record, QString* error)
{
    ByteReader body(record.body);
    if (!readCellStart(body, *this, 10, error))
        return false;
    // Kept in its packed 32-bit form; no number is worked out here.
    rk = body.u32();
    return true;
}

bool CellBlock::MulBlank::Decode(const Record& record, QString* error)
{
    const auto count = readMultipleStart(record.body, row, column, lastColumn, 2, error);
    if (!count)
        return false;
    // The entries begin at byte 4, behind the row and the first column. Entry i belongs to column
    // `column` + i, and readMultipleStart has made sure that the body holds one for each column.
    ByteReader body(record.body, 4);
    xfIndexes.resize(*count);
    for (std::uint16_t& xfIndex : xfIndexes)
        xfIndex = body.u16();
    return true;
}

bool CellBlock::MulRK::Decode(const Record& record, QString* error)
{
    const auto count = readMultipleStart(record.body, row, column, lastColumn, 6, error);
    if (!count)
        return false;
    ByteReader body(record.body, 4);
    entries.resize(*count);
    // An entry is an XF index of 2 bytes and an RK value of 4. With a first column of 2, the third
    // entry is the cell in column 4.
    for (Entry& entry : entries) {
        entry.xfIndex = body.u16();
        entry.rk = body.u32();
    }
    return true;
}

bool CellBlock::Formula::Decode(const Record& record, QString* error)
{
    ByteReader body(record.body);
    // The 20 bytes are 6 of cell start, 8 of result, 2 of options and 4 reserved; the expression
    // takes what is left and may be empty.
    if (!readCellStart(body, *this, 20, error))
        return false;
    // Kept as raw bytes, because BIFF8 stores either a floating-point number here or a marker for
    // a text, boolean, error or empty result.
    for (std::uint8_t& byte : result)
        byte = body.u8();
    options = body.u16();
    reserved = body.u32();
    // toByteArray makes a copy, which is needed: Worksheet::Decode reads the record behind the
    // formula into the same Record, and that replaces this body.
    expression = body.bytes(body.remaining()).toByteArray();
    return true;
}

// Like Array and Table, this has no way to report an error, so a short body does not stop the
// formula's cell from being handed over.
void CellBlock::Formula::ShrFmla::Decode(const Record& record)
{
    ByteReader body(record.body);
    readRange(body, *this);
    reserved = body.u16();
    expression = body.bytes(body.remaining()).toByteArray();
}

void CellBlock::Formula::Array::Decode(const Record& record)
{
    ByteReader body(record.body);
    readRange(body, *this);
    options = body.u16();
    reserved = body.u32();
    expression = body.bytes(body.remaining()).toByteArray();
}

void CellBlock::Formula::Table::Decode(const Record& record)
{
    ByteReader body(record.body);
    readRange(body, *this);
    options = body.u16();
    firstInputRow = body.u16();
    firstInputColumn = body.u16();
    secondInputRow = body.u16();
    secondInputColumn = body.u16();
}

void CellBlock::Formula::String::Decode(const Record& record, const CodePage& codePage)
{
    ByteReader body(record.body);
    const int count = body.u16();
    const bool sixteenBit = body.u8() != 0;
    text.clear();
    QString ignored; // a cut text keeps the characters present
    // Called directly and not through RichString::Decode, as a STRING record is read with just a
    // count and a flag byte ahead of its characters. The continuation offsets let a long result
    // run on into CONTINUE records.
    RichString::readCharacters(
        body, count, sixteenBit, record.continuations, codePage, &text, &ignored);
}

// Fills `attached` with the type that fits the record's code, replacing what it held. With another
// code it returns false and leaves both `attached` and attachedCode as they were. The cases must
// match the codes in isAttachedToFormula, which decides whether the record is read at all.
bool CellBlock::Formula::DecodeAttached(const Record& record)
{
    switch (record.code) {
    case kShrFmla1:
    case kShrFmla:
        attached.emplace<ShrFmla>().Decode(record);
        break;
    case kArray:
        attached.emplace<Array>().Decode(record);
        break;
    case kTable:
        attached.emplace<Table>().Decode(record);
        break;
    default:
        return false;
    }
    // Kept beside the variant because two record codes lead to ShrFmla, so the type alone does not
    // tell which one was read.
    attachedCode = record.code;
    return true;
}

// Reads the row from whichever kind of cell the variant holds. A block without a record gives 0,
// which is also a valid row, so the result alone does not show that the block is empty.
std::uint16_t CellBlock::row() const
{
    return std::visit(
        [](const auto& cell) -> std::uint16_t {
            // Has to be `if constexpr`: std::monostate has no row, so the other branch must not be
            // compiled for it.
            if constexpr (std::is_same_v<std::decay_t<decltype(cell)>, std::monostate>)
                return 0;
            else
                return cell.row;
        },
        record);
}

// Works as row() does. For MULRK and MULBLANK this is the first column of the run, and the others
// follow from it up to lastColumn.
std::uint16_t CellBlock::column() const
{
    return std::visit(
        [](const auto& cell) -> std::uint16_t {
            if constexpr (std::is_same_v<std::decay_t<decltype(cell)>, std::monostate>)
                return 0;
            else
                return cell.column;
        },
        record);
}

namespace {

/// Decodes `record` as a cell record of kind `Kind` and hands it to `cells`. False, with
/// `error`, when the record is broken.
template <typename Kind, typename... Context>
bool takeCell(CellSink& cells, const Record& record, QString* error, const Context&... context)
{
    // A new block for each record, so nothing is carried over from the cell before.
    CellBlock cell;
    cell.code = record.code;
    // `context` goes between the record and `error` to suit the decoders that need more, such as
    // Label with its code page. On failure the sink is not called, so it never gets a half-read
    // cell from here.
    if (!cell.record.emplace<Kind>().Decode(record, context..., error))
        return false;
    cells.take(cell);
    return true;
}

// Takes the result of codeAt as it is: an empty optional equals none of the codes, so the end of
// the stream gives false.
bool isAttachedToFormula(std::optional<std::uint16_t> code)
{
    return code == kShrFmla1 || code == kShrFmla || code == kArray || code == kTable;
}

} // namespace

// Returns the bytes consumed, EOF included, or -1 with the error kept in the stream. Cells are
// handed over during the walk, so after a failure `cells` has already taken those that came before
// it.
qsizetype Worksheet::Decode(
    RecordStream& stream, qsizetype offset, const CodePage& codePage, CellSink& cells)
{
    streamOffset = offset;
    Record record;
    QString error;
    qsizetype position = offset;
    while (true) {
        const auto code = stream.codeAt(position);
        if (!code) {
            stream.failAt(position,
                QStringLiteral("expected the EOF record of the worksheet at "
                               "offset %1, found the end of the stream")
                    .arg(offset));
            return -1;
        }
        // The test against `offset` lets the sheet's own BOF through to the switch. A nested
        // substream has to be skipped whole, or its EOF would be taken for the end of the sheet.
        if (*code == kBof && position != offset) { // an embedded chart: not part of the grid
            const qsizetype length = stream.skipSubstream(position);
            if (length < 0)
                return -1;
            position += length;
            continue;
        }
        if (!stream.read(position, record))
            return -1;
        // Moved on before the switch, because the FORMULA case looks at the records that follow
        // and EOF returns the full length.
        position += record.fullLength;
        bool ok = true;
        switch (record.code) {
        case kBof:
            bof.Decode(record);
            break;
        case kIndex:
            index.Decode(record);
            break;
        case kColInfo:
            colInfos.emplace_back().Decode(record);
            break;
        case kDimensions:
            dimensions.Decode(record);
            break;
        case kWindow2:
            window2.Decode(record);
            break;
        case kMergedCells:
            ok = mergedCells.Decode(record, &error);
            break;
        case kBlank:
            ok = takeCell<CellBlock::Blank>(cells, record, &error);
            break;
        case kBoolErr:
            ok = takeCell<CellBlock::BoolErr>(cells, record, &error);
            break;
        case kLabelSst:
            ok = takeCell<CellBlock::LabelSST>(cells, record, &error);
            break;
        case kLabel:
        case kRString:
            ok = takeCell<CellBlock::Label>(cells, record, &error, codePage);
            break;
        case kNumber:
            ok = takeCell<CellBlock::Number>(cells, record, &error);
            break;
        case kRK:
            ok = takeCell<CellBlock::RK>(cells, record, &error);
            break;
        case kMulBlank:
            ok = takeCell<CellBlock::MulBlank>(cells, record, &error);
            break;
        case kMulRK:
            ok = takeCell<CellBlock::MulRK>(cells, record, &error);
            break;
        case kFormula: {
            CellBlock cell;
            cell.code = record.code;
            auto& formula = cell.record.emplace<CellBlock::Formula>();
            // Nothing further has been read at this point, so `record` is still the FORMULA record
            // when the error is placed below.
            if (!formula.Decode(record, &error)) {
                ok = false;
                break;
            }
            // The order is fixed: FORMULA, then at most one attached record, then at most one
            // STRING. For FORMULA, SHRFMLA, STRING, all three are consumed in this one pass and
            // give one cell.
            if (isAttachedToFormula(stream.codeAt(position))) {
                if (!stream.read(position, record))
                    return -1;
                formula.DecodeAttached(record);
                position += record.fullLength;
            }
            if (stream.codeAt(position) == kString) {
                // `record` is reused here, so the formula's own bytes are gone from it; -1 is
                // returned directly since read has already kept the error.
                if (!stream.read(position, record))
                    return -1;
                formula.string.emplace().Decode(record, codePage);
                position += record.fullLength;
            }
            // Handed over only now, so that the sink gets the formula together with its attached
            // record and its text.
            cells.take(cell);
            break;
        }
        case kEof:
            return position - offset;
        // Other records, such as ROW and DBCELL, are stepped over, and so is a STRING that does
        // not follow a formula.
        default:
            break;
        }
        // The cases that can clear `ok` leave `record` at the record that failed, so the message
        // gets the right offset and code.
        if (!ok) {
            stream.fail(record, error);
            return -1;
        }
    }
}

} // namespace YExcel
