#ifndef KVX_CAD_ENTITIES_RLEADERENTITY_H
#define KVX_CAD_ENTITIES_RLEADERENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RLeaderData.h"

/// A leader entity (type code 29): a polyline with an optional arrow head.
class RLeaderEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RLeaderData`).
    RLeaderEntity(RDocument* document, const RLeaderData& data, int id = InvalidId);

    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeLeader; }
    RLeaderData& getData() override { return m_data; }
    const RLeaderData& getData() const override { return m_data; }
    /// Nothing below two vertices; otherwise the arrow head (when set) as a list of one
    /// shape, then the polyline whole, the pattern offset left to the exporter.
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RLeaderData m_data;
};

#endif
