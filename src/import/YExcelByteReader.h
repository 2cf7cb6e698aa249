#ifndef KVX_IMPORT_YEXCELBYTEREADER_H
#define KVX_IMPORT_YEXCELBYTEREADER_H

#include <QByteArrayView>

#include <bit>
#include <cstdint>

namespace YExcel {

/// Reads little-endian fields one after the other from a byte range, assembling them byte by
/// byte so that neither the host's byte order nor alignment matter. A read past the end yields
/// 0 (or an empty range), leaves the position at the end and clears ok(): decoders that may
/// not accept short data test ok() once after their reads.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView data, qsizetype position = 0)
        : m_data(data)
        , m_position(position > data.size() ? data.size() : position)
        , m_ok(position <= data.size())
    {
    }

    std::uint8_t u8() { return std::uint8_t(take(1)); }
    std::uint16_t u16() { return std::uint16_t(take(2)); }
    std::uint32_t u32() { return std::uint32_t(take(4)); }
    std::uint64_t u64() { return take(8); }
    double f64() { return std::bit_cast<double>(take(8)); }

    /// The next `count` bytes; an empty range when fewer remain.
    QByteArrayView bytes(qsizetype count)
    {
        if (!has(count))
            return {};
        const QByteArrayView result = m_data.sliced(m_position, count);
        m_position += count;
        return result;
    }

    void skip(qsizetype count)
    {
        if (has(count))
            m_position += count;
    }

    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_data.size() - m_position; }
    bool ok() const { return m_ok; }

    /// The 16-bit field at `offset` of `data`, or 0 when it lies beyond the end.
    static std::uint16_t u16At(QByteArrayView data, qsizetype offset)
    {
        return ByteReader(data, offset).u16();
    }
    static std::uint32_t u32At(QByteArrayView data, qsizetype offset)
    {
        return ByteReader(data, offset).u32();
    }

private:
    bool has(qsizetype count)
    {
        if (count >= 0 && count <= remaining())
            return true;
        m_position = m_data.size();
        m_ok = false;
        return false;
    }

    std::uint64_t take(int width)
    {
        if (!has(width))
            return 0;
        std::uint64_t value = 0;
        for (int i = 0; i < width; ++i)
            value |= std::uint64_t(std::uint8_t(m_data[m_position + i])) << (8 * i);
        m_position += width;
        return value;
    }

    QByteArrayView m_data;
    qsizetype m_position;
    bool m_ok;
};

} // namespace YExcel

#endif
