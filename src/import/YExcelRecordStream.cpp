/*
 * Cuts a BIFF8 stream held in memory into records, joining each with the CONTINUE records behind
 * it. codeAt peeks at a header, read frames and fills a record, and skipSubstream uses both until
 * BOF and EOF records balance. The caller drives the walk by adding a record's fullLength to its
 * position. Errors end up in failAt, whose false result can be returned directly.
 */
#include "import/YExcelRecordStream.h"

#include "import/YExcelByteReader.h"

namespace YExcel {

namespace {

constexpr qsizetype kHeaderSize = 4;

struct RecordName {
    std::uint16_t code;
    const char* name;
};

// Names of the records the reader knows, for error texts.
constexpr RecordName kRecordNames[] = {
    { kFormula, "FORMULA" },
    { kEof, "EOF" },
    { kWindow1, "WINDOW1" },
    { kTable, "TABLE" },
    { kFont, "FONT" },
    { kContinue, "CONTINUE" },
    { kCodePage, "CODEPAGE" },
    { kColInfo, "COLINFO" },
    { kBoundSheet, "BOUNDSHEET" },
    { kShrFmla, "SHRFMLA" },
    { kShrFmla1, "SHRFMLA" },
    { kMulRK, "MULRK" },
    { kMulBlank, "MULBLANK" },
    { kRString, "RSTRING" },
    { kDBCell, "DBCELL" },
    { kXF, "XF" },
    { kMergedCells, "MERGEDCELLS" },
    { kSst, "SST" },
    { kLabelSst, "LABELSST" },
    { kDimensions, "DIMENSIONS" },
    { kBlank, "BLANK" },
    { kNumber, "NUMBER" },
    { kLabel, "LABEL" },
    { kBoolErr, "BOOLERR" },
    { kString, "STRING" },
    { kRow, "ROW" },
    { kIndex, "INDEX" },
    { kArray, "ARRAY" },
    { kWindow2, "WINDOW2" },
    { kRK, "RK" },
    { kStyle, "STYLE" },
    { kFormat, "FORMAT" },
    { kBof, "BOF" },
};

QString recordName(std::uint16_t code)
{
    for (const RecordName& entry : kRecordNames) {
        if (entry.code == code)
            return QString::fromLatin1(entry.name);
    }
    return QString();
}

} // namespace

std::optional<std::uint16_t> RecordStream::codeAt(qsizetype offset) const
{
    // The space left is found by subtraction, so a huge offset cannot overflow the test; an offset
    // at or past the end gives none.
    if (offset < 0 || m_bytes.size() - offset < kHeaderSize)
        return std::nullopt;
    return ByteReader::u16At(m_bytes, offset);
}

bool RecordStream::read(qsizetype offset, Record& record)
{
    record = Record();
    record.offset = offset;
    // The record and its CONTINUE records are framed first, so that joining their bodies
    // takes the memory they need once, however many CONTINUE records there are.
    qsizetype position = offset;
    // Sum of the body lengths without headers, which is the size to reserve for the joined body.
    qsizetype joined = 0;
    qsizetype continuations = 0;
    while (true) {
        const auto code = codeAt(position);
        if (!code) {
            // A header that does not fit is an error only for the record itself. Behind it, up to
            // 3 leftover bytes just end the run of CONTINUE records.
            if (position == offset)
                return failAt(offset,
                    QStringLiteral("expected a record header of 4 bytes, found %1")
                        .arg(m_bytes.size() - offset));
            break; // the stream ends after the record
        }
        // The first record is taken whatever its code, so a CONTINUE at `offset` is framed as a
        // record of its own.
        if (position != offset && *code != kContinue)
            break;
        const qsizetype length = ByteReader::u16At(m_bytes, position + 2);
        const qsizetype available = m_bytes.size() - position - kHeaderSize;
        // The error is placed at the header whose body is cut, which may be a CONTINUE further on
        // than `offset`.
        if (length > available)
            return fail(position, *code,
                QStringLiteral("expected a body of %1 bytes, found %2 "
                               "before the end of the stream")
                    .arg(length)
                    .arg(available));
        if (position == offset)
            record.code = *code;
        else
            ++continuations;
        joined += length;
        position += kHeaderSize + length;
    }
    // Headers count here but not in `joined`: a 10-byte body followed by a 6-byte CONTINUE gives a
    // fullLength of 24, a body of 16 bytes and one continuation offset, 10.
    record.fullLength = std::uint32_t(position - offset);

    const qsizetype firstLength = ByteReader::u16At(m_bytes, offset + 2);
    const QByteArrayView first = m_bytes.sliced(offset + kHeaderSize, firstLength);
    if (continuations == 0) {
        // Without CONTINUE records the body stays in the stream: no copy.
        record.body = QByteArray::fromRawData(first.data(), first.size());
        return true;
    }
    record.body.reserve(joined);
    record.body.append(first);
    record.continuations.reserve(std::size_t(continuations));
    // The second pass slices without testing bounds again, because the first pass has checked
    // these same lengths.
    for (position = offset + kHeaderSize + firstLength; position < offset + record.fullLength;) {
        const qsizetype length = ByteReader::u16At(m_bytes, position + 2);
        // Must be taken before the append, while the body's size is still the offset at which this
        // CONTINUE's data will start.
        record.continuations.push_back(std::uint32_t(record.body.size()));
        record.body.append(m_bytes.sliced(position + kHeaderSize, length));
        position += kHeaderSize + length;
    }
    return true;
}

// The depth rises at a BOF and falls at an EOF: for BOF, BOF, EOF, EOF it runs 1, 2, 1, 0 and the
// loop ends behind the second EOF. The record at `offset` must be a BOF, since with another code
// the loop ends after that single record.
qsizetype RecordStream::skipSubstream(qsizetype offset)
{
    int depth = 0;
    qsizetype position = offset;
    Record record;
    do {
        // Tested ahead of read, so that the error kept is about the unclosed substream, placed at
        // its BOF, and not about a header that does not fit.
        if (!codeAt(position)) {
            fail(offset, kBof,
                QStringLiteral("expected the EOF record of this substream, found "
                               "the end of the stream"));
            return -1;
        }
        if (!read(position, record))
            return -1;
        if (record.code == kBof)
            ++depth;
        else if (record.code == kEof)
            --depth;
        position += record.fullLength;
    } while (depth > 0);
    return position - offset;
}

bool RecordStream::fail(const Record& record, const QString& what)
{
    return fail(record.offset, record.code, what);
}

bool RecordStream::fail(qsizetype offset, std::uint16_t code, const QString& what)
{
    const QString name = recordName(code);
    // Only the digits go through toUpper, which keeps the x of the prefix small: code 0x85 becomes
    // 0x0085.
    const QString hexCode
        = QStringLiteral("0x") + QStringLiteral("%1").arg(code, 4, 16, QLatin1Char('0')).toUpper();
    // A known code reads like "BOUNDSHEET record (0x0085)", an unknown one like "record 0x0123".
    return failAt(offset,
        (name.isEmpty() ? QStringLiteral("record %1").arg(hexCode)
                        : QStringLiteral("%1 record (%2)").arg(name, hexCode))
            + QStringLiteral(": ") + what);
}

bool RecordStream::failAt(qsizetype offset, const QString& what)
{
    // Later errors are dropped, so a more general failure reported on the way out cannot replace
    // the precise one.
    if (m_error.isEmpty())
        m_error = QStringLiteral("offset %1, %2").arg(offset).arg(what);
    return false;
}

} // namespace YExcel
