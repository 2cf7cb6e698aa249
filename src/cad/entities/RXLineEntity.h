#ifndef KVX_CAD_ENTITIES_RXLINEENTITY_H
#define KVX_CAD_ENTITIES_RXLINEENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RXLineData.h"

/// A construction line entity (type code 8).
class RXLineEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RXLineData`).
    RXLineEntity(RDocument* document, const RXLineData& data, int id = InvalidId);

    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeXLine; }
    RXLineData& getData() override { return m_data; }
    const RXLineData& getData() const override { return m_data; }
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RXLineData m_data;
};

#endif
