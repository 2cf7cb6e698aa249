#include "xml/WriteDigest.h"

#include <QHashFunctions>

#include <algorithm>
#include <utility>

namespace XML {

namespace {

/// The two halves of a digest before anything is added: two seeds, so that the halves are
/// two independent hashes of the same bytes.
constexpr WriteDigest::Value initialValue { 0x9e3779b97f4a7c15u, 0xc2b2ae3d27d4eb4fu };

} // namespace

WriteDigest::WriteDigest()
    : m_value(initialValue)
{
}

void WriteDigest::addBytes(std::string_view bytes)
{
    const std::size_t size = bytes.size();
    addRaw(&size, sizeof size);
    // An empty text may have no bytes at all.
    if (size > 0)
        addRaw(bytes.data(), size);
}

void WriteDigest::addText(QStringView text)
{
    const std::size_t size = static_cast<std::size_t>(text.size());
    addRaw(&size, sizeof size);
    if (size > 0)
        addRaw(text.utf16(), size * sizeof(char16_t));
}

WriteDigest::Value WriteDigest::take()
{
    if (m_used > 0)
        fold();
    return std::exchange(m_value, initialValue);
}

void WriteDigest::addLong(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        if (m_used == m_buffer.size())
            fold();
        const std::size_t piece = std::min(size, m_buffer.size() - m_used);
        std::memcpy(m_buffer.data() + m_used, bytes, piece);
        m_used += piece;
        bytes += piece;
        size -= piece;
    }
}

void WriteDigest::fold()
{
    // Each half goes on from its own value so far, as the seed of the next bytes.
    m_value.first = qHashBits(m_buffer.data(), m_used, m_value.first);
    m_value.second = qHashBits(m_buffer.data(), m_used, m_value.second);
    m_used = 0;
}

} // namespace XML
