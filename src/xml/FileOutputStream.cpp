#include "xml/FileOutputStream.h"

#include "xml/FileException.h"
#include "xml/LineEnds_p.h"

#include <QFile>
#include <QString>

#include <cerrno>

namespace XML {

namespace {

/// The current errno, or EIO when the failed call left none.
std::int32_t lastError()
{
    return errno != 0 ? errno : EIO;
}

} // namespace

FileOutputStream::FileOutputStream(const QString& path)
{
    errno = 0;
    // Binary mode: the CR LF line ends are made by Write, the same on every platform.
    m_file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!m_file)
        throw FileException { lastError() };
}

FileOutputStream::~FileOutputStream()
{
    if (m_file)
        std::fclose(m_file);
}

void FileOutputStream::Write(std::string_view data)
{
    if (!m_file)
        throw FileException { EBADF };
    WriteWithCrLf(data, [this](std::string_view piece) {
        errno = 0;
        if (std::fwrite(piece.data(), 1, piece.size(), m_file) != piece.size())
            throw FileException { lastError() };
    });
}

void FileOutputStream::Close()
{
    if (!m_file)
        throw FileException { EBADF };
    errno = 0;
    std::int32_t error = std::fflush(m_file) != 0 ? lastError() : 0;
    if (std::fclose(m_file) != 0 && error == 0)
        error = lastError();
    m_file = nullptr;
    if (error != 0)
        throw FileException { error };
}

} // namespace XML
