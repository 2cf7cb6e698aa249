/*
 * Runs one catalogue query in the constructor and keeps its rows in memory, so that IsOffered and
 * MostItems answer by scanning that list. Later changes to the catalogue are not seen by an
 * existing object.
 */
#include "catalogue/OfferedFrames.h"

#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/CatalogueRow.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"

#include <algorithm>

OfferedFrames::OfferedFrames(CDRNStorage* storage, const CJBSProductsFilter& filter, bool plasticOnlyClasses)
{
    CDRNCustomCfgs query(storage);
    query.AllowPlasticOnlyClasses(plasticOnlyClasses);
    CMFCDaoRecordset rows(storage);
    // The list stays empty here, so IsOffered then gives false and MostItems 0 for every class.
    if (!query.OpenFrameCableLimits(filter, rows))
        return;
    const QString limit = QStringLiteral("MaxCablesNo");
    for (; !rows.IsEOF(); rows.MoveNext()) {
        Frame frame{CatalogueRow::Id(rows, QStringLiteral("ClassId")), CatalogueRow::Id(rows, QStringLiteral("FrameId")),
                    std::nullopt};
        // A null limit means any number, so it must stay without a value; a 0 in its place would
        // refuse every transit that routes something.
        if (!rows.IsFieldNull(limit))
            frame.mostCables = CatalogueRow::Long(rows, limit);
        m_frames.push_back(frame);
    }
}

bool OfferedFrames::IsOffered(const CDatabaseId& classId, const CDatabaseId& frameId, long count) const
{
    return std::any_of(m_frames.begin(), m_frames.end(), [&](const Frame& frame) {
        // The class queries' cable-count condition: "MaxCablesNo is null or count <= MaxCablesNo".
        return frame.classId == classId && (!frameId.IsValid() || frame.frameId == frameId)
               && (!frame.mostCables || count <= *frame.mostCables);
    });
}

std::optional<long> OfferedFrames::MostItems(const CDatabaseId& classId) const
{
    long most = 0;
    for (const Frame& frame : m_frames) {
        if (frame.classId != classId)
            continue;
        // One unlimited frame decides for the class: limits 4 and 10 give 10, while 4 and null
        // give no value.
        if (!frame.mostCables)
            return std::nullopt;
        most = std::max(most, *frame.mostCables);
    }
    return most;
}
