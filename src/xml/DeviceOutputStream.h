#ifndef KVX_XML_DEVICEOUTPUTSTREAM_H
#define KVX_XML_DEVICEOUTPUTSTREAM_H

#include "xml/OutputStream.h"

class QIODevice;

namespace XML {

/// An OutputStream over an open QIODevice, written as a text file: every LF reaches the
/// device as CR LF. The device stays the caller's, who flushes and closes it.
class DeviceOutputStream : public OutputStream {
public:
    explicit DeviceOutputStream(QIODevice& device);

    /// Throws FileException (EIO) when the device takes fewer bytes than given.
    void Write(std::string_view data) override;

private:
    QIODevice& m_device;
};

} // namespace XML

#endif
