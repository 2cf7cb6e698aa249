/*
 * Joins a circle's geometry to the common entity attributes and lets its grips edit that geometry.
 */
#include "cad/entities/RCircleData.h"

#include "cad/entities/EntityDataHelpers_p.h"

RCircleData::RCircleData(const RVector& centre, double radius)
    : REntityData(nullptr)
    , RCircle(centre, radius)
{
}

RCircleData::RCircleData(RDocument* document, const RCircleData& other) : RCircleData(other)
{
    placeInDocument(*this, document, /*byLayerLinetype=*/false);
}

RShapeList RCircleData::getShapes(const RBoundingBox&, bool) const
{
    return { std::make_shared<RCircle>(GetCenter(), GetRadius()) };
}

std::vector<RVector> RCircleData::getReferencePoints(int) const
{
    std::vector<RVector> points { GetCenter() };
    for (const RVector& quadrant : quadrantPoints(GetCenter(), GetRadius()))
        points.push_back(quadrant);
    return points;
}

bool RCircleData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    const RVector centre = GetCenter();
    // The centre is tested first, so on a circle of radius 0, where the grips coincide, a drag
    // moves the circle.
    if (isSameGrip(referencePoint, centre)) {
        SetCenter(targetPoint);
        return true;
    }
    if (!isQuadrantGrip(referencePoint, centre, GetRadius()))
        return false;
    // Assigns the RCircle part alone and leaves the entity attributes as they are; with centre (0,
    // 0), a quadrant dragged to (6, 8) gives radius 10.
    static_cast<RCircle&>(*this) = RCircle(centre, centre.DistanceTo(targetPoint));
    return true;
}
