/*
 * Makes circle data an entity of a document and exports it as a circle, whatever the preview and
 * selection flags say.
 */
#include "cad/entities/RCircleEntity.h"

#include "cad/import_export/RExporter.h"

#include <limits>

RCircleEntity::RCircleEntity(RDocument* document, const RCircleData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RCircleEntity::clone() const
{
    return std::make_unique<RCircleEntity>(*this);
}

void RCircleEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    exporter.ExportCircle(m_data);
}
