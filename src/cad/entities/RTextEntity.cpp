/*
 * Keeps its own copy of the text data, bound to the document, and clones itself by copy
 * construction.
 */
#include "cad/entities/RTextEntity.h"

RTextEntity::RTextEntity(RDocument* document, const RTextData& data, int id)
    : RTextBasedEntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RTextEntity::clone() const
{
    return std::make_unique<RTextEntity>(*this);
}
