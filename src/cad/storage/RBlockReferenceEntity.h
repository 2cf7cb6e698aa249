#ifndef KVX_CAD_STORAGE_RBLOCKREFERENCEENTITY_H
#define KVX_CAD_STORAGE_RBLOCKREFERENCEENTITY_H

#include "cad/storage/RBlockReferenceData.h"
#include "cad/storage/REntity.h"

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
