/*
 * Keeps the text in one byte array whose size is the whole room; m_next marks where the written
 * bytes end, and each resize or swap of the array is followed by roomFrom(), which sets both
 * pointers anew.
 */
#include "xml/TextOutputStream.h"

#include <algorithm>
#include <utility>

namespace XML {

TextOutputStream::TextOutputStream(qsizetype capacity)
{
    m_text.resize(capacity);
    roomFrom(0);
}

QByteArray TextOutputStream::Take()
{
    m_text.truncate(m_next - m_text.data());
    QByteArray text = std::exchange(m_text, QByteArray());
    roomFrom(0);
    return text;
}

char* TextOutputStream::MakeRoom(std::size_t size)
{
    // Taken as an offset because the resize may move the bytes and leave m_next dangling.
    const qsizetype written = m_next - m_text.data();
    m_text.resize(std::max(2 * m_text.size(), written + static_cast<qsizetype>(size)));
    roomFrom(written);
    return m_next;
}

void TextOutputStream::roomFrom(qsizetype written)
{
    m_next = m_text.data() + written;
    m_roomEnd = m_text.data() + m_text.size();
}

} // namespace XML
