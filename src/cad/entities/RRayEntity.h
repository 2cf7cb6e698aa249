#ifndef KVX_CAD_ENTITIES_RRAYENTITY_H
#define KVX_CAD_ENTITIES_RRAYENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RRayData.h"

/// A ray entity (type code 9).
class RRayEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RRayData`).
    RRayEntity(RDocument* document, const RRayData& data, int id = InvalidId);

    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeRay; }
    RRayData& getData() override { return m_data; }
    const RRayData& getData() const override { return m_data; }
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RRayData m_data;
};

#endif
