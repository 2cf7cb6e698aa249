/*
 * Gives entity data its default geometry queries, transformations and attribute lookups. Queries
 * ask the virtual getShapes for fresh shapes, skip null entries in their loops and merge the
 * answers, so a kind that supplies its shapes gets working queries. Transformations instead change
 * the part that asShape hands out, in place, and report false without one. Attribute getters take
 * by-layer values from the document's layer and by-block values from the last reference on the
 * stack, whose REntity getter removes itself from the stack before resolving further.
 */
#include "cad/document/REntityData.h"

#include "cad/document/RDocument.h"
#include "cad/document/REntity.h"
#include "cad/document/RLayer.h"
#include "cad/document/RLinetype.h"
#include "cad/shapes/RExplodable.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RShape.h"

#include <cmath>
#include <limits>

namespace {

// Stands for "no limit": it starts the nearest searches and is passed to shapes as a range that
// should exclude nothing.
constexpr double kFar = 1e300;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// What by-layer and by-block colours become when there is nothing to take them from.
RColor unresolvedColor()
{
    return RColor(3, RColor::Fixed);
}

// The points `pointsOf` gives for each shape, concatenated in shape order.
template <class PointsOf>
std::vector<RVector> pointsOfShapes(const RShapeList& shapes, PointsOf pointsOf)
{
    std::vector<RVector> points;
    for (const auto& shape : shapes) {
        if (shape == nullptr)
            continue;
        const std::vector<RVector> more = pointsOf(*shape);
        points.insert(points.end(), more.begin(), more.end());
    }
    return points;
}

} // namespace

REntityData::REntityData(RDocument* document)
    : m_document(document)
{
}

RShapeList REntityData::getShapes(const RBoundingBox&, bool) const
{
    return {};
}

std::shared_ptr<RShape> REntityData::getNearestShape(
    const RVector& point, double range, bool splitComplex) const
{
    // A NaN range means no restriction, and the default box then selects every shape. A range of 5
    // around (10, 10) gives the box from (5, 5) to (15, 15).
    const RBoundingBox queryBox = IsNaN(range) ? RBoundingBox() : RBoundingBox(point, range);
    const RShapeList shapes = getShapes(queryBox, splitComplex);
    if (shapes.empty())
        return nullptr;
    // A lone candidate comes back whole and unmeasured; splitting into pieces happens only when
    // several shapes compete.
    if (shapes.size() == 1)
        return shapes.front();

    std::shared_ptr<RShape> nearest;
    double best = kFar;
    for (const auto& shape : shapes) {
        if (shape == nullptr)
            continue;
        const auto* explodable = dynamic_cast<const RExplodable*>(shape.get());
        const RShapeList pieces = explodable == nullptr || shape->IsSplineLike()
            ? RShapeList { std::shared_ptr<RShape>(shape->Clone()) }
            : explodable->SplitIntoSegments(-1);
        for (const auto& piece : pieces) {
            const double distance = piece->DistanceTo(point, true, kFar);
            // The strict comparison keeps the earlier piece on a tie and never accepts a NaN
            // distance.
            if (distance < best) {
                best = distance;
                nearest = piece;
            }
        }
    }
    return nearest;
}

RShape* REntityData::asShape()
{
    return nullptr;
}

// A kind that overrides asShape gets this view with it. Such an override must not change the data,
// since it runs on a const object here.
const RShape* REntityData::asShapeReadOnly() const
{
    // The read-only view of whatever shape part a kind hands out.
    return const_cast<REntityData*>(this)->asShape();
}

RBoundingBox REntityData::getBoundingBox(bool) const
{
    RBoundingBox box;
    // Passing false keeps the parts of compound kinds in the box, whereas the point queries
    // further down pass true and leave them out.
    for (const auto& shape : getShapes(RBoundingBox(), false)) {
        if (shape != nullptr)
            box.ExtendBy(shape->ComputeBounds());
    }
    return box;
}

std::vector<RBoundingBox> REntityData::getBoundingBoxes(bool entityBoxFlag) const
{
    return { getBoundingBox(entityBoxFlag) };
}

int REntityData::getLinetypeId(bool resolve, const RBlockReferenceStack& stack) const
{
    // Only the document can tell which ids mean by layer or by block, so without one the stored id
    // is returned even when resolving was asked for.
    if (!resolve || m_document == nullptr)
        return m_linetypeId;
    if (m_document->IsLinetypeByLayer(m_linetypeId)) {
        const auto layer = m_document->QueryLayerDirect(m_layerId);
        return layer == nullptr ? RObject::InvalidId : layer->getLinetypeId();
    }
    if (m_document->IsLinetypeByBlock(m_linetypeId))
        return stack.empty() ? RObject::InvalidId : stack.back()->getLinetypeId(true, stack);
    return m_linetypeId;
}

