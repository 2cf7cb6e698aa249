#ifndef KVX_CAD_ENTITIES_RSPLINEENTITY_H
#define KVX_CAD_ENTITIES_RSPLINEENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RSplineData.h"

/// A spline entity (type code 30).
class RSplineEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RSplineData`).
    RSplineEntity(RDocument* document, const RSplineData& data, int id = InvalidId);

    /// A copy of every field, the spline's whole defining data included.
    std::unique_ptr<RObject> clone() const override;
    /// 64 times the larger of the control-point and the fit-point count.
    int getComplexity() const override;
    int getType() const override { return TypeSpline; }
    RSplineData& getData() override { return m_data; }
    const RSplineData& getData() const override { return m_data; }
    /// The spline goes to the exporter's spline export, which works the pattern offset out.
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RSplineData m_data;
};

#endif
