/*
 * Joins the common entity attributes to a spline, whose grips are its fit points or, without any,
 * its control points. Grip edits work on copies of both point lists and write back just the lists
 * that changed.
 */
#include "cad/entities/RSplineData.h"

#include "cad/entities/EntityDataHelpers_p.h"

RSplineData::RSplineData(const RSpline& spline)
    : REntityData(nullptr)
    , RSpline(spline)
{
}

RSplineData::RSplineData(RDocument* document, const RSplineData& other)
    : REntityData(other)
{
    // The spline base starts out default-constructed here, so its geometry has to be assigned
    // explicitly.
    AssignFrom(other);
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

RShapeList RSplineData::getShapes(const RBoundingBox&, bool) const
{
    return { std::make_shared<RSpline>(static_cast<const RSpline&>(*this)) };
}

std::vector<RVector> RSplineData::getReferencePoints(int) const
{
    return HasFitPoints() ? GetFitPoints() : GetControlPoints();
}

bool RSplineData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    std::vector<RVector> controlPoints = GetControlPoints();
    std::vector<RVector> fitPoints = GetFitPoints();
    // Both lists are copied and matched before a setter runs, so setting one cannot affect the
    // search in the other.
    const bool controlMoved = moveMatchingPoints(controlPoints, referencePoint, targetPoint);
    const bool fitMoved = moveMatchingPoints(fitPoints, referencePoint, targetPoint);
    // Each setter drops the cached evaluation, so neither runs when nothing matched.
    if (controlMoved)
        SetControlPoints(controlPoints);
    if (fitMoved)
        SetFitPoints(fitPoints);
    return controlMoved || fitMoved;
}
