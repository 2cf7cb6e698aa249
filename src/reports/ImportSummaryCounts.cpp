#include "reports/ImportSummaryCounts.h"

#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectCablesPipes.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"

#include <cmath>

namespace {

/// The line of rows read and loaded, with %1 and %2.
constexpr int headerTextId = 40147;

} // namespace

ImportSummaryCounts ImportSummaryCounts::Count(const CJBSProject& project)
{
    ImportSummaryCounts counts;
    counts.rowsRead = project.GetImportRowsRead();
    counts.rowsLoaded = project.GetImportRowsLoaded();

    const CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        const CJBSTransit* transit = transits.GetAt(i);
        if (!transit || !transit->IsImported())
            continue;
        const CJBSImportTransitConfig& config = transit->GetImportConfig();
        counts.transitsAdded += config.IsCreatedByImport() ? 1 : 0;
        counts.transitsChanged += config.IsChangedByImport() ? 1 : 0;
    }

    // Each cable once, whichever transits it runs through (the transits' own counters count
    // it once per transit), as the cable protocol lists it.
    const CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    for (auto entry = cables.Begin(); entry != cables.End(); ++entry) {
        // Each cable counts itself: two cables sharing a journal id are two cables.
        const CJBSProjectCablePipe* cable = entry->second;
        if (!cable || !(cable->GetImportFlags() & CJBSProjectCablePipe::ImportTouched))
            continue;
        const bool added = cable->IsNew();
        const bool changed = cable->IsChangedOrMoved();
        if (std::abs(cable->GetDiameter()) < 0.000001 && (added || changed))
            ++counts.cablesIncomplete;
        else if (added)
            ++counts.cablesAdded;
        else if (changed)
            ++counts.cablesChanged;
    }
    counts.cablesDeleted = static_cast<int>(project.GetRemovedCables().size());
    counts.transitsDeleted = static_cast<int>(project.GetRemovedTransits().size());

    const CJBSMarks& marks = project.GetMarks(/*cables=*/true);
    for (int i = 0; i < marks.GetCount(); ++i) {
        const CJBSMark* mark = marks.GetAt(i);
        if (!mark)
            continue;
        // The import marks a mark it added to the project as locked.
        counts.marksAdded += mark->IsLocked() ? 1 : 0;
        counts.marksChanged += mark->IsDiameterChanged() ? 1 : 0;
    }
    for (const ImportMarkRecord& record : project.GetImportMarkRecords())
        ++(record.added ? counts.marksAdded : counts.marksChanged);
    return counts;
}

QString ImportSummaryCounts::Header() const
{
    return StringTable::text(headerTextId).arg(rowsRead).arg(rowsLoaded);
}
