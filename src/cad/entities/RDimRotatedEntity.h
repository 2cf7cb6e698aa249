#ifndef KVX_CAD_ENTITIES_RDIMROTATEDENTITY_H
#define KVX_CAD_ENTITIES_RDIMROTATEDENTITY_H

#include "cad/entities/RDimRotatedData.h"
#include "cad/entities/RDimensionEntity.h"

/// A rotated dimension entity (type code `TypeDimRotated`).
class RDimRotatedEntity
    : public RDimensionEntityOf<RDimRotatedEntity, RDimRotatedData, REntity::TypeDimRotated> {
public:
    using RDimensionEntityOf::RDimensionEntityOf;
};

#endif
