/*
 * Gets the available memory from Linux's /proc/meminfo, with the parsing kept apart from the file
 * access.
 */
#include "platform/AvailableMemory.h"

#include <QByteArray>
#include <QFile>
#include <QList>

qint64 availablePhysicalMemory()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return parseAvailableMemory(file.readAll());
}

qint64 parseAvailableMemory(const QByteArray& meminfo)
{
    for (const QByteArray& line : meminfo.split('\n')) {
        if (!line.startsWith("MemAvailable:"))
            continue;
        // "MemAvailable:   123456 kB"
        const QList<QByteArray> fields = line.mid(13).simplified().split(' ');
        bool ok = false;
        // A missing number reads as empty text and fails the conversion.
        const qint64 kilobytes = fields.value(0).toLongLong(&ok);
        if (!ok || kilobytes < 0)
            return -1;
        // 123456 kB gives 126418944; without that unit the number is taken as bytes.
        return fields.value(1) == "kB" ? kilobytes * 1024 : kilobytes;
    }
    return -1;
}
