#ifndef KVX_CAD_ENTITIES_RDIMORDINATEENTITY_H
#define KVX_CAD_ENTITIES_RDIMORDINATEENTITY_H

#include "cad/entities/RDimOrdinateData.h"
#include "cad/entities/RDimensionEntity.h"

/// A ordinate dimension entity (type code `TypeDimOrdinate`).
class RDimOrdinateEntity
    : public RDimensionEntityOf<RDimOrdinateEntity, RDimOrdinateData, REntity::TypeDimOrdinate> {
public:
    using RDimensionEntityOf::RDimensionEntityOf;
};

#endif
