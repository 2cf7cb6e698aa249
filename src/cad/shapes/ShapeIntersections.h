#ifndef KVX_CAD_SHAPES_SHAPEINTERSECTIONS_H
#define KVX_CAD_SHAPES_SHAPEINTERSECTIONS_H

// The intersection points of two shapes: the dispatcher and one routine per kind of pair
// (those with an ellipse are in EllipseIntersections.h). Every routine returns a new list;
// an empty list means no intersection. A list may hold the same point more than once (a line
// through a polyline vertex meets both segments there). `limited` restricts a shape to its
// own extent (segment, arc, ray, ellipse arc, triangle interior); polylines, splines and
// triangles taken apart always count their segments as limited. Points lying on a limited
// shape are kept within 1e-4. The routines work in the drawing plane (z = 0), except the
// triangle ones, which work in 3-D.

#include "cad/shapes/RVector.h"

#include <vector>

class RArc;
class RCircle;
class RExplodable;
class RLine;
class RShape;
class RTriangle;

/// The intersection points of two shapes of any kinds, routed by their classes (derived
/// classes included). With `limited` the shapes' boxes, grown by 0.01, must overlap first
/// (not for infinite lines and rays). `same` asks for the self-intersections of a shape built
/// of segments, `second` being that very shape; other shapes then give none. Two splines
/// give points only with `force`. A point shape meets nothing.
std::vector<RVector> IntersectShapes(
    const RShape& first, const RShape& second, bool limited, bool same, bool force);

/// At most one point; parallel lines (|determinant| < 1e-6, an absolute bound) give none,
/// coincident ones included. The point has z 0.
std::vector<RVector> IntersectLineLine(
    const RLine& line1, const RLine& line2, bool limited1, bool limited2);
/// `IntersectLineCircle` with the arc's circle, then, when `limitedArc`, the points on the arc.
std::vector<RVector> IntersectLineArc(
    const RLine& line, const RArc& arc, bool limitedLine, bool limitedArc);
/// A line within 1e-4 of tangency gives its foot; otherwise the two crossings, the one
/// farther along the line first. A line shorter than 1e-6 meets nothing.
std::vector<RVector> IntersectLineCircle(const RLine& line, const RCircle& circle, bool limitedLine);
/// The line (taken from its start through its end) with the triangle's plane; with
/// `limitedTriangle` only a point strictly inside the triangle. A line parallel to the plane
/// meets nothing, so in the drawing plane nothing is found.
std::vector<RVector> IntersectLineTriangle(
    const RLine& line, const RTriangle& triangle, bool limitedLine, bool limitedTriangle);
/// The line with every line and arc segment of the explodable, segment by segment.
std::vector<RVector> IntersectLineExplodable(
    const RLine& line, const RExplodable& explodable, bool limitedLine);
/// The two full circles, then, when `limited`, the points on both arcs.
std::vector<RVector> IntersectArcArc(const RArc& arc1, const RArc& arc2, bool limited);
/// The arc's full circle with the circle, then, when `limited`, the points on the arc.
std::vector<RVector> IntersectArcCircle(const RArc& arc, const RCircle& circle, bool limited);
/// The arc with the triangle in 3-D: the line where the triangle crosses the arc's plane,
/// intersected with the arc (limited). Nothing in the drawing plane.
std::vector<RVector> IntersectArcTriangle(const RArc& arc, const RTriangle& triangle);
/// The arc, limited, with every line and arc segment of the explodable.
std::vector<RVector> IntersectArcExplodable(const RArc& arc, const RExplodable& explodable);
/// Circles touching from outside (centre distance within 1e-6 of the sum of the radii) or
/// from inside (within 1e-6 of their difference) give one point, as do crossings closer than
/// 1e-4 in each coordinate; concentric circles give none.
std::vector<RVector> IntersectCircleCircle(const RCircle& circle1, const RCircle& circle2);
/// The circle with every line and arc segment of the explodable.
std::vector<RVector> IntersectCircleExplodable(const RCircle& circle, const RExplodable& explodable);
/// Every segment of the first with every segment of the second, limited. With `same` the
/// second is the first and a segment is not paired with itself or its direct neighbours, so
/// each self-crossing is found twice.
std::vector<RVector> IntersectExplodables(
    const RExplodable& explodable1, const RExplodable& explodable2, bool same);

#endif
