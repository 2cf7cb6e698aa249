// The builders of the printed import summaries: the records of an imported cable and of an
// imported transit.
#include "reports/CDRNMapProcessor.h"

#include "model/CJBSMark.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"

#include <cmath>

namespace {

/// The summary row of `cable` with `status`: its journal id, mark and diameter.
CExcelCable cableRecord(const CJBSProjectCablePipe& cable, std::int32_t status)
{
    const CJBSMark* mark = cable.GetMark();
    return CExcelCable(cable.GetJournalId(), mark ? mark->GetFullName() : QString(), cable.GetDiameter(), status);
}

/// The summary status of an imported cable: incomplete without a diameter, else added or
/// changed (in itself or in its route) by its import flags, else `otherwise`.
std::int32_t importStatus(const CJBSProjectCablePipe& cable, std::int32_t otherwise)
{
    if (std::fabs(cable.GetDiameter()) < 1e-6)
        return CExcelCable::KindIncomplete;
    if (cable.IsNew())
        return CExcelCable::KindAdded;
    if (cable.IsChangedOrMoved())
        return CExcelCable::KindChanged;
    return otherwise;
}

/// The status of a cable in its transit's summary row, 0 when it is not listed there: a
/// cable the import took into the transit is added to it, one changed in itself changed; a
/// cable that only moved between other transits is not listed.
std::int32_t statusInTransit(const CJBSTransit& transit, const CJBSProjectCablePipe& cable)
{
    constexpr int listedFlags = CJBSProjectCablePipe::ImportNew | CJBSProjectCablePipe::ImportChanged
                                | CJBSProjectCablePipe::ImportRemovedFromTransit;
    const int flags = cable.GetImportFlags();
    const bool takenIn = transit.WasTakenInByImport(cable.GetJournalId());
    if (!(flags & CJBSProjectCablePipe::ImportTouched) || !(takenIn || (flags & listedFlags)))
        return 0;
    if (std::fabs(cable.GetDiameter()) < 1e-6)
        return CExcelCable::KindIncomplete;
    if (takenIn || cable.IsNew())
        return CExcelCable::KindAdded;
    return cable.IsChanged() ? CExcelCable::KindChanged : CExcelCable::KindRemoved;
}

} // namespace

void CDRNMapProcessor::AddImportedCable(ImportedCableMap& added, ImportedCableMap& changed,
                                        ImportedCableMap& incomplete)
{
    if (!m_importedCable)
        return;
    const std::int32_t status = importStatus(*m_importedCable, 0);
    if (status == 0)
        return;
    CExcelCable record = cableRecord(*m_importedCable, status);
    m_importedCable->FillRoute(record);
    ImportedCableMap& map = status == CExcelCable::KindAdded     ? added
                            : status == CExcelCable::KindChanged ? changed
                                                                 : incomplete;
    map.insert_or_assign(record.journalId, record);
}

void CDRNMapProcessor::AddImportedTransit(ImportedTransitMap& created, ImportedTransitMap& changed)
{
    if (!m_transit)
        return;
    const CJBSImportTransitConfig& config = m_transit->GetImportConfig();
    ImportTransitRecord record;
    record.name = m_transit->GetName();
    record.isAdded = config.IsCreatedByImport();
    record.isChanged = config.IsChangedByImport();
    for (std::size_t i = 0; i < record.counters.size(); ++i)
        record.counters[i] = config.GetCounters()[i];
    // The third counter is the number of cables the import removed from the transit.
    if (record.counters[2] > 0)
        record.cables = m_transit->GetRemovedCables();
    const CJBSTransitCablesPipes& cables = m_transit->GetCablesPipes();
    const int count = cables.GetCount();
    for (int i = 0; i < count; ++i) {
        const CJBSProjectCablePipe* cable = cables.GetAt(i);
        const std::int32_t status = cable ? statusInTransit(*m_transit, *cable) : 0;
        if (status == 0)
            continue;
        CExcelCable row = cableRecord(*cable, status);
        row.isLastInGroup = i == count - 1;
        record.cables.push_back(row);
    }
    if (record.isAdded)
        created.insert_or_assign(record.name, record);
    else if (record.isChanged)
        changed.insert_or_assign(record.name, record);
}
