/*
 * Keeps a document-bound copy of a construction line's data, clones itself by copy construction
 * and exports by handing that data to the exporter.
 */
#include "cad/entities/RXLineEntity.h"

#include "cad/import_export/RExporter.h"

RXLineEntity::RXLineEntity(RDocument* document, const RXLineData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RXLineEntity::clone() const
{
    return std::make_unique<RXLineEntity>(*this);
}

void RXLineEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    exporter.ExportXLine(m_data);
}
