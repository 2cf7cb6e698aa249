#ifndef KVX_IMPORT_YEXCELRECORDSTREAM_H
#define KVX_IMPORT_YEXCELRECORDSTREAM_H

#include "import/YExcelRecord.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace YExcel {

/// A BIFF8 record stream held in memory, read record by record. Every header and body is
/// checked against the end of the stream; the first error is kept with its place (stream
/// offset and record code).
class RecordStream {
public:
    /// The stream must outlive the records read from it: their bodies may point into it.
    explicit RecordStream(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    qsizetype size() const { return m_bytes.size(); }

    /// The code of the record at `offset`, or none when fewer than 4 bytes remain there.
    std::optional<std::uint16_t> codeAt(qsizetype offset) const;

    /// Frames the record at `offset` with the CONTINUE records that directly follow it.
    /// False, with the error kept, when a header or body runs past the end of the stream.
    bool read(qsizetype offset, Record& record);

    /// Steps over the substream whose BOF is at `offset`, with every substream nested in
    /// it, up to its own EOF. Returns the bytes consumed, or -1 when the stream ends first.
    qsizetype skipSubstream(qsizetype offset);

    /// Keeps the first error, placed at `record`, and returns false.
    bool fail(const Record& record, const QString& what);
    bool fail(qsizetype offset, std::uint16_t code, const QString& what);
    /// Keeps the first error, placed at a stream offset, and returns false.
    bool failAt(qsizetype offset, const QString& what);

    bool hasError() const { return !m_error.isEmpty(); }
    const QString& errorString() const { return m_error; }

private:
    QByteArrayView m_bytes;
    QString m_error;
};

} // namespace YExcel

#endif
