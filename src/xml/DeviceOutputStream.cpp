/*
 * Supplies the buffer behind GatheringTextStream: bytes pile up in m_pending until MakeRoom or
 * Flush sends them to the device.
 */
#include "xml/DeviceOutputStream.h"

#include "xml/FileException.h"

#include "platform/WholeWrite.h"

#include <QIODevice>

#include <cerrno>

namespace XML {

namespace {

/// The bytes gathered before they go to the device.
constexpr std::size_t pieceSize = 64 * 1024;

} // namespace

DeviceOutputStream::DeviceOutputStream(QIODevice& device)
    : m_device(device)
    , m_pending(pieceSize, '\0')
{
    m_next = m_pending.data();
    m_roomEnd = m_next + m_pending.size();
}

char* DeviceOutputStream::MakeRoom(std::size_t size)
{
    if (m_next != m_pending.data())
        Flush();
    if (size > m_pending.size()) {
        // Nothing is gathered at this point, so growing loses no bytes, but it may move the
        // buffer, hence the new pointers.
        m_pending.resize(size);
        m_next = m_pending.data();
        m_roomEnd = m_next + m_pending.size();
    }
    return m_next;
}

void DeviceOutputStream::Flush()
{
    const auto size = static_cast<qint64>(m_next - m_pending.data());
    // Reset before the write, so that bytes whose write failed are not sent again by a later call.
    m_next = m_pending.data();
    if (!WriteWhole(m_device, m_pending.data(), size))
        throw FileException { EIO };
}

} // namespace XML
