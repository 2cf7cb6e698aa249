#ifndef KVX_CAD_ENTITIES_RDIMDIAMETRICENTITY_H
#define KVX_CAD_ENTITIES_RDIMDIAMETRICENTITY_H

#include "cad/entities/RDimDiametricData.h"
#include "cad/entities/RDimensionEntity.h"

/// A diametric dimension entity (type code `TypeDimDiametric`).
class RDimDiametricEntity
    : public RDimensionEntityOf<RDimDiametricEntity, RDimDiametricData, REntity::TypeDimDiametric> {
public:
    using RDimensionEntityOf::RDimensionEntityOf;
};

#endif
