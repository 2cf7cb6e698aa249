/*
 * Opens a file in the constructor and passes reads to a DeviceInputStream over it.
 */
#include "xml/FileInputStream.h"

#include "xml/FileException.h"

#include <cerrno>

namespace XML {

FileInputStream::FileInputStream(const QString& path)
    : m_file(path)
    , m_stream(m_file)
{
    // A failure shows only through IsOpen, or as EBADF from Read. QIODevice::Text is not needed,
    // since m_stream already joins CR LF.
    m_file.open(QIODevice::ReadOnly);
}

bool FileInputStream::IsOpen() const
{
    return m_file.isOpen();
}

std::size_t FileInputStream::Read(char* buffer, std::size_t size)
{
    if (!m_file.isOpen())
        throw FileException { EBADF };
    return m_stream.Read(buffer, size);
}

} // namespace XML
