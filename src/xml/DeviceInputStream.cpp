#include "xml/DeviceInputStream.h"

#include "xml/FileException.h"

#include <QIODevice>

#include <cerrno>

namespace XML {

DeviceInputStream::DeviceInputStream(QIODevice& device)
    : m_device(device)
{
}

std::size_t DeviceInputStream::Read(char* buffer, std::size_t size)
{
    // A block made only of a CR that precedes an LF shrinks to nothing; read on, since an
    // empty result would mean the end of the input.
    while (size > 0) {
        const qint64 count = m_device.read(buffer, static_cast<qint64>(size));
        if (count < 0)
            throw FileException { EIO };
        if (count == 0)
            return 0;
        std::size_t kept = 0;
        for (qint64 i = 0; i < count; ++i) {
            if (buffer[i] == '\r') {
                const bool lfFollows = i + 1 < count ? buffer[i + 1] == '\n'
                                                     : m_device.peek(1) == QByteArrayLiteral("\n");
                if (lfFollows)
                    continue;
            }
            buffer[kept++] = buffer[i];
        }
        if (kept > 0)
            return kept;
    }
    return 0;
}

} // namespace XML
