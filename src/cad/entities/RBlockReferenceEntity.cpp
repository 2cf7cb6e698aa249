#include "cad/entities/RBlockReferenceEntity.h"

RBlockReferenceEntity::RBlockReferenceEntity(
    RDocument* document, const RBlockReferenceData& data, int id)
    : REntity(document, id)
    , m_data(document, data)
{
}

std::unique_ptr<RObject> RBlockReferenceEntity::clone() const
{
    return std::make_unique<RBlockReferenceEntity>(*this);
}

void RBlockReferenceEntity::update()
{
    m_data.update();
}
