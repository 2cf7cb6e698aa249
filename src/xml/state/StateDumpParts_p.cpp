#include "xml/state/StateDumpParts_p.h"

#include "model/CJBSProject.h"
#include "xml/DeviceOutputStream.h"
#include "xml/FileException.h"
#include "xml/TextOutputStream.h"
#include "xml/Writer.h"
#include "xml/state/StateDumpWriter_p.h"
#include "xml/state/TextPartsInOrder_p.h"

#include <QByteArray>
#include <QIODevice>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <span>
#include <vector>

namespace {

/// Transits to a part: about 170 KB of text for designed transits.
constexpr int transitsPerPart = 8;
/// Cables to a part: about 130 KB of text.
constexpr std::size_t cablesPerPart = 1024;
/// The most threads that make parts besides the calling one.
constexpr int mostHelpers = 3;

/// How many parts of `size` hold `count` things.
std::size_t partsOf(std::size_t count, std::size_t size)
{
    return (count + size - 1) / size;
}

/// Room for a part's text before it grows: more than a part of designed transits takes.
constexpr qsizetype partCapacity = 256 * 1024;

/// The text that `write` writes inside the project element, as the file holds it.
template <typename Write> QByteArray textInsideProject(Write&& write)
{
    XML::TextOutputStream stream(partCapacity);
    XML::Writer writer(stream, { StateDumpWriter::projectElement });
    StateDumpWriter file(writer);
    write(file);
    return stream.Take();
}

void writeWhole(QIODevice& device, const QByteArray& bytes)
{
    if (device.write(bytes) != bytes.size())
        throw XML::FileException { EIO };
}

} // namespace

void writeStateDump(const CJBSProject& project, QIODevice& device)
{
    const CJBSProjectCablesPipes& cablesPipes = project.GetCablesPipes();
    const CJBSTransits& transits = project.GetTransits();
    const std::size_t cableParts = partsOf(cablesPipes.GetCount(), cablesPerPart);
    const std::size_t transitParts = partsOf(transits.GetCount(), transitsPerPart);
    const std::size_t partCount = cableParts + transitParts;
    // Read by the parts' makers: goes after them.
    std::vector<const CJBSProjectCablePipe*> cables;
    cables.reserve(cablesPipes.GetCount());
    const int helpers = std::min(
        { QThread::idealThreadCount() - 1, mostHelpers, static_cast<int>(partCount) - 1 });
    TextPartsInOrder parts(partCount, std::max(helpers, 0));
    // The transits are made while this thread walks the cables, which come first in the file.
    for (std::size_t part = 0; part < transitParts; ++part) {
        const int first = static_cast<int>(part) * transitsPerPart;
        const int end = std::min(first + transitsPerPart, transits.GetCount());
        parts.give(cableParts + part, [&transits, first, end] {
            return textInsideProject(
                [&](StateDumpWriter& file) { file.writeTransits(transits, first, end); });
        });
    }
    XML::DeviceOutputStream stream(device);
    XML::Writer writer(stream);
    StateDumpWriter file(writer);
    file.writeStart(project);
    stream.Flush();
    for (auto it = cablesPipes.Begin(); it != cablesPipes.End(); ++it)
        cables.push_back(it->second);
    // Given from the last to the first, each before every part waiting: begun in the file's
    // order, before the transits not begun.
    for (std::size_t part = cableParts; part-- > 0;) {
        const std::size_t first = part * cablesPerPart;
        const std::span run(cables.data() + first, std::min(cablesPerPart, cables.size() - first));
        const auto make = [run] {
            return textInsideProject([&](StateDumpWriter& file) { file.writeCables(run); });
        };
        parts.give(part, make, /*soon=*/true);
    }
    parts.close();
    for (std::size_t part = 0; part < partCount; ++part)
        writeWhole(device, parts.take(part));
    file.writeEnd(project);
    stream.Flush();
}
