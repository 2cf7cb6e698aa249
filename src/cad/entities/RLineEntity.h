#ifndef KVX_CAD_ENTITIES_RLINEENTITY_H
#define KVX_CAD_ENTITIES_RLINEENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RLineData.h"

/// A line entity: a line segment (type code 7).
class RLineEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RLineData`).
    RLineEntity(RDocument* document, const RLineData& data, int id = InvalidId);

    /// A copy of every field, the data's linetype included.
    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeLine; }
    RLineData& getData() override { return m_data; }
    const RLineData& getData() const override { return m_data; }
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RLineData m_data;
};

#endif
