#ifndef KVX_CAD_ENTITIES_RCIRCLEENTITY_H
#define KVX_CAD_ENTITIES_RCIRCLEENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RCircleData.h"

/// A circle entity: a full circle (type code 12).
class RCircleEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RCircleData`).
    RCircleEntity(RDocument* document, const RCircleData& data, int id = InvalidId);

    /// A copy of every field, the data's linetype included.
    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeCircle; }
    RCircleData& getData() override { return m_data; }
    const RCircleData& getData() const override { return m_data; }
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RCircleData m_data;
};

#endif
