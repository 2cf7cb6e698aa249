#include "xml/state/StateDumpParts_p.h"

#include "model/CJBSProject.h"
#include "platform/WholeWrite.h"
#include "xml/DeviceOutputStream.h"
#include "xml/FileException.h"
#include "xml/TextOutputStream.h"
#include "xml/Writer.h"
#include "xml/state/StateDumpWriter_p.h"
#include "xml/state/TextPartsInOrder_p.h"

#include <QByteArray>
#include <QDateTime>
#include <QIODevice>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iterator>
#include <utility>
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
    if (!WriteWhole(device, bytes.constData(), bytes.size()))
        throw XML::FileException { EIO };
}

/// The cables of `cables` whose ids fall in part `part` of `parts` equal stretches of the ids
/// from the lowest to the highest: together the parts hold every cable, in order, and each
/// part is found without walking those before it.
std::pair<CJBSProjectCablesPipes::ConstIterator, CJBSProjectCablesPipes::ConstIterator> cablePart(
    const CJBSProjectCablesPipes& cables, std::size_t part, std::size_t parts)
{
    const std::int64_t lowest = cables.Begin()->first.GetValue();
    const std::int64_t width = std::prev(cables.End())->first.GetValue() - lowest + 1;
    const auto from = [&](std::size_t at) {
        if (at == 0)
            return cables.Begin();
        if (at == parts)
            return cables.End();
        return cables.LowerBound(CDatabaseId(static_cast<long>(
            lowest + width * static_cast<std::int64_t>(at) / static_cast<std::int64_t>(parts))));
    };
    return { from(part), from(part + 1) };
}

} // namespace

void writeStateDump(const CJBSProject& project, const QDateTime& firstSaveBegun, QIODevice& device)
{
    const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    const CJBSTransits& transits = project.GetTransits();
    const std::size_t cableParts = partsOf(cables.GetCount(), cablesPerPart);
    const std::size_t transitParts = partsOf(transits.GetCount(), transitsPerPart);
    const std::size_t partCount = cableParts + transitParts;
    const int helpers = std::min(
        { QThread::idealThreadCount() - 1, mostHelpers, static_cast<int>(partCount) - 1 });
    TextPartsInOrder parts(partCount, std::max(helpers, 0));
    for (std::size_t part = 0; part < cableParts; ++part) {
        parts.give(part, [&cables, part, cableParts] {
            const auto range = cablePart(cables, part, cableParts);
            return textInsideProject(
                [&range](StateDumpWriter& file) { file.writeCables(range.first, range.second); });
        });
    }
    for (std::size_t part = 0; part < transitParts; ++part) {
        const int first = static_cast<int>(part) * transitsPerPart;
        const int end = std::min(first + transitsPerPart, transits.GetCount());
        parts.give(cableParts + part, [&transits, first, end] {
            return textInsideProject(
                [&](StateDumpWriter& file) { file.writeTransits(transits, first, end); });
        });
    }
    parts.close();
    XML::DeviceOutputStream stream(device);
    XML::Writer writer(stream);
    StateDumpWriter file(writer);
    file.writeStart(project, firstSaveBegun);
    stream.Flush();
    for (std::size_t part = 0; part < partCount; ++part)
        writeWhole(device, parts.take(part));
    file.writeEnd(project);
    stream.Flush();
}
