#include "xml/DeviceOutputStream.h"

#include "xml/FileException.h"
#include "xml/LineEnds_p.h"

#include <QIODevice>

#include <cerrno>

namespace XML {

namespace {

/// The bytes gathered before they go to the device.
constexpr std::size_t pieceSize = 64 * 1024;

} // namespace

DeviceOutputStream::DeviceOutputStream(QIODevice& device)
    : m_device(device)
{
    m_pending.reserve(pieceSize + 1024);
}

void DeviceOutputStream::Write(std::string_view data)
{
    WriteWithCrLf(data, [this](std::string_view piece) { m_pending.append(piece); });
    if (m_pending.size() >= pieceSize)
        Flush();
}

void DeviceOutputStream::Flush()
{
    const auto size = static_cast<qint64>(m_pending.size());
    const bool written = m_device.write(m_pending.data(), size) == size;
    m_pending.clear();
    if (!written)
        throw FileException { EIO };
}

} // namespace XML
