#include "xml/DeviceOutputStream.h"

#include "xml/FileException.h"
#include "xml/LineEnds_p.h"

#include <QIODevice>

#include <cerrno>

namespace XML {

DeviceOutputStream::DeviceOutputStream(QIODevice& device)
    : m_device(device)
{
}

void DeviceOutputStream::Write(std::string_view data)
{
    WriteWithCrLf(data, [this](std::string_view piece) {
        const auto size = static_cast<qint64>(piece.size());
        if (m_device.write(piece.data(), size) != size)
            throw FileException { EIO };
    });
}

} // namespace XML
