/*
 * Compares the ids a project carries in memory with the ids the database lists under that project.
 * Three queries collect the project, transit and cable ids first, then the two loops look up each
 * object's id in those sets.
 */
#include "persistence/ProjectRowsHeld.h"

#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "persistence/RowIds.h"

#include <cstdint>
#include <optional>

bool ProjectRowsHeld(CDRNStorage* storage, const CJBSProject& project)
{
    if (!storage || !project.HasId())
        return true;
    const std::int32_t projectId = project.GetId().GetValue();
    // Each select filters by ProjectId, so a transit or cable id that now belongs to another
    // project is as absent as a deleted one.
    const std::optional<QSet<std::int32_t>> projects
        = RowIds(storage, QStringLiteral("select ProjectId as id from Project where ProjectId = %1").arg(projectId));
    const std::optional<QSet<std::int32_t>> transits
        = RowIds(storage, QStringLiteral("select TransitId as id from Transit where ProjectId = %1").arg(projectId));
    const std::optional<QSet<std::int32_t>> cables
        = RowIds(storage, QStringLiteral("select CableId as id from ProjectCables where ProjectId = %1").arg(projectId));
    // This must come before the sets are dereferenced below: one failed query is enough to give up
    // the comparison.
    if (!projects || !transits || !cables)
        return true;
    if (projects->isEmpty())
        return false;
    const CJBSTransits& ownTransits = project.GetTransits();
    for (int i = 0; i < ownTransits.GetCount(); ++i) {
        const CJBSTransit* transit = ownTransits.GetAt(i);
        // A transit without an id has no row yet, so its absence from the set proves nothing.
        if (transit && transit->HasId() && !transits->contains(transit->GetId().GetValue()))
            return false;
    }
    for (auto it = project.GetCablesPipes().Begin(); it != project.GetCablesPipes().End(); ++it) {
        if (it->second && it->second->HasId() && !cables->contains(it->second->GetId().GetValue()))
            return false;
    }
    return true;
}
