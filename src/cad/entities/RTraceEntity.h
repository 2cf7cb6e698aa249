#ifndef KVX_CAD_ENTITIES_RTRACEENTITY_H
#define KVX_CAD_ENTITIES_RTRACEENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RTraceData.h"

/// A trace entity: a four-corner solid under its own type code (18).
class RTraceEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RTraceData`).
    RTraceEntity(RDocument* document, const RTraceData& data, int id = InvalidId);

    /// A copy of every field, the data's linetype included.
    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeTrace; }
    RTraceData& getData() override { return m_data; }
    const RTraceData& getData() const override { return m_data; }
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RTraceData m_data;
};

#endif
