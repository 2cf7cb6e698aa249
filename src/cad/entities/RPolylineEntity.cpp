/*
 * A polyline entity owns polyline data placed in its document, either copied or moved in, and
 * exports it together with its linetype pattern flag.
 */
#include "cad/entities/RPolylineEntity.h"

#include "cad/import_export/RExporter.h"

#include <limits>

RPolylineEntity::RPolylineEntity(RDocument* document, const RPolylineData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

RPolylineEntity::RPolylineEntity(RDocument* document, RPolylineData&& data, int id)
    : REntity(document, id)
    , m_data(document, std::move(data))
{
}

std::unique_ptr<RObject> RPolylineEntity::clone() const
{
    // Copying the entity itself avoids the placing step, so a linetype other than by-layer
    // survives.
    return std::make_unique<RPolylineEntity>(*this);
}

void RPolylineEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    exporter.ExportPolyline(
        m_data, m_data.getPolylineGen(), std::numeric_limits<double>::quiet_NaN());
}
