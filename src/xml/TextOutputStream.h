#ifndef KVX_XML_TEXTOUTPUTSTREAM_H
#define KVX_XML_TEXTOUTPUTSTREAM_H

#include "xml/GatheringTextStream.h"

#include <QByteArray>

namespace XML {

/// An OutputStream into memory, written as a text file is: every LF is kept as CR LF, so the
/// bytes are those a DeviceOutputStream hands to its device. The room that Room() gives lies
/// in the text itself, which grows by doubling when it is full.
class TextOutputStream : public GatheringTextStream {
public:
    /// Room for `capacity` bytes before the text first grows.
    explicit TextOutputStream(qsizetype capacity);

    /// The bytes written; the stream is empty afterwards.
    QByteArray Take();

protected:
    char* MakeRoom(std::size_t size) override;

private:
    /// Points the room at the text's bytes from `written` on.
    void roomFrom(qsizetype written);

    /// The written bytes run from its start to `m_next`, the room from there to its end.
    QByteArray m_text;
};

} // namespace XML

#endif