void REntityData::setLinetype(const RDashPattern& pattern)
{
    // Only the pattern's name is used. Its dashes are not kept, so getDashPattern later answers
    // whatever the document holds for the linetype found.
    if (m_document != nullptr)
        m_linetypeId = m_document->GetLinetypeId(pattern.GetName());
}

RDashPattern REntityData::getDashPattern() const
{
    if (m_document == nullptr)
        return RDashPattern();
    // The id is looked up unresolved: a by-layer entity gets the pattern of the by-layer linetype
    // itself, not that of its layer.
    const auto linetype = m_document->QueryLinetype(m_linetypeId);
    return linetype == nullptr ? RDashPattern() : linetype->GetPattern();
}

int REntityData::getLineweight(bool resolve, const RBlockReferenceStack& stack) const
{
    if (!resolve)
        return m_lineweight;
    int lineweight = m_lineweight;
    if (lineweight == LineweightByLayer) {
        const auto layer
            = m_document == nullptr ? nullptr : m_document->QueryLayerDirect(m_layerId);
        // A layer that is itself by layer has nothing further to defer to, so it counts as 0.
        lineweight = layer == nullptr || layer->getLineweight() == LineweightByLayer
            ? 0
            : layer->getLineweight();
    } else if (lineweight == LineweightByBlock) {
        lineweight = stack.empty() ? 0 : stack.back()->getLineweight(true, stack);
    }
    // This comes after the layer and block steps so that default codes they bring in are caught
    // too: a layer weight of 25 stays 25, a layer weight of -3 becomes 0.
    return lineweight == LineweightDefault || lineweight == LineweightUnset ? 0 : lineweight;
}

RColor REntityData::getColor(bool resolve, const RBlockReferenceStack& stack) const
{
    if (!resolve)
        return m_color;
    if (m_color.HasByLayerMode()) {
        const auto layer
            = m_document == nullptr ? nullptr : m_document->QueryLayerDirect(m_layerId);
        return layer == nullptr ? unresolvedColor() : layer->getColor();
    }
    if (m_color.HasByBlockMode())
        return stack.empty() ? unresolvedColor() : stack.back()->getColor(true, stack);
    return m_color;
}

std::vector<RVector> REntityData::getNestedReferencePoints(int) const
{
    return getReferencePoints(0);
}

RVector REntityData::getPointOnEntity() const
{
    const std::vector<RVector> ends = getEndPoints(RBoundingBox());
    if (!ends.empty())
        return ends.front();
    // Reached when no shape reports an end point; the result is still invalid if there are no
    // shapes at all.
    return getClosestPointOnEntity(RVector(0, 0, 0), kNaN, true);
}

std::vector<RVector> REntityData::getEndPoints(const RBoundingBox& queryBox) const
{
    return pointsOfShapes(
        getShapes(queryBox, true), [](const RShape& shape) { return shape.EndPointList(); });
}

std::vector<RVector> REntityData::getMiddlePoints(const RBoundingBox& queryBox) const
{
    return pointsOfShapes(
        getShapes(queryBox, true), [](const RShape& shape) { return shape.MidPointList(); });
}

std::vector<RVector> REntityData::getCentrePoints(const RBoundingBox& queryBox) const
{
    return pointsOfShapes(
        getShapes(queryBox, true), [](const RShape& shape) { return shape.CentrePointList(); });
}

std::vector<RVector> REntityData::getPointsAtDistanceFromEnds(
    double distance, int from, const RBoundingBox& queryBox) const
{
    return pointsOfShapes(getShapes(queryBox, true), [&](const RShape& shape) {
        return shape.PointsAtDistanceFromEnds(distance, from);
    });
}

RVector REntityData::getClosestPointOnEntity(const RVector& point, double, bool limited) const
{
    RVector closest;
    double best = kFar;
    for (const auto& shape : getShapes(RBoundingBox(), true)) {
        if (shape == nullptr)
            continue;
        const RVector candidate = shape->NearestPointOnShape(point, limited, kFar);
        const double distance = candidate.DistanceTo(point);
        // The validity test accepts the first candidate whatever its distance. After that only a
        // strictly nearer one wins, so distances 5, 3, 3 keep the second shape's point.
        if (!closest.IsValid() || distance < best) {
            closest = candidate;
            best = distance;
        }
    }
    return closest;
}

