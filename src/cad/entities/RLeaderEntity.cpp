/*
 * Exports the arrow head as a separate shape ahead of the leader's polyline.
 */
#include "cad/entities/RLeaderEntity.h"

#include "cad/import_export/RExporter.h"

#include <limits>

RLeaderEntity::RLeaderEntity(RDocument* document, const RLeaderData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RLeaderEntity::clone() const
{
    return std::make_unique<RLeaderEntity>(*this);
}

void RLeaderEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    // One vertex makes no segment, so the arrow head would have no direction to follow.
    if (m_data.VertexCount() < 2)
        return;
    if (m_data.hasArrowHead())
        exporter.ExportShapes({ std::make_shared<RTriangle>(m_data.getArrowHead()) });
    exporter.ExportPolyline(m_data, true, std::numeric_limits<double>::quiet_NaN());
}
