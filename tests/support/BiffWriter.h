#ifndef KVX_TESTS_SUPPORT_BIFFWRITER_H
#define KVX_TESTS_SUPPORT_BIFFWRITER_H

#include "support/ByteWriter.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

/// Writes BIFF8 record streams (the content of an XLS "Workbook" stream) for tests: raw
/// records, and helpers for the records the reader decodes. Strings are written with 8-bit
/// characters when every character fits in 8 bits, with 16-bit characters otherwise.
class BiffWriter {
public:
    static constexpr std::uint16_t kGlobals = 0x0005;
    static constexpr std::uint16_t kWorksheet = 0x0010;
    static constexpr std::uint16_t kChart = 0x0020;

    /// A string with a 16-bit count and a flag byte, as SST, FORMAT and LABEL hold it.
    static QByteArray string16(const QString& text);
    /// A string with an 8-bit count and a flag byte, as BOUNDSHEET and FONT hold it.
    static QByteArray string8(const QString& text);
    /// An RK value holding a 30-bit integer.
    static std::uint32_t rkInteger(std::int32_t value);

    /// Appends one record with `body` as it is.
    BiffWriter& record(std::uint16_t code, QByteArrayView body);
    BiffWriter& bof(std::uint16_t type);
    BiffWriter& eof();
    BiffWriter& codePage(std::uint16_t identifier);
    /// A BOUNDSHEET whose stream offset is set later by sheetStartsHere(); returns its index.
    int boundSheet(const QString& name, std::uint8_t sheetType = 0);
    /// Points the BOUNDSHEET of that index at the current end of the stream.
    BiffWriter& sheetStartsHere(int boundSheetIndex);
    /// An SST of the strings, split into CONTINUE records so that no body exceeds `maxBody`
    /// bytes; a string cut inside its characters goes on after a flag byte, as writers do.
    BiffWriter& sst(const QStringList& strings, int maxBody = 8224);
    BiffWriter& row(std::uint16_t row);
    BiffWriter& dbCell();
    BiffWriter& labelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index);
    BiffWriter& number(std::uint16_t row, std::uint16_t column, double value);
    BiffWriter& rk(std::uint16_t row, std::uint16_t column, std::uint32_t rk);
    BiffWriter& blank(std::uint16_t row, std::uint16_t column);
    /// A FORMULA with a numeric cached result and a one-token expression.
    BiffWriter& formula(std::uint16_t row, std::uint16_t column, double result);
    /// A FORMULA with a text result, followed by the STRING that holds it.
    BiffWriter& textFormula(std::uint16_t row, std::uint16_t column, const QString& result);
    BiffWriter& mergedCells(std::uint16_t firstRow, std::uint16_t lastRow,
        std::uint16_t firstColumn, std::uint16_t lastColumn);

    const QByteArray& data() const { return m_stream.data(); }
    qsizetype size() const { return m_stream.size(); }

private:
    ByteWriter m_stream;
    QList<qsizetype> m_boundSheetOffsets;
};

#endif
