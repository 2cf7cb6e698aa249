#ifndef KVX_CAD_ENTITIES_RSOLIDENTITY_H
#define KVX_CAD_ENTITIES_RSOLIDENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RSolidData.h"

/// A solid entity: a filled triangle or quadrilateral (type code 14).
class RSolidEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RSolidData`).
    RSolidEntity(RDocument* document, const RSolidData& data, int id = InvalidId);

    /// A copy of every field, the data's linetype included.
    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeSolid; }
    RSolidData& getData() override { return m_data; }
    const RSolidData& getData() const override { return m_data; }
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RSolidData m_data;
};

#endif
