#ifndef KVX_CAD_ENTITIES_RDIMANGULARENTITY_H
#define KVX_CAD_ENTITIES_RDIMANGULARENTITY_H

#include "cad/entities/RDimAngularData.h"
#include "cad/entities/RDimensionEntity.h"

/// A angular dimension entity (type code `TypeDimAngular`).
class RDimAngularEntity
    : public RDimensionEntityOf<RDimAngularEntity, RDimAngularData, REntity::TypeDimAngular> {
public:
    using RDimensionEntityOf::RDimensionEntityOf;
};

#endif
