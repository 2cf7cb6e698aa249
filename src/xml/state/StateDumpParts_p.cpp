#include "xml/state/StateDumpParts_p.h"

#include "model/CJBSProject.h"
#include "xml/DeviceOutputStream.h"
#include "xml/FileException.h"
#include "xml/Writer.h"
#include "xml/state/StateDumpWriter_p.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <future>
#include <vector>

namespace {

/// The fewest transits that are worth a thread of their own.
constexpr int leastTransitsPerThread = 32;
/// The most threads that make transits at once.
constexpr int mostTransitThreads = 3;

/// The transits from `first` up to `end`.
struct TransitRange {
    int first = 0;
    int end = 0;
};

/// `count` transits in ranges of about equal size, one per thread; none for no transits.
std::vector<TransitRange> transitRanges(int count)
{
    const int ranges = std::clamp(count / leastTransitsPerThread, std::min(count, 1), mostTransitThreads);
    std::vector<TransitRange> result;
    for (int range = 0; range < ranges; ++range)
        result.push_back({ count * range / ranges, count * (range + 1) / ranges });
    return result;
}

/// The text of the project's transits of `range`, as the file holds them.
QByteArray transitsText(const CJBSTransits& transits, TransitRange range)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    XML::DeviceOutputStream stream(buffer);
    XML::Writer writer(stream, { StateDumpWriter::projectElement });
    StateDumpWriter(writer).writeTransits(transits, range.first, range.end);
    stream.Flush();
    return buffer.data();
}

void writeWhole(QIODevice& device, const QByteArray& bytes)
{
    if (device.write(bytes) != bytes.size())
        throw XML::FileException { EIO };
}

} // namespace

void writeStateDump(const CJBSProject& project, QIODevice& device)
{
    const CJBSTransits& transits = project.GetTransits();
    // Destroyed last: on an error the threads are waited for before anything they read goes.
    std::vector<std::future<QByteArray>> parts;
    for (const TransitRange range : transitRanges(transits.GetCount())) {
        // Made here when no thread can be started.
        parts.push_back(std::async(
            std::launch::async | std::launch::deferred, transitsText, std::cref(transits), range));
    }
    XML::DeviceOutputStream stream(device);
    XML::Writer writer(stream);
    StateDumpWriter file(writer);
    file.writeStart(project);
    stream.Flush();
    for (std::future<QByteArray>& part : parts)
        writeWhole(device, part.get());
    file.writeEnd(project);
    stream.Flush();
}
