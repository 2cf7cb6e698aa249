/*
 * A solid entity wraps solid data placed in its document and leaves the drawing order of the
 * corners to that data's exportOutline.
 */
#include "cad/entities/RSolidEntity.h"

RSolidEntity::RSolidEntity(RDocument* document, const RSolidData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RSolidEntity::clone() const
{
    return std::make_unique<RSolidEntity>(*this);
}

void RSolidEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    m_data.exportOutline(exporter);
}