std::vector<RVector> REntityData::getIntersectionPoints(const RShape& shape, bool limited,
    const RBoundingBox& queryBox, bool splitComplex) const
{
    return pointsOfShapes(getShapes(queryBox, splitComplex), [&](const RShape& own) {
        // A bare shape carries no entity identity, so self-intersection is not asked for here,
        // unlike in the overload below.
        return own.IntersectionsWith(shape, limited, false, false);
    });
}

std::vector<RVector> REntityData::getIntersectionPoints(const REntityData& other, bool limited,
    bool same, const RBoundingBox& queryBox, bool splitComplex) const
{
    // Fetched once, because getShapes builds new shapes on each call. Own shapes A, B against X, Y
    // give the points of AX, AY, BX, BY in that order, and a point found by two pairs appears
    // twice.
    const RShapeList otherShapes = other.getShapes(queryBox, splitComplex);
    return pointsOfShapes(getShapes(queryBox, splitComplex), [&](const RShape& own) {
        return pointsOfShapes(otherShapes, [&](const RShape& theirs) {
            return own.IntersectionsWith(theirs, limited, same, false);
        });
    });
}

RVector REntityData::getVectorToPoint(
    const RVector& point, bool limited, double maxDistance) const
{
    RVector shortest;
    for (const auto& shape : getShapes(RBoundingBox(), false)) {
        if (shape == nullptr)
            continue;
        // This changes the shape itself, so it depends on getShapes answering new shapes; an
        // override handing out its own stored geometry would have it flattened by a mere distance
        // query.
        shape->FlattenTo2D();
        const RVector candidate = shape->VectorFromShape(point, limited, maxDistance);
        if (!shortest.IsValid() || shortest.Length() > candidate.Length())
            shortest = candidate;
    }
    return shortest;
}

double REntityData::getDistanceTo(
    const RVector& point, bool limited, double, bool, double maxDistance) const
{
    const RVector vector = getVectorToPoint(point, limited, maxDistance);
    // NaN keeps "no shapes" apart from a distance of 0, and it fails every less-than test a caller
    // makes against a limit.
    return vector.IsValid() ? vector.Length() : kNaN;
}

bool REntityData::liesInsideBox(const RBoundingBox& box) const
{
    return box.ContainsBox(getBoundingBox(false));
}

bool REntityData::liesOnEntity(const RVector& point, bool limited) const
{
    for (const auto& shape : getShapes(RBoundingBox(), false)) {
        if (shape != nullptr && shape->LiesOnShape(point, limited, 1e-4))
            return true;
    }
    return false;
}

bool REntityData::intersectsWith(const RShape& shape) const
{
    for (const auto& own : getShapes(RBoundingBox(), false)) {
        if (own != nullptr && own->Intersects(shape, true))
            return true;
    }
    return false;
}

bool REntityData::move(const RVector& offset)
{
    RShape* shape = asShape();
    return shape != nullptr && shape->Translate(offset);
}

bool REntityData::rotate(double angle, const RVector& centre)
{
    RShape* shape = asShape();
    return shape != nullptr && shape->RotateAbout(angle, centre);
}

bool REntityData::scale(double factor, const RVector& centre)
{
    // Goes through the virtual vector overload, so a kind that overrides that one covers uniform
    // scaling too. The z coordinate is scaled as well.
    return scale(RVector(factor, factor, factor), centre);
}

bool REntityData::scale(const RVector& factors, const RVector& centre)
{
    RShape* shape = asShape();
    return shape != nullptr && shape->ScaleAbout(factors, centre);
}

bool REntityData::mirror(const RVector& axisPoint1, const RVector& axisPoint2)
{
    return mirror(RLine(axisPoint1, axisPoint2));
}

bool REntityData::mirror(const RLine& axis)
{
    RShape* shape = asShape();
    return shape != nullptr && shape->MirrorAcross(axis);
}

bool REntityData::flipHorizontal()
{
    // The axis runs from (0, 0) to (0, 1), so (3, 2) becomes (-3, 2). Both flips and the two-point
    // mirror end in the RLine overload, the one place to override.
    return mirror(RLine(0, 0, 0, 1));
}

bool REntityData::flipVertical()
{
    return mirror(RLine(0, 0, 1, 0));
}

bool REntityData::stretch(const RPolyline& area, const RVector& offset)
{
    RShape* shape = asShape();
    return shape != nullptr && shape->StretchInside(area, offset);
}

std::string REntityData::getLayerName() const
{
    return m_document == nullptr ? std::string() : m_document->GetLayerName(m_layerId);
}
