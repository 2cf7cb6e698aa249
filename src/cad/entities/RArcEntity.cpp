/*
 * Makes an arc a document entity that owns its data: the constructor places a copy in the
 * document, and export passes that copy on.
 */
#include "cad/entities/RArcEntity.h"

#include "cad/import_export/RExporter.h"

#include <limits>

RArcEntity::RArcEntity(RDocument* document, const RArcData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RArcEntity::clone() const
{
    return std::make_unique<RArcEntity>(*this);
}

void RArcEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    exporter.ExportArc(m_data, std::numeric_limits<double>::quiet_NaN());
}
