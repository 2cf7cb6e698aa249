#ifndef KVX_CAD_ENTITIES_RDIMENSIONENTITY_H
#define KVX_CAD_ENTITIES_RDIMENSIONENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RDimensionData.h"

#include <memory>

/// A dimension entity (type code 19 for the kind left open); each kind's entity owns one data
/// object of its kind (`RDimensionEntityOf`).
class RDimensionEntity : public REntity {
public:
    int getType() const override { return TypeDimension; }
    RDimensionData& getData() override = 0;
    const RDimensionData& getData() const override = 0;
    /// Hands the shapes, rebuilt afresh, to the exporter one by one; the label goes with them
    /// only for the kinds whose shapes hold its glyphs.
    void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const override;
    virtual bool isValid() const { return getData().isValid(); }

protected:
    explicit RDimensionEntity(RDocument* document, int id = InvalidId);
};

/// The entity of one dimension kind: `Data` held by value, answering `TypeCode`. `Self` is
/// the entity class itself, which `clone` copies.
template <typename Self, typename Data, int TypeCode>
class RDimensionEntityOf : public RDimensionEntity {
public:
    /// Holds a copy of `data` placed in `document`, which gives it its by-layer linetype.
    RDimensionEntityOf(RDocument* document, const Data& data, int id = InvalidId)
        : RDimensionEntity(document, id)
        , m_data(document, data)
    {
    }

    /// A copy of every field, the kind's own and the cached ones included.
    std::unique_ptr<RObject> clone() const override
    {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
    int getType() const override { return TypeCode; }
    Data& getData() override { return m_data; }
    const Data& getData() const override { return m_data; }

private:
    Data m_data;
};

#endif
