/*
 * Wraps the ellipse data as a document entity that can be copied, exported and reversed.
 */
#include "cad/entities/REllipseEntity.h"

#include "cad/import_export/RExporter.h"

#include <limits>

REllipseEntity::REllipseEntity(RDocument* document, const REllipseData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> REllipseEntity::clone() const
{
    return std::make_unique<REllipseEntity>(*this);
}

void REllipseEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    // NaN means that no pattern offset is given, which leaves the exporter to work it out.
    exporter.ExportEllipse(m_data, std::numeric_limits<double>::quiet_NaN());
}

bool REllipseEntity::reverse()
{
    m_data.Reverse();
    return true;
}
