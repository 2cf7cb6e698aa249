#ifndef KVX_CAD_ENTITIES_RDIMRADIALENTITY_H
#define KVX_CAD_ENTITIES_RDIMRADIALENTITY_H

#include "cad/entities/RDimRadialData.h"
#include "cad/entities/RDimensionEntity.h"

/// A radial dimension entity (type code `TypeDimRadial`).
class RDimRadialEntity
    : public RDimensionEntityOf<RDimRadialEntity, RDimRadialData, REntity::TypeDimRadial> {
public:
    using RDimensionEntityOf::RDimensionEntityOf;
};

#endif
