#ifndef KVX_CAD_ENTITIES_RPOINTENTITY_H
#define KVX_CAD_ENTITIES_RPOINTENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RPointData.h"

/// A point entity (type code 6).
class RPointEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RPointData`).
    RPointEntity(RDocument* document, const RPointData& data, int id = InvalidId);

    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypePoint; }
    RPointData& getData() override { return m_data; }
    const RPointData& getData() const override { return m_data; }
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RPointData m_data;
};

#endif
