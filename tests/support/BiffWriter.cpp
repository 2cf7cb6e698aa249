/*
 * Builds a BIFF8 workbook stream one record at a time, each passing through record(), which puts
 * the code and body length in front. Sheet entries are written before the sheets themselves, so
 * boundSheet leaves a zero offset and returns an index, with which sheetStartsHere later fills in
 * the real position. Most record methods return the writer so that calls can be chained.
 */
#include "support/BiffWriter.h"

#include <algorithm>

namespace {

// One character above 0xFF, such as a Cyrillic letter, makes the whole string two bytes per
// character.
bool needsSixteenBit(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; });
}

ByteWriter& characters(ByteWriter& writer, const QString& text, bool sixteenBit)
{
    return sixteenBit ? writer.utf16(text) : writer.latin1(text);
}

} // namespace

// The length counts UTF-16 units, not bytes: "AB" gives length 2, flag 0 and two character bytes,
// five bytes in all.
QByteArray BiffWriter::string16(const QString& text)
{
    const bool wide = needsSixteenBit(text);
    ByteWriter writer;
    writer.u16(std::uint16_t(text.size())).u8(wide ? 1 : 0);
    return characters(writer, text, wide).data();
}

// The length is a single byte here, so the text can have at most 255 units.
QByteArray BiffWriter::string8(const QString& text)
{
    const bool wide = needsSixteenBit(text);
    ByteWriter writer;
    writer.u8(std::uint8_t(text.size())).u8(wide ? 1 : 0);
    return characters(writer, text, wide).data();
}

std::uint32_t BiffWriter::rkInteger(std::int32_t value)
{
    // The low two bits are flags, and 0x02 marks an integer: 5 becomes 5 * 4 + 2 = 22. The value
    // must fit in the remaining 30 bits.
    return std::uint32_t(value) << 2 | 0x02;
}

BiffWriter& BiffWriter::record(std::uint16_t code, QByteArrayView body)
{
    // The length field has sixteen bits, so a body must stay below 65536 bytes.
    m_stream.u16(code).u16(std::uint16_t(body.size())).bytes(body);
    return *this;
}

BiffWriter& BiffWriter::bof(std::uint16_t type)
{
    return record(
        0x0809, ByteWriter().u16(0x0600).u16(type).u16(0x0DBB).u16(1996).u32(0).u32(0x0600).data());
}

BiffWriter& BiffWriter::eof()
{
    return record(0x000A, {});
}

BiffWriter& BiffWriter::codePage(std::uint16_t identifier)
{
    return record(0x0042, ByteWriter().u16(identifier).data());
}

int BiffWriter::boundSheet(const QString& name, std::uint8_t sheetType)
{
    // Taken before the record is written: four bytes of code and length precede the body, which
    // starts with the offset to patch. For a record starting at byte 20 that is byte 24.
    m_boundSheetOffsets.append(size() + 4);
    record(0x0085, ByteWriter().u32(0).u8(0).u8(sheetType).bytes(string8(name)).data());
    return int(m_boundSheetOffsets.size()) - 1;
}

BiffWriter& BiffWriter::sheetStartsHere(int boundSheetIndex)
{
    // Call this just before writing the sheet's first record, because the current size is stored
    // as the sheet's position.
    m_stream.setU32(m_boundSheetOffsets[boundSheetIndex], std::uint32_t(size()));
    return *this;
}

