#include "cad/document/RBlockReferenceData.h"

#include "cad/document/RDocument.h"

RBlockReferenceData::RBlockReferenceData(
    int targetBlockId, const RVector& position, const RVector& scaleFactors, double rotation)
    : REntityData(nullptr)
    , m_targetBlockId(targetBlockId)
    , m_position(position)
    , m_scaleFactors(scaleFactors)
    , m_rotation(rotation)
{
}

RBlockReferenceData::RBlockReferenceData(RDocument* document, const RBlockReferenceData& other)
    : RBlockReferenceData(other)
{
    setDocument(document);
}

std::vector<RVector> RBlockReferenceData::getReferencePoints(int) const
{
    return { m_position };
}

bool RBlockReferenceData::moveReferencePoint(
    const RVector& referencePoint, const RVector& targetPoint)
{
    const bool moved = referencePoint.DistanceTo(m_position) < 1e-9;
    if (moved)
        m_position = targetPoint;
    update();
    return moved;
}

std::string RBlockReferenceData::getTargetBlockName() const
{
    return getDocument() == nullptr ? std::string() : getDocument()->GetBlockName(m_targetBlockId);
}
