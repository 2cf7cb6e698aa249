#ifndef KVX_CAD_SHAPES_SHAPECASTS_H
#define KVX_CAD_SHAPES_SHAPECASTS_H

// Shared pointers to a shape seen as one kind: the same object, shared with `shape`, or null
// when the shape is of another kind (derived classes count as their base's kind).

#include <memory>

class RArc;
class RCircle;
class RDirected;
class REllipse;
class RLine;
class RPolyline;
class RShape;
class RSpline;

std::shared_ptr<RLine> CastShapeToLine(const std::shared_ptr<RShape>& shape);
std::shared_ptr<RArc> CastShapeToArc(const std::shared_ptr<RShape>& shape);
std::shared_ptr<RCircle> CastShapeToCircle(const std::shared_ptr<RShape>& shape);
std::shared_ptr<REllipse> CastShapeToEllipse(const std::shared_ptr<RShape>& shape);
std::shared_ptr<RPolyline> CastShapeToPolyline(const std::shared_ptr<RShape>& shape);
std::shared_ptr<RSpline> CastShapeToSpline(const std::shared_ptr<RShape>& shape);
std::shared_ptr<RDirected> CastShapeToDirected(const std::shared_ptr<RShape>& shape);

#endif
