#ifndef KVX_CAD_ENTITIES_RTEXTENTITY_H
#define KVX_CAD_ENTITIES_RTEXTENTITY_H

#include "cad/entities/RTextBasedEntity.h"
#include "cad/entities/RTextData.h"

/// A text of a drawing (type code 17).
class RTextEntity : public RTextBasedEntity {
public:
    /// Holds a copy of `data` placed in `document`.
    RTextEntity(RDocument* document, const RTextData& data, int id = InvalidId);

    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeText; }
    RTextData& getData() override { return m_data; }
    const RTextData& getData() const override { return m_data; }

private:
    RTextData m_data;
};

#endif
