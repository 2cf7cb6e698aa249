/*
 * A spline entity wraps spline data placed in its document, estimates its drawing cost from its
 * point counts and hands it to the exporter's spline export.
 */
#include "cad/entities/RSplineEntity.h"

#include "cad/import_export/RExporter.h"

#include <algorithm>
#include <limits>

RSplineEntity::RSplineEntity(RDocument* document, const RSplineData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RSplineEntity::clone() const
{
    return std::make_unique<RSplineEntity>(*this);
}

int RSplineEntity::getComplexity() const
{
    // Ten control points and four fit points give 64 * 10 = 640.
    return 64 * std::max(int(m_data.GetControlPoints().size()), m_data.FitPointCount());
}

void RSplineEntity::exportEntity(RExporter& exporter, bool, bool) const
{
    exporter.ExportSpline(m_data, std::numeric_limits<double>::quiet_NaN());
}
