#ifndef KVX_CAD_ENTITIES_RBLOCKREFERENCEENTITY_H
#define KVX_CAD_ENTITIES_RBLOCKREFERENCEENTITY_H

#include "cad/document/RBlockReferenceData.h"
#include "cad/document/REntity.h"

/// A block reference: places the contents of a block into the drawing (type code 4).
class RBlockReferenceEntity : public REntity {
public:
    RBlockReferenceEntity(RDocument* document, const RBlockReferenceData& data, int id = InvalidId);

    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeBlockReference; }
    RBlockReferenceData& getData() override { return m_data; }
    const RBlockReferenceData& getData() const override { return m_data; }
    /// The data's `update`.
    void update();

private:
    RBlockReferenceData m_data;
};

#endif
