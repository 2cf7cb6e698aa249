/*
 * Reads a file whole; an empty one gives empty bytes, not the marker.
 */
#include "support/FileBytes.h"

#include <QFile>

QByteArray fileBytesOrMissing(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
