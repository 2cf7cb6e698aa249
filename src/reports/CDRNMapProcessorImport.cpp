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
/// changed by its import flags, else `otherwise`.
std::int32_t importStatus(const CJBSProjectCablePipe& cable, std::int32_t otherwise)
{
    if (std::fabs(cable.GetDiameter()) < 1e-6)
        return CExcelCable::KindIncomplete;
    if (cable.GetImportFlags() & CJBSProjectCablePipe::ImportNew)
        return CExcelCable::KindAdded;
    if (cable.GetImportFlags() & CJBSProjectCablePipe::ImportChanged)
        return CExcelCable::KindChanged;
    return otherwise;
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
    constexpr int statusFlags = CJBSProjectCablePipe::ImportNew | CJBSProjectCablePipe::ImportChanged |
                                CJBSProjectCablePipe::ImportRemovedFromTransit;
    for (int i = 0; i < count; ++i) {
        const CJBSProjectCablePipe* cable = cables.GetAt(i);
        if (!cable)
            continue;
        const int flags = cable->GetImportFlags();
        if (!(flags & CJBSProjectCablePipe::ImportTouched) || !(flags & statusFlags))
            continue;
        CExcelCable row = cableRecord(*cable, importStatus(*cable, CExcelCable::KindRemoved));
        row.isLastInGroup = i == count - 1;
        record.cables.push_back(row);
    }
    if (record.isAdded)
        created.insert_or_assign(record.name, record);
    else if (record.isChanged)
        changed.insert_or_assign(record.name, record);
}
