/*
 * Narrows a shared shape to one kind with a run-time check; a null pointer comes back as null. The
 * class headers are included here because the cast needs complete types, while the header makes do
 * with forward declarations.
 */
#include "cad/shapes/ShapeCasts.h"

#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RSpline.h"

std::shared_ptr<RLine> CastShapeToLine(const std::shared_ptr<RShape>& shape)
{
    return std::dynamic_pointer_cast<RLine>(shape);
}

std::shared_ptr<RArc> CastShapeToArc(const std::shared_ptr<RShape>& shape)
{
    return std::dynamic_pointer_cast<RArc>(shape);
}

std::shared_ptr<RCircle> CastShapeToCircle(const std::shared_ptr<RShape>& shape)
{
    return std::dynamic_pointer_cast<RCircle>(shape);
}

std::shared_ptr<REllipse> CastShapeToEllipse(const std::shared_ptr<RShape>& shape)
{
    return std::dynamic_pointer_cast<REllipse>(shape);
}

std::shared_ptr<RPolyline> CastShapeToPolyline(const std::shared_ptr<RShape>& shape)
{
    return std::dynamic_pointer_cast<RPolyline>(shape);
}

std::shared_ptr<RSpline> CastShapeToSpline(const std::shared_ptr<RShape>& shape)
{
    return std::dynamic_pointer_cast<RSpline>(shape);
}

// A sideways cast: RDirected is a base class beside RShape, not below it, so the result may hold a
// different address from `shape` while still sharing its ownership.
std::shared_ptr<RDirected> CastShapeToDirected(const std::shared_ptr<RShape>& shape)
{
    return std::dynamic_pointer_cast<RDirected>(shape);
}
