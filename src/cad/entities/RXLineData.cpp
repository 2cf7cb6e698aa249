/*
 * Stores an infinite line with its entity attributes and lets it be edited by two grips: the base
 * point and the point one direction vector further on.
 */
#include "cad/entities/RXLineData.h"

#include "cad/entities/EntityDataHelpers_p.h"

RXLineData::RXLineData(const RVector& basePoint, const RVector& direction)
    : REntityData(nullptr)
    , RXLine(basePoint, direction)
{
}

RXLineData::RXLineData(RDocument* document, const RXLineData& other) : RXLineData(other)
{
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

RShapeList RXLineData::getShapes(const RBoundingBox&, bool) const
{
    // Built from the two geometry values, so changing the returned shape leaves this data alone.
    return { std::make_shared<RXLine>(GetBasePoint(), GetDirection()) };
}

std::vector<RVector> RXLineData::getReferencePoints(int) const
{
    return { GetBasePoint(), SecondPoint() };
}

bool RXLineData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    return moveLineGrips(*this, referencePoint, targetPoint);
}
