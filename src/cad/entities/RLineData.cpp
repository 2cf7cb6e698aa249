/*
 * Combines entity attributes with a line segment whose two ends serve as its grips.
 */
#include "cad/entities/RLineData.h"

#include "cad/entities/EntityDataHelpers_p.h"

RLineData::RLineData(const RVector& start, const RVector& end)
    : REntityData(nullptr)
    , RLine(start, end)
{
}

RLineData::RLineData(RDocument* document, const RLineData& other) : RLineData(other)
{
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

RShapeList RLineData::getShapes(const RBoundingBox&, bool) const
{
    return { std::make_shared<RLine>(StartPoint(), EndPoint()) };
}

std::vector<RVector> RLineData::getReferencePoints(int) const
{
    return { StartPoint(), EndPoint() };
}

bool RLineData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    bool moved = false;
    // Both ends are tested, with no early return: on a line from (0, 0) to (0, 0), dragging the
    // grip to (5, 0) takes both ends there.
    if (isSameGrip(referencePoint, StartPoint())) {
        SetStartPoint(targetPoint);
        moved = true;
    }
    if (isSameGrip(referencePoint, EndPoint())) {
        SetEndPoint(targetPoint);
        moved = true;
    }
    return moved;
}
