/*
 * Joins the common entity attributes to polyline geometry and answers shape, grip and intersection
 * queries from it. Queries that need single lines or arcs split the polyline into segments first,
 * while a plain shape query returns the polyline whole. Intersections are found by filtering both
 * segment lists against the query box and then testing them pair by pair. Grip edits go straight
 * to the inherited vertices.
 */
#include "cad/entities/RPolylineData.h"

#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/shapes/RDirected.h"
#include "cad/shapes/ShapeCasts.h"

#include <algorithm>

namespace {

/// The shapes of `shapes` whose bounds overlap `box`; all of them when the box is invalid.
RShapeList shapesMeeting(const RShapeList& shapes, const RBoundingBox& box)
{
    if (!box.IsValid())
        return shapes;
    RShapeList meeting;
    // Only bounds are compared, so a shape that passes may still miss the box, and points found on
    // it later may lie outside the box.
    std::copy_if(shapes.begin(), shapes.end(), std::back_inserter(meeting),
        [&](const std::shared_ptr<RShape>& shape) { return shape->ComputeBounds().Overlaps(box); });
    return meeting;
}

/// Whether `point` lies at the start or end of `a` or `b`; false when either has no ends.
bool isAtSegmentEnd(const RVector& point, const std::shared_ptr<RShape>& a,
    const std::shared_ptr<RShape>& b)
{
    const auto first = CastShapeToDirected(a);
    const auto second = CastShapeToDirected(b);
    if (!first || !second)
        return true;
    return isSameGrip(point, first->StartPoint()) || isSameGrip(point, first->EndPoint())
        || isSameGrip(point, second->StartPoint()) || isSameGrip(point, second->EndPoint());
}

} // namespace

RPolylineData::RPolylineData(const RPolyline& polyline)
    : REntityData(nullptr)
    , RPolyline(polyline)
{
}

RPolylineData::RPolylineData(RPolyline&& polyline)
    : REntityData(nullptr)
    , RPolyline(std::move(polyline))
{
}

RPolylineData::RPolylineData(RDocument* document, const RPolylineData& other)
    : RPolylineData(other)
{
    // Placing comes after the delegated copy, because that copy brings along the other data's
    // attributes, which this call has to override.
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

RPolylineData::RPolylineData(RDocument* document, RPolylineData&& other)
    : RPolylineData(std::move(other))
{
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

// The query box is not applied here; getIntersectionPoints therefore filters the shapes it
// receives by itself.
RShapeList RPolylineData::getShapes(const RBoundingBox&, bool splitComplex) const
{
    if (splitComplex)
        return SplitIntoSegments(-1);
    // The cast picks out the geometry alone, so the new shape carries no entity attributes.
    return { std::make_shared<RPolyline>(static_cast<const RPolyline&>(*this)) };
}

std::vector<RBoundingBox> RPolylineData::getBoundingBoxes(bool) const
{
    return SegmentBounds();
}

std::vector<RVector> RPolylineData::getReferencePoints(int) const
{
    return vertexList(*this);
}

// Collects the points in pair order without removing duplicates, so a place where several pairs
// cross is reported once for each of them.
std::vector<RVector> RPolylineData::getIntersectionPoints(const REntityData& other,
    bool limited, bool same, const RBoundingBox& queryBox, bool) const
{
    const RShapeList own = shapesMeeting(SplitIntoSegments(-1), queryBox);
    RShapeList others;
    if (same) {
        // With `same`, `other` is not looked at: the polyline is tested against its own filtered
        // segments.
        others = own;
    } else if (auto polyline = dynamic_cast<const RPolylineData*>(&other)) {
        // Another polyline is split directly, since getShapes with false would give back one whole
        // polyline instead of its segments.
        others = shapesMeeting(polyline->SplitIntoSegments(-1), queryBox);
    } else {
        others = shapesMeeting(other.getShapes(queryBox, false), queryBox);
    }

    std::vector<RVector> points;
    for (std::size_t i = 0; i < own.size(); ++i) {
        // Starting at i + 1 skips a segment against itself and each mirrored pair: segments 0 to 3
        // give 0-1, 0-2, 0-3, 1-2, 1-3 and 2-3.
        for (std::size_t j = same ? i + 1 : 0; j < others.size(); ++j) {
            for (const RVector& point : own[i]->IntersectionsWith(*others[j], limited)) {
                // Neighbouring segments share a vertex, which would otherwise count as a crossing
                // at every corner.
                if (!same || !isAtSegmentEnd(point, own[i], others[j]))
                    points.push_back(point);
            }
        }
    }
    return points;
}

bool RPolylineData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    return moveMatchingVertices(*this, referencePoint, targetPoint);
}
