/*
 * Makes attribute data an entity of a document, holding its own copy of the data and cloning by
 * copy construction.
 */
#include "cad/entities/RAttributeEntity.h"

RAttributeEntity::RAttributeEntity(RDocument* document, const RAttributeData& data, int id)
    : RTextBasedEntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RAttributeEntity::clone() const
{
    return std::make_unique<RAttributeEntity>(*this);
}
