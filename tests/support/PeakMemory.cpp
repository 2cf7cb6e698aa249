#include "support/PeakMemory.h"

#include <QFile>

#include <malloc.h>

namespace {

/// The value of a "Vm...:   1234 kB" line of /proc/self/status, in bytes; -1 when missing.
qint64 statusBytes(QByteArrayView field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field) && line.size() > field.size() && line[field.size()] == ':')
            return line.mid(field.size() + 1).trimmed().split(' ').front().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

qint64 residentBytes()
{
    return statusBytes("VmRSS");
}

qint64 peakResidentBytes()
{
    return statusBytes("VmHWM");
}

bool resetPeakResident()
{
    // Memory freed earlier but kept by the allocator would be reused without showing in the
    // resident size: hand it back first, so that what a measured step allocates is counted.
    malloc_trim(0);
    // Writing 5 to clear_refs resets the peak to the present resident size.
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

qint64 peakResidentOf(const std::function<void()>& step)
{
    if (!resetPeakResident())
        return -1;
    const qint64 before = residentBytes();
    step();
    return peakResidentBytes() - before;
}
