/*
 * Repeats short writes and partial flushes until everything is out or a call makes no progress.
 */
#include "platform/WholeWrite.h"

#include <QFileDevice>

bool WriteWhole(QIODevice& device, const char* data, qint64 size)
{
    while (size > 0) {
        const qint64 written = device.write(data, size);
        // Zero counts as failure too, otherwise a device that takes nothing would keep the loop
        // running for ever.
        if (written <= 0)
            return false;
        data += written;
        size -= written;
    }
    return true;
}

bool FlushWhole(QFileDevice& file)
{
    qint64 left = file.bytesToWrite();
    while (!file.flush()) {
        const qint64 now = file.bytesToWrite();
        // Another try is made only when the buffer shrank and still holds something, so the loop
        // is bound to end.
        if (now == 0 || now >= left)
            return false;
        left = now;
    }
    return true;
}

QString WriteFailure(const QIODevice& device, int errorNumber)
{
    const auto* file = qobject_cast<const QFileDevice*>(&device);
    if (file && file->error() != QFileDevice::NoError)
        return file->errorString();
    return qt_error_string(errorNumber);
}
