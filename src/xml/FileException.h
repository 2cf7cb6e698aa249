#ifndef KVX_XML_FILEEXCEPTION_H
#define KVX_XML_FILEEXCEPTION_H

#include <cstdint>

namespace XML {

/// Thrown when a file cannot be opened for writing, or a stream cannot be written or read.
struct FileException {
    /// The error number (errno) that the failed operation reported.
    std::int32_t errorNumber = 0;
};

} // namespace XML

#endif
