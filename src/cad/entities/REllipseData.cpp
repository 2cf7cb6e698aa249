/*
 * Joins the common entity attributes to an ellipse shape and offers its geometry for drawing and
 * grip editing. Grips are recognised by position alone: `moveReferencePoint` compares the given
 * point with freshly computed ones, so the order of its tests decides which grip wins where two
 * coincide.
 */
#include "cad/entities/REllipseData.h"

#include "cad/entities/EntityDataHelpers_p.h"

REllipseData::REllipseData(const RVector& centre, const RVector& majorPoint, double ratio,
    double startParam, double endParam, bool reversed)
    : REntityData(nullptr)
    , REllipse(centre, majorPoint, ratio, startParam, endParam, reversed)
{
}

REllipseData::REllipseData(RDocument* document, const REllipseData& other)
    : REllipseData(other)
{
    placeInDocument(*this, document, /*byLayerLinetype=*/false);
}

RShapeList REllipseData::getShapes(const RBoundingBox&, bool) const
{
    // The cast copies the ellipse part alone, so changes to the returned shape do not reach the
    // entity.
    return { std::make_shared<REllipse>(static_cast<const REllipse&>(*this)) };
}

std::vector<RVector> REllipseData::getReferencePoints(int) const
{
    const RVector centre = GetCenter();
    const RVector major = GetMajorPoint();
    const RVector minor = MinorPoint();
    std::vector<RVector> points { centre, centre.Plus(major), centre.Minus(major),
        centre.Plus(minor), centre.Minus(minor) };
    for (const RVector& focus : FocusPoints())
        points.push_back(focus);
    if (!IsFullEllipse()) {
        points.push_back(StartPoint());
        points.push_back(EndPoint());
    }
    return points;
}

bool REllipseData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    // Arc ends are tested before the axis ends, because they can coincide: an arc starting at
    // parameter 0 starts at the major point, and dragging it there must change the arc, not the
    // axis.
    const bool isArc = !IsFullEllipse();
    if (isArc && isSameGrip(referencePoint, StartPoint())) {
        MoveStartPoint(targetPoint, /*parameterOnly=*/true);
        return true;
    }
    if (isArc && isSameGrip(referencePoint, EndPoint())) {
        MoveEndPoint(targetPoint, /*parameterOnly=*/true);
        return true;
    }

    const RVector centre = GetCenter();
    const RVector major = GetMajorPoint();
    const RVector minor = MinorPoint();
    const RVector offset = targetPoint.Minus(centre);
    const bool atMajorEnd = isSameGrip(referencePoint, centre.Plus(major));
    if (atMajorEnd || isSameGrip(referencePoint, centre.Minus(major))) {
        // The minor radius stays: the ratio follows the new major radius.
        const double minorRadius = MinorRadius();
        // The major point is stored relative to the centre, so dragging the opposite end sets the
        // mirrored offset.
        SetMajorPoint(atMajorEnd ? offset : offset.Negate());
        SetRatio(minorRadius / MajorRadius());
        return true;
    }
    if (isSameGrip(referencePoint, centre.Plus(minor))) {
        SetMinorPoint(offset);
        return true;
    }
    if (isSameGrip(referencePoint, centre.Minus(minor))) {
        SetMinorPoint(offset.Negate());
        return true;
    }
    if (isSameGrip(referencePoint, centre)) {
        SetCenter(targetPoint);
        return true;
    }
    return false;
}
