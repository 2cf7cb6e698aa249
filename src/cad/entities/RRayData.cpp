/*
 * Joins the common entity attributes to a ray, offering its base point and second point as grips
 * and leaving grip edits to the helper for line-like shapes.
 */
#include "cad/entities/RRayData.h"

#include "cad/entities/EntityDataHelpers_p.h"

RRayData::RRayData(const RVector& basePoint, const RVector& direction)
    : REntityData(nullptr)
    , RRay(basePoint, direction)
{
}

RRayData::RRayData(RDocument* document, const RRayData& other) : RRayData(other)
{
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

RShapeList RRayData::getShapes(const RBoundingBox&, bool) const
{
    // Built from the two defining vectors, so the new shape carries no entity attributes.
    return { std::make_shared<RRay>(GetBasePoint(), GetDirection()) };
}

std::vector<RVector> RRayData::getReferencePoints(int) const
{
    return { GetBasePoint(), SecondPoint() };
}

bool RRayData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    return moveLineGrips(*this, referencePoint, targetPoint);
}
