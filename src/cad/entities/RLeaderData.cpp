/*
 * Joins a stored polyline with an arrow head derived from it. Shapes and grips both read the
 * polyline's vertices, so moving a grip also moves or turns the arrow head when the first segment
 * changes. The arrow's size comes from the document the data is placed in.
 */
#include "cad/entities/RLeaderData.h"

#include "cad/entities/DimensionArrowSize.h"
#include "cad/entities/EntityDataHelpers_p.h"

#include <numbers>

RLeaderData::RLeaderData()
    : REntityData(nullptr)
{
}

RLeaderData::RLeaderData(RDocument* document, const RLeaderData& other)
    : RLeaderData(other)
{
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

RTriangle RLeaderData::getArrowHead() const
{
    // The arrow points back against the first segment, so its body lies along it.
    return RTriangle::ArrowHeadAt(
        StartPoint(), StartDirection() + std::numbers::pi, getArrowSize());
}

double RLeaderData::getArrowSize() const
{
    return dimensionArrowSize(getDocument()) * getArrowScaleFactor();
}

RShapeList RLeaderData::getShapes(const RBoundingBox&, bool) const
{
    // The cast copies the polyline part alone, without the entity attributes, so callers get a
    // shape independent of the leader.
    RShapeList shapes { std::make_shared<RPolyline>(static_cast<const RPolyline&>(*this)) };
    if (m_arrowHead)
        shapes.push_back(std::make_shared<RTriangle>(getArrowHead()));
    return shapes;
}

std::vector<RVector> RLeaderData::getReferencePoints(int) const
{
    return vertexList(*this);
}

bool RLeaderData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    return moveMatchingVertices(*this, referencePoint, targetPoint);
}
