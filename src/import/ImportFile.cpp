#include "import/ImportFile.h"

#include <QFile>

namespace {

bool failWith(ReadFault kind, ReadFault* fault)
{
    if (fault)
        *fault = kind;
    return false;
}

} // namespace

bool readImportFile(const QString& path, QByteArray& bytes, QString& error, ReadFault* fault)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: cannot be opened (%2)").arg(path, file.errorString());
        return failWith(ReadFault::Unreadable, fault);
    }
    return readImportFile(file, bytes, error, fault);
}

bool readImportFile(QFile& file, QByteArray& bytes, QString& error, ReadFault* fault)
{
    const QString path = file.fileName();
    const auto tooLarge = [&] {
        error = QStringLiteral("%1: the file is larger than the %2 bytes a spreadsheet "
                               "import reads")
                    .arg(path, QString::number(kMaxImportFileBytes));
        bytes.clear();
        return failWith(ReadFault::TooLarge, fault);
    };
    bytes.clear();
    // A file known to be too large is refused before anything is read; one of a known size
    // is read into memory of that size.
    if (!file.isSequential()) {
        if (file.size() > kMaxImportFileBytes)
            return tooLarge();
        bytes.reserve(file.size());
    }
    // Read in chunks rather than trusting the size: devices and growing files have none.
    constexpr qint64 chunk = 1024 * 1024;
    while (!file.atEnd() || file.isSequential()) {
        const QByteArray part = file.read(chunk);
        if (part.isEmpty())
            break;
        if (bytes.size() + part.size() > kMaxImportFileBytes)
            return tooLarge();
        bytes += part;
    }
    if (file.error() != QFileDevice::NoError) {
        error = QStringLiteral("%1: cannot be read (%2)").arg(path, file.errorString());
        return failWith(ReadFault::Unreadable, fault);
    }
    return true;
}
