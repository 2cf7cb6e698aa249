#ifndef KVX_XML_DEVICEINPUTSTREAM_H
#define KVX_XML_DEVICEINPUTSTREAM_H

#include "xml/InputStream.h"

class QIODevice;

namespace XML {

/// An InputStream over an open QIODevice, read as a text file: a CR LF pair reaches the
/// parser as one LF. The device stays the caller's and must outlive the stream.
class DeviceInputStream : public InputStream {
public:
    explicit DeviceInputStream(QIODevice& device);

    /// Throws FileException (EIO) when the device reports a read error.
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    QIODevice& m_device;
};

} // namespace XML

#endif
