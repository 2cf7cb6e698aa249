/*
 * Lets an arc entity's data act as the arc itself by inheriting both attributes and geometry, and
 * handles its grips. `getReferencePoints` offers the grips, and `moveReferencePoint` recognises
 * the dragged one by its position, against points computed afresh from the current arc.
 */
#include "cad/entities/RArcData.h"

#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/shapes/RMath.h"

RArcData::RArcData(const RVector& centre, double radius, double startAngle, double endAngle,
    bool reversed)
    : REntityData(nullptr)
    , RArc(centre, radius, startAngle, endAngle, reversed)
{
}

RArcData::RArcData(RDocument* document, const RArcData& other) : RArcData(other)
{
    placeInDocument(*this, document, /*byLayerLinetype=*/false);
}

RShapeList RArcData::getShapes(const RBoundingBox&, bool) const
{
    return { std::make_shared<RArc>(static_cast<const RArc&>(*this)) };
}

std::vector<RVector> RArcData::getReferencePoints(int) const
{
    const RVector centre = GetCenter();
    std::vector<RVector> points { centre, StartPoint(), EndPoint() };
    for (const RVector& quadrant : quadrantPoints(centre, GetRadius())) {
        // An arc from 45 to 200 degrees, not reversed, offers the quadrants at 90 and 180 but not
        // those at 0 and 270.
        if (IsAngleBetween(centre.AngleTowards(quadrant), GetStartAngle(), GetEndAngle(),
                IsReversed()))
            points.push_back(quadrant);
    }
    return points;
}

bool RArcData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    const RVector centre = GetCenter();
    if (isSameGrip(referencePoint, centre)) {
        // Assigning through `RArc&` replaces the geometry alone; document, linetype and other
        // attributes stay.
        static_cast<RArc&>(*this) =
            RArc(targetPoint, GetRadius(), GetStartAngle(), GetEndAngle(), IsReversed());
        return true;
    }
    if (isSameGrip(referencePoint, StartPoint())) {
        MoveStartPoint(targetPoint);
        return true;
    }
    if (isSameGrip(referencePoint, EndPoint())) {
        MoveEndPoint(targetPoint);
        return true;
    }
    // Tested last, so an end point lying on a quadrant moves that end instead of changing the
    // radius.
    if (!isQuadrantGrip(referencePoint, centre, GetRadius()))
        return false;
    static_cast<RArc&>(*this) = RArc(centre, centre.DistanceTo(targetPoint), GetStartAngle(),
        GetEndAngle(), IsReversed());
    return true;
}
