/*
 * A ray entity wraps ray data placed in its document and hands it to the exporter's ray export.
 */
#include "cad/entities/RRayEntity.h"

#include "cad/import_export/RExporter.h"

RRayEntity::RRayEntity(RDocument* document, const RRayData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RRayEntity::clone() const
{
    // Copies the linetype unchanged instead of resetting it to by-layer.
    return std::make_unique<RRayEntity>(*this);
}

void RRayEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    exporter.ExportRay(m_data);
}