BiffWriter& BiffWriter::sst(const QStringList& strings, int maxBody)
{
    // The first flush writes the string table record and later ones write continuation records.
    // maxBody should be at least 5, enough for a three-byte header and one wide character.
    bool first = true;
    ByteWriter body;
    auto flush = [&]() {
        record(first ? 0x00FC : 0x003C, body.data());
        first = false;
        body = ByteWriter();
    };
    body.u32(std::uint32_t(strings.size())).u32(std::uint32_t(strings.size()));
    for (const QString& text : strings) {
        const bool wide = needsSixteenBit(text);
        const int width = wide ? 2 : 1;
        // A string's header never splits: it goes with at least one character.
        if (body.size() + 3 + (text.isEmpty() ? 0 : width) > maxBody)
            flush();
        body.u16(std::uint16_t(text.size())).u8(wide ? 1 : 0);
        qsizetype written = 0;
        while (written < text.size()) {
            // Room is counted in whole characters, so a wide one is never cut in half: with
            // maxBody 20 and 17 bytes used, (20 - 17) / 2 leaves room for one.
            const qsizetype room = (maxBody - body.size()) / width;
            if (room == 0) {
                flush();
                // A continued string repeats its width flag but not its length.
                body.u8(wide ? 1 : 0);
                continue;
            }
            const qsizetype count = std::min(room, text.size() - written);
            characters(body, text.mid(written, count), wide);
            written += count;
        }
    }
    // This writes the remainder; for an empty list it still writes a table, holding just the two
    // zero counts.
    flush();
    return *this;
}

BiffWriter& BiffWriter::row(std::uint16_t row)
{
    return record(
        0x0208, ByteWriter().u16(row).u16(0).u16(256).u16(255).u16(0).u16(0).u32(0x0100).data());
}

BiffWriter& BiffWriter::dbCell()
{
    return record(0x00D7, ByteWriter().u32(0).u16(0).data());
}

BiffWriter& BiffWriter::labelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index)
{
    // The index is the position in the list given to sst, which keeps duplicates as separate
    // entries.
    return record(0x00FD, ByteWriter().u16(row).u16(column).u16(15).u32(index).data());
}

BiffWriter& BiffWriter::number(std::uint16_t row, std::uint16_t column, double value)
{
    return record(0x0203, ByteWriter().u16(row).u16(column).u16(15).f64(value).data());
}

BiffWriter& BiffWriter::rk(std::uint16_t row, std::uint16_t column, std::uint32_t rk)
{
    return record(0x027E, ByteWriter().u16(row).u16(column).u16(15).u32(rk).data());
}

BiffWriter& BiffWriter::blank(std::uint16_t row, std::uint16_t column)
{
    return record(0x0201, ByteWriter().u16(row).u16(column).u16(15).data());
}

BiffWriter& BiffWriter::formula(std::uint16_t row, std::uint16_t column, double result)
{
    // The stored result is independent of the formula, whose three token bytes are the integer
    // constant 1, so a reader shows `result` only if it takes the stored value.
    return record(0x0006,
        ByteWriter()
            .u16(row)
            .u16(column)
            .u16(15)
            .f64(result)
            .u16(0)
            .u32(0)
            .u16(3)
            .u8(0x1E)
            .u16(1)
            .data());
}

BiffWriter& BiffWriter::textFormula(std::uint16_t row, std::uint16_t column, const QString& result)
{
    // The eight result bytes hold no number here: type 0, five zeros and the 0xFFFF mark say that
    // the text follows in a record of its own.
    record(0x0006,
        ByteWriter()
            .u16(row)
            .u16(column)
            .u16(15)
            .u8(0)
            .bytes(QByteArray(5, '\0'))
            .u16(0xFFFF)
            .u16(0)
            .u32(0)
            .u16(1)
            .u8(0x17)
            .data());
    // This must directly follow the formula record it belongs to.
    return record(0x0207, string16(result));
}

BiffWriter& BiffWriter::mergedCells(std::uint16_t firstRow, std::uint16_t lastRow,
    std::uint16_t firstColumn, std::uint16_t lastColumn)
{
    // Writes a single range whose ends are inclusive and zero-based: rows 0 to 0 and columns 0 to
    // 2 merge A1:C1.
    return record(0x00E5,
        ByteWriter().u16(1).u16(firstRow).u16(lastRow).u16(firstColumn).u16(lastColumn).data());
}
