#include "xml/DeviceOutputStream.h"

#include "xml/FileException.h"
#include "xml/LineEnds_p.h"

#include <QIODevice>

#include <cerrno>

namespace XML {

namespace {

/// The bytes gathered before they go to the device.
constexpr std::size_t pieceSize = 64 * 1024;
/// Pieces up to this long (names, numbers, quotes) are copied byte by byte; longer ones are
/// searched for line feeds and copied in runs.
constexpr std::size_t shortPiece = 32;

} // namespace

DeviceOutputStream::DeviceOutputStream(QIODevice& device)
    : m_device(device)
    , m_pending(pieceSize + 2 * shortPiece, '\0')
{
}

void DeviceOutputStream::Write(std::string_view data)
{
    if (data.size() <= shortPiece) {
        // A line feed takes two bytes: room for twice the piece is enough.
        char* out = m_pending.data() + m_used;
        for (const char c : data) {
            if (c == '\n')
                *out++ = '\r';
            *out++ = c;
        }
        m_used = static_cast<std::size_t>(out - m_pending.data());
    } else {
        WriteWithCrLf(data, [this](std::string_view piece) { append(piece); });
    }
    if (m_used >= pieceSize)
        Flush();
}

void DeviceOutputStream::append(std::string_view piece)
{
    if (m_used + piece.size() > m_pending.size())
        m_pending.resize(m_used + piece.size() + 2 * shortPiece);
    piece.copy(m_pending.data() + m_used, piece.size());
    m_used += piece.size();
}

void DeviceOutputStream::Flush()
{
    const auto size = static_cast<qint64>(m_used);
    const bool written = m_device.write(m_pending.data(), size) == size;
    m_used = 0;
    if (!written)
        throw FileException { EIO };
}

} // namespace XML
