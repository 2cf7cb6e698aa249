#ifndef KVX_XML_INPUTSTREAM_H
#define KVX_XML_INPUTSTREAM_H

#include <cstddef>

namespace XML {

/// Source of the bytes that a parser reads.
class InputStream {
public:
    virtual ~InputStream() = default;

    /// Places up to `size` bytes in `buffer` and returns their count, 0 at the end of the
    /// input. Throws FileException when the input cannot be read.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
};

} // namespace XML

#endif
