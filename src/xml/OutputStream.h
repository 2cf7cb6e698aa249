#ifndef KVX_XML_OUTPUTSTREAM_H
#define KVX_XML_OUTPUTSTREAM_H

#include <string_view>

namespace XML {

/// Sink of the bytes that a writer produces.
class OutputStream {
public:
    virtual ~OutputStream() = default;

    /// Writes every byte of `data`; throws FileException when they cannot all be written.
    virtual void Write(std::string_view data) = 0;
    /// Write() for `data` that holds no line feed, which a stream that converts line ends
    /// need not search for.
    virtual void WriteWithoutLineFeed(std::string_view data) { Write(data); }
};

} // namespace XML

#endif
