#ifndef KVX_XML_GATHERINGTEXTSTREAM_H
#define KVX_XML_GATHERINGTEXTSTREAM_H

#include "xml/OutputStream.h"

namespace XML {

/// An OutputStream that gathers its bytes in memory of its own and writes them as a text
/// file is written: every LF is kept as CR LF. Every byte goes through the room that Room()
/// gives; a subclass says where that room lies and what happens when it is full (MakeRoom).
class GatheringTextStream : public OutputStream {
public:
    void Write(std::string_view data) final;
    void WriteWithoutLineFeed(std::string_view data) final;

private:
    /// Adds `piece`, which holds no line feed.
    void append(std::string_view piece);
};

} // namespace XML

#endif
