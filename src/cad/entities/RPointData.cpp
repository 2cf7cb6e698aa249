/*
 * Combines entity attributes with a single position that is both its shape and its only grip.
 */
#include "cad/entities/RPointData.h"

#include "cad/entities/EntityDataHelpers_p.h"

RPointData::RPointData(const RVector& position)
    : REntityData(nullptr)
    , RPoint(position)
{
}

RPointData::RPointData(RDocument* document, const RPointData& other) : RPointData(other)
{
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

RShapeList RPointData::getShapes(const RBoundingBox&, bool) const
{
    // A new point holding just the position, so changing it leaves this data untouched.
    return { std::make_shared<RPoint>(GetPosition()) };
}

std::vector<RVector> RPointData::getReferencePoints(int) const
{
    return { GetPosition() };
}

bool RPointData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    // A grip that does not match leaves the position alone and reports no change.
    if (!isSameGrip(referencePoint, GetPosition()))
        return false;
    SetPosition(targetPoint);
    return true;
}
