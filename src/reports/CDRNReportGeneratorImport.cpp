// The rows of the printed import summaries.
#include "reports/CDRNReportGenerator.h"

#include "platform/NumberText.h"
#include "platform/StringTable.h"
#include "reports/CCommonReport.h"

namespace {

constexpr int addedTextId = 24252;
constexpr int changedTextId = 24253;
constexpr int incompleteTextId = 24254;
constexpr int removedTextId = 24257;
constexpr int addedMarkTextId = 40097;
constexpr int changedMarkTextId = 40098;

QString diameterText(double diameter)
{
    return NumberText::fixedQ(diameter, 2);
}

// Removed is the default branch, so a kind without a case of its own also reads as removed.
QString changeKindText(std::int32_t kind)
{
    switch (kind) {
    case CExcelCable::KindAdded:
        return StringTable::text(addedTextId);
    case CExcelCable::KindChanged:
        return StringTable::text(changedTextId);
    case CExcelCable::KindIncomplete:
        return StringTable::text(incompleteTextId);
    default:
        return StringTable::text(removedTextId);
    }
}

/// The text of an added or else changed object; empty for neither.
QString changeStatusText(bool added, bool changed, int addedId, int changedId)
{
    // Added is tested first: an object that is both added and changed is shown as added.
    if (added)
        return StringTable::text(addedId);
    return changed ? StringTable::text(changedId) : QString();
}

/// The row, then a separator when `separator` holds.
void writeRow(CCommonReport* sink, bool separator, int draw)
{
    sink->WriteRow(draw);
    if (separator)
        sink->WriteSeparator(draw);
}

} // namespace

void CDRNReportGenerator::WriteImportedTransitRow(CCommonReport* sink, const ImportTransitRecord& record, int draw)
{
    if (!sink)
        return;
    sink->columns[0] = record.name;
    // Column 0 holds the name, so counter `i` goes to column `i + 1`: the six counters fill
    // columns 1 to 6.
    for (std::size_t i = 0; i < record.counters.size(); ++i)
        sink->columns[i + 1] = QString::number(record.counters[i]);
    // A transit with cables gets no separator of its own; it comes later, from the cable row whose
    // `isLastInGroup` holds.
    writeRow(sink, record.cables.empty(), draw);
}

void CDRNReportGenerator::WriteCableStatusRow(CCommonReport* sink, const CExcelCable& cable, int draw)
{
    if (!sink)
        return;
    sink->columns[0] = cable.journalId;
    sink->columns[1] = cable.markText;
    sink->columns[2] = diameterText(cable.diameter);
    sink->columns[3] = changeKindText(cable.kind);
    writeRow(sink, cable.isLastInGroup, draw);
}

void CDRNReportGenerator::WriteRowAndSeparator(CCommonReport* sink, int draw)
{
    // Nothing is set or cleared here, so the caller has to fill the columns first.
    if (sink)
        writeRow(sink, true, draw);
}

void CDRNReportGenerator::WriteImportedCableRow(CCommonReport* sink, const CExcelCable& cable, int draw)
{
    if (!sink)
        return;
    sink->columns[0] = cable.journalId;
    sink->columns[1] = cable.markText;
    sink->columns[2] = diameterText(cable.diameter);
    // Column 3 is where the route rows put their transit names; a text left there by an earlier
    // row would read as a transit of this cable.
    sink->columns[3].clear();
    // With a route the separator is left to the last route item, which keeps the cable and its
    // transits together.
    writeRow(sink, cable.route.empty(), draw);
}

void CDRNReportGenerator::WriteRouteItemRow(CCommonReport* sink, const ImportTransitRecord& record, int draw)
{
    if (!sink)
        return;
    // The sink keeps its texts between rows; without clearing them the cable's id, mark and
    // diameter would be repeated beside each transit.
    sink->columns[0].clear();
    sink->columns[1].clear();
    sink->columns[2].clear();
    sink->columns[3] = record.name;
    sink->columns[4]
        = changeStatusText(record.isAdded, record.isChanged, addedTextId, changedTextId);
    // `isLast` ends the cable's block; if no item carried it, the next cable would follow without
    // a separator.
    writeRow(sink, record.isLast, draw);
}

void CDRNReportGenerator::WriteImportedMarkRow(CCommonReport* sink, const ImportedMarkEntry& entry, int draw)
{
    if (!sink)
        return;
    sink->columns[0] = entry.name;
    sink->columns[1] = entry.veins;
    sink->columns[2] = diameterText(entry.diameter);
    sink->columns[3]
        = changeStatusText(entry.added, entry.changed, addedMarkTextId, changedMarkTextId);
    writeRow(sink, true, draw);
}
