/*
 * Keeps a document-bound copy of the trace data, clones itself by copy construction and exports
 * the outline, whatever the two flags say.
 */
#include "cad/entities/RTraceEntity.h"

RTraceEntity::RTraceEntity(RDocument* document, const RTraceData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RTraceEntity::clone() const
{
    return std::make_unique<RTraceEntity>(*this);
}

void RTraceEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    m_data.exportOutline(exporter);
}
