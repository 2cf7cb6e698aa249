/*
 * A point entity wraps point data already placed in its document and hands that data to the
 * exporter's point export.
 */
#include "cad/entities/RPointEntity.h"

#include "cad/import_export/RExporter.h"

RPointEntity::RPointEntity(RDocument* document, const RPointData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RPointEntity::clone() const
{
    // The copy constructor keeps the linetype as it is, whereas the data-taking constructor would
    // reset it to by-layer.
    return std::make_unique<RPointEntity>(*this);
}

void RPointEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    exporter.ExportPoint(m_data);
}
