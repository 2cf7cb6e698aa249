/*
 * Wraps line data as an entity and exports it as one line.
 */
#include "cad/entities/RLineEntity.h"

#include "cad/import_export/RExporter.h"

#include <limits>

RLineEntity::RLineEntity(RDocument* document, const RLineData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RLineEntity::clone() const
{
    return std::make_unique<RLineEntity>(*this);
}

void RLineEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    // NaN stands for no pattern offset given here, rather than an offset of 0.
    exporter.ExportLine(m_data, std::numeric_limits<double>::quiet_NaN());
}
