#include "platform/CStream.h"

#include <QFile>
#include <QIODevice>
#include <QString>

bool CStream::SaveToFile(QIODevice& stream, const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // A short read is no end: a stream may hand its bytes over in pieces of any size.
    char chunk[1024];
    qint64 written = 0;
    for (;;) {
        const qint64 read = stream.read(chunk, sizeof chunk);
        if (read == 0)
            break;
        if (read < 0 || file.write(chunk, read) != read) {
            written = 0;
            break;
        }
        written += read;
    }
    if (written == 0 || !file.flush()) {
        file.remove();
        return false;
    }
    return true;
}
