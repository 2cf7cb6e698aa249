#ifndef KVX_CAD_ENTITIES_RDIMALIGNEDENTITY_H
#define KVX_CAD_ENTITIES_RDIMALIGNEDENTITY_H

#include "cad/entities/RDimAlignedData.h"
#include "cad/entities/RDimensionEntity.h"

/// A aligned dimension entity (type code `TypeDimAligned`).
class RDimAlignedEntity
    : public RDimensionEntityOf<RDimAlignedEntity, RDimAlignedData, REntity::TypeDimAligned> {
public:
    using RDimensionEntityOf::RDimensionEntityOf;
};

#endif
