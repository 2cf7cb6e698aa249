#ifndef KVX_XML_FILEINPUTSTREAM_H
#define KVX_XML_FILEINPUTSTREAM_H

#include "xml/DeviceInputStream.h"
#include "xml/InputStream.h"

#include <QFile>

namespace XML {

/// An InputStream over a file opened by path for reading as text: a CR LF pair reaches the
/// parser as one LF. Construction never throws; check IsOpen before reading.
class FileInputStream : public InputStream {
public:
    explicit FileInputStream(const QString& path);

    bool IsOpen() const;

    /// Throws FileException when the file is not open or cannot be read.
    std::size_t Read(char* buffer, std::size_t size) override;

private:
    QFile m_file;
    DeviceInputStream m_stream;
};

} // namespace XML

#endif
