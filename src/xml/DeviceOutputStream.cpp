#include "xml/DeviceOutputStream.h"

#include "xml/FileException.h"
#include "xml/LineEnds_p.h"

#include <QIODevice>

#include <cerrno>
#include <cstring>

namespace XML {

namespace {

/// The bytes gathered before they go to the device.
constexpr std::size_t pieceSize = 64 * 1024;
/// The room beyond pieceSize, for the piece that crosses it.
constexpr std::size_t spareRoom = 512;

} // namespace

DeviceOutputStream::DeviceOutputStream(QIODevice& device)
    : m_device(device)
    , m_pending(pieceSize + spareRoom, '\0')
{
}

void DeviceOutputStream::Write(std::string_view data)
{
    WriteWithCrLf(data, [this](std::string_view piece) { append(piece); });
    if (m_used >= pieceSize)
        Flush();
}

void DeviceOutputStream::WriteWithoutLineFeed(std::string_view data)
{
    append(data);
    if (m_used >= pieceSize)
        Flush();
}

void DeviceOutputStream::append(std::string_view piece)
{
    if (m_used + piece.size() > m_pending.size())
        m_pending.resize(m_used + piece.size() + spareRoom);
    if (!piece.empty())
        std::memcpy(m_pending.data() + m_used, piece.data(), piece.size());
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
