#ifndef KVX_CAD_ENTITIES_RBLOCKREFERENCEENTITY_H
#define KVX_CAD_ENTITIES_RBLOCKREFERENCEENTITY_H

#include "cad/document/RBlockReferenceData.h"
#include "cad/document/REntity.h"

/// A block reference: places the contents of a block into the drawing (type code 4).
class RBlockReferenceEntity : public REntity {
public:
    RBlockReferenceEntity(RDocument* document, const RBlockReferenceData& data, int id = InvalidId);

    /// A copy of the entity, caches included: the copy shares the cached entities until
    /// either is updated.
    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeBlockReference; }
    RBlockReferenceData& getData() override { return m_data; }
    const RBlockReferenceData& getData() const override { return m_data; }
    /// Hands every entity of the block, placed afresh, to `exporter` in draw order, as an
    /// entity of any block, selected when this reference is or `forceSelected` is set. Nothing
    /// without a document; nests at most `RBlockReferenceData::NestingLimit` exports deep on
    /// one thread, the reference at which the export is cut losing its block.
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;
    /// The data's `update`.
    void update();

private:
    // An export drops the caches and may cut the target block, both from a const operation.
    mutable RBlockReferenceData m_data;
};

#endif
