/*
 * Turns integers, doubles and text into one growing byte array, lowest byte first on every host,
 * because the bytes come from shifts and not from a copy of memory. Calls return the writer
 * itself, so fields can be chained in file order.
 */
#include "support/ByteWriter.h"

#include <bit>

namespace {

void append(QByteArray& data, std::uint64_t value, int width)
{
    for (int i = 0; i < width; ++i)
        data.append(char((value >> (8 * i)) & 0xFF));
}

} // namespace

ByteWriter& ByteWriter::u8(std::uint8_t value)
{
    append(m_data, value, 1);
    return *this;
}

ByteWriter& ByteWriter::u16(std::uint16_t value)
{
    append(m_data, value, 2);
    return *this;
}

ByteWriter& ByteWriter::u32(std::uint32_t value)
{
    append(m_data, value, 4);
    return *this;
}

ByteWriter& ByteWriter::u64(std::uint64_t value)
{
    append(m_data, value, 8);
    return *this;
}

ByteWriter& ByteWriter::f64(double value)
{
    // Keeps the bit pattern of the double: 1.0 ends in the bytes F0 3F.
    return u64(std::bit_cast<std::uint64_t>(value));
}

ByteWriter& ByteWriter::bytes(QByteArrayView data)
{
    m_data.append(data);
    return *this;
}

ByteWriter& ByteWriter::latin1(const QString& text)
{
    for (QChar c : text)
        u8(std::uint8_t(c.unicode()));
    return *this;
}

ByteWriter& ByteWriter::utf16(const QString& text)
{
    for (QChar c : text)
        u16(c.unicode());
    return *this;
}

// The four bytes must already be written: this replaces them and adds none.
ByteWriter& ByteWriter::setU32(qsizetype offset, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        m_data[offset + i] = char((value >> (8 * i)) & 0xFF);
    return *this;
}
