#include "platform/CDropFiles.h"

#include <QtEndian>

namespace {

/// The header's size, which is also the offset of the first name.
const qsizetype headerSize = 20;

} // namespace

void CDropFiles::AddFile(const QByteArray& name)
{
    m_names.append(name);
}

void CDropFiles::BuildBlock()
{
    qsizetype names = 0;
    for (const QByteArray& name : m_names)
        names += name.size() + 1;
    // Room for the header, the names and the final zero byte, rounded up to 32 bytes.
    const qsizetype size = ((names + 22) / 32 + 1) * 32;
    m_block = QByteArray(size, '\0');
    qToLittleEndian<quint32>(headerSize, m_block.data());
    qsizetype offset = headerSize;
    for (const QByteArray& name : m_names) {
        std::copy(name.begin(), name.end(), m_block.begin() + offset);
        offset += name.size() + 1;
    }
}
