#ifndef KVX_CAD_ENTITIES_RATTRIBUTEENTITY_H
#define KVX_CAD_ENTITIES_RATTRIBUTEENTITY_H

#include "cad/entities/RAttributeData.h"
#include "cad/entities/RTextBasedEntity.h"

/// A block attribute (type code 2): a tagged text of a block reference. It is no text
/// entity, and like every text-based entity it hands nothing to an exporter.
class RAttributeEntity : public RTextBasedEntity {
public:
    /// Holds a copy of `data` placed in `document`.
    RAttributeEntity(RDocument* document, const RAttributeData& data, int id = InvalidId);

    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeAttribute; }
    RAttributeData& getData() override { return m_data; }
    const RAttributeData& getData() const override { return m_data; }

private:
    RAttributeData m_data;
};

#endif
