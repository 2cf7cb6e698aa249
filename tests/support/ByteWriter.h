#ifndef KVX_TESTS_SUPPORT_BYTEWRITER_H
#define KVX_TESTS_SUPPORT_BYTEWRITER_H

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <cstdint>

/// Appends little-endian fields to a byte array, for building binary test inputs.
class ByteWriter {
public:
    ByteWriter& u8(std::uint8_t value);
    ByteWriter& u16(std::uint16_t value);
    ByteWriter& u32(std::uint32_t value);
    ByteWriter& u64(std::uint64_t value);
    ByteWriter& f64(double value);
    ByteWriter& bytes(QByteArrayView data);
    /// The characters as 8-bit bytes (their low bytes).
    ByteWriter& latin1(const QString& text);
    /// The characters as UTF-16 little-endian.
    ByteWriter& utf16(const QString& text);

    /// Overwrites the 32-bit field at `offset` of what was written.
    ByteWriter& setU32(qsizetype offset, std::uint32_t value);

    const QByteArray& data() const { return m_data; }
    qsizetype size() const { return m_data.size(); }

private:
    QByteArray m_data;
};

#endif
