/*
 * Cloning copies the image data, which looks up the source's file again.
 */
#include "cad/entities/RImageEntity.h"

RImageEntity::RImageEntity(RDocument* document, const RImageData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RImageEntity::clone() const
{
    return std::make_unique<RImageEntity>(*this);
}
