#ifndef KVX_CAD_ENTITIES_RHATCHENTITY_H
#define KVX_CAD_ENTITIES_RHATCHENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RHatchData.h"

/// A hatch entity (type code 27): a filled area carried for the drawing file. It keeps the
/// entity's empty export: a hatch hands no geometry to an exporter.
class RHatchEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RHatchData`).
    RHatchEntity(RDocument* document, const RHatchData& data, int id = InvalidId);

    /// A copy whose edges are clones of this hatch's.
    std::unique_ptr<RObject> clone() const override;
    /// 0.
    int getComplexity() const override { return 0; }
    int getType() const override { return TypeHatch; }
    RHatchData& getData() override { return m_data; }
    const RHatchData& getData() const override { return m_data; }

private:
    RHatchData m_data;
};

#endif
