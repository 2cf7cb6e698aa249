#ifndef KVX_XML_FILEOUTPUTSTREAM_H
#define KVX_XML_FILEOUTPUTSTREAM_H

#include "xml/OutputStream.h"

#include <cstdio>

class QString;

namespace XML {

/// An OutputStream over a file created or truncated by path and written as text: every LF
/// reaches the file as CR LF.
class FileOutputStream : public OutputStream {
public:
    /// Throws FileException with the error number when the file cannot be opened.
    explicit FileOutputStream(const QString& path);
    /// Closes the file when Close was not called, without reporting errors.
    ~FileOutputStream() override;

    FileOutputStream(const FileOutputStream&) = delete;
    FileOutputStream& operator=(const FileOutputStream&) = delete;

    /// Throws FileException when the bytes cannot be written (a full disk) or the file is
    /// already closed.
    void Write(std::string_view data) override;

    /// Flushes and closes the file. Throws FileException when the written bytes could not
    /// all be stored; only a Close that returns means the file is complete.
    void Close();

private:
    std::FILE* m_file = nullptr;
};

} // namespace XML

#endif
