#ifndef KVX_CAD_ENTITIES_RPOLYLINEENTITY_H
#define KVX_CAD_ENTITIES_RPOLYLINEENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RPolylineData.h"

/// A polyline entity: a chain of line and arc segments, open or closed (type code 10).
class RPolylineEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RPolylineData`).
    RPolylineEntity(RDocument* document, const RPolylineData& data, int id = InvalidId);
    /// `data` taken over, without a copy of its vertices.
    RPolylineEntity(RDocument* document, RPolylineData&& data, int id = InvalidId);

    /// A copy of every field, the data's linetype included.
    std::unique_ptr<RObject> clone() const override;
    /// The segment count of the polyline.
    int getComplexity() const override { return m_data.SegmentCount(); }
    int getType() const override { return TypePolyline; }
    RPolylineData& getData() override { return m_data; }
    const RPolylineData& getData() const override { return m_data; }
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RPolylineData m_data;
};

#endif
