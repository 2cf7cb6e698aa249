#ifndef KVX_XML_DEVICEOUTPUTSTREAM_H
#define KVX_XML_DEVICEOUTPUTSTREAM_H

#include "xml/GatheringTextStream.h"

#include <string>

class QIODevice;

namespace XML {

/// An OutputStream over an open QIODevice, written as a text file: every LF reaches the
/// device as CR LF. The bytes are gathered and handed to the device in large pieces (a
/// device call per attribute would cost more than writing it); the room that Room() gives
/// lies in the gathered bytes. Flush() hands over the rest and must end every write. The
/// device stays the caller's, who flushes and closes it.
class DeviceOutputStream : public GatheringTextStream {
public:
    explicit DeviceOutputStream(QIODevice& device);

    /// Hands the gathered bytes to the device; throws FileException (EIO) when the device
    /// does not take them all, as Write() does when the gathered bytes fill up; the device's
    /// own reason is then WriteFailure's. Bytes
    /// not flushed when the stream goes are dropped (the write failed anyway).
    void Flush();

protected:
    /// Hands the gathered bytes to the device when they are not empty, and makes the room
    /// for `size` bytes.
    char* MakeRoom(std::size_t size) override;

private:
    QIODevice& m_device;
    /// The gathered bytes run from its start to `m_next`; it grows only for a piece longer
    /// than it.
    std::string m_pending;
};

} // namespace XML

#endif
