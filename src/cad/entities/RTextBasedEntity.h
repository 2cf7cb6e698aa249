#ifndef KVX_CAD_ENTITIES_RTEXTBASEDENTITY_H
#define KVX_CAD_ENTITIES_RTEXTBASEDENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RTextBasedData.h"

/// The base of the text-like entities (type code 16); its data is a `RTextBasedData`.
class RTextBasedEntity : public REntity {
public:
    int getType() const override { return TypeTextBased; }
    RTextBasedData& getData() override = 0;
    const RTextBasedData& getData() const override = 0;
    /// The entity's data as text data.
    RTextBasedData& getTextData() { return getData(); }
    const RTextBasedData& getTextData() const { return getData(); }

protected:
    explicit RTextBasedEntity(RDocument* document, int id = InvalidId);
};

#endif
