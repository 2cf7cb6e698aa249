#ifndef KVX_CAD_SHAPES_ELLIPSEINTERSECTIONS_H
#define KVX_CAD_SHAPES_ELLIPSEINTERSECTIONS_H

// The intersection routines with an ellipse, reached through `IntersectShapes`
// (ShapeIntersections.h). An elliptic arc keeps a point whose polar angle from its centre
// lies within the polar angles of its start and end points.

#include "cad/shapes/RVector.h"

#include <vector>

class RArc;
class RCircle;
class REllipse;
class RExplodable;
class RLine;

/// cxx·x² + cxy·x·y + cyy·y² + cx·x + cy·y + c0.
double EvaluateConic(double x, double y, double cxx, double cxy, double cyy, double cx, double cy,
    double c0);

/// The crossings in the order of the line's parameter from start to end. A line that meets
/// the ellipse at less than 0.01 rad where it crosses, measured where the ellipse is the
/// unit circle, or misses it by as little, touches it: one point, on the line.
std::vector<RVector> IntersectLineEllipse(
    const RLine& line, const REllipse& ellipse, bool limitedLine, bool limitedEllipse);
/// The circle with the full ellipse; with `limited` only the points within the ellipse's arc.
std::vector<RVector> IntersectCircleEllipse(
    const RCircle& circle, const REllipse& ellipse, bool limited);
/// The arc's full circle with the full ellipse; with `limited` only the points on the arc and
/// within the ellipse's arc.
std::vector<RVector> IntersectArcEllipse(const RArc& arc, const REllipse& ellipse, bool limited);
/// `IntersectFullEllipses`; with `limited` only the points within both arcs.
std::vector<RVector> IntersectEllipseEllipse(
    const REllipse& reference, const REllipse& other, bool limited);
/// At most four points of the two full ellipses, ascending along the reference's minor axis,
/// each refined on both ellipses' equations; none for equal or similar nested ellipses (of
/// one ratio), or when more than four crossings pass (the ellipses are taken to coincide).
/// An ellipse of minor radius below 1e-9 counts as its major-axis segment.
std::vector<RVector> IntersectFullEllipses(const REllipse& reference, const REllipse& other);
/// The ellipse, limited, with every line and arc segment of the explodable.
std::vector<RVector> IntersectEllipseExplodable(
    const REllipse& ellipse, const RExplodable& explodable);

#endif
