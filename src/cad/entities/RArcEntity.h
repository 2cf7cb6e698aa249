#ifndef KVX_CAD_ENTITIES_RARCENTITY_H
#define KVX_CAD_ENTITIES_RARCENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RArcData.h"

/// A arc entity: a circular arc (type code 11).
class RArcEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RArcData`).
    RArcEntity(RDocument* document, const RArcData& data, int id = InvalidId);

    /// A copy of every field, the data's linetype included.
    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeArc; }
    RArcData& getData() override { return m_data; }
    const RArcData& getData() const override { return m_data; }
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;

private:
    RArcData m_data;
};

#endif
