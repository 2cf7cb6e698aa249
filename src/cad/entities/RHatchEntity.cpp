/*
 * Construction and cloning both copy the hatch data, so the new entity gets cloned edges.
 */
#include "cad/entities/RHatchEntity.h"

RHatchEntity::RHatchEntity(RDocument* document, const RHatchData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RHatchEntity::clone() const
{
    return std::make_unique<RHatchEntity>(*this);
}
