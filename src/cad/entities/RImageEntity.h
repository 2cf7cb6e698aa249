#ifndef KVX_CAD_ENTITIES_RIMAGEENTITY_H
#define KVX_CAD_ENTITIES_RIMAGEENTITY_H

#include "cad/document/REntity.h"
#include "cad/entities/RImageData.h"

/// An image entity (type code 28): a raster image file placed in the drawing, carried for the
/// drawing file. It keeps the entity's empty export: an image hands no geometry to an
/// exporter.
class RImageEntity : public REntity {
public:
    /// Holds a copy of `data` placed in `document` (see `RImageData`).
    RImageEntity(RDocument* document, const RImageData& data, int id = InvalidId);

    std::unique_ptr<RObject> clone() const override;
    int getType() const override { return TypeImage; }
    RImageData& getData() override { return m_data; }
    const RImageData& getData() const override { return m_data; }

private:
    RImageData m_data;
};

#endif
