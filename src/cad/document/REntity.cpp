/*
 * Hands the queries and transformations of a drawing entity to the data object that the derived
 * kind returns from getData, so differences between kinds can live in the data class. Some methods
 * add logic of their own. Intersecting two entities first works out whether they are the same one.
 * The attribute getters trim the block reference stack before the data resolves against it, which
 * lets by-block lookups walk outwards. Visibility and editability combine the data's layer and
 * block with the document's state, and editability builds on visibility.
 */
#include "cad/document/REntity.h"

#include "cad/document/RBlock.h"
#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RDocument.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RShape.h"

REntity::REntity(RDocument* document, int id)
    : RObject(document, id)
{
}

bool REntity::isDimensionKind(int type)
{
    // The test is on the range, so the dimension codes have to stay together: 20 passes although
    // no enumerator has it, while 18 (trace) and 27 (hatch) fall outside.
    return type >= TypeDimension && type <= TypeDimOrdinate;
}

bool REntity::isCompoundKind(int type)
{
    return type == TypeAttribute || type == TypeTextBased || type == TypeText
        || isDimensionKind(type) || type == TypeHatch;
}

RBoundingBox REntity::getBoundingBox(bool entityBoxFlag) const
{
    return getData().getBoundingBox(entityBoxFlag);
}

std::vector<RBoundingBox> REntity::getBoundingBoxes(bool entityBoxFlag) const
{
    return getData().getBoundingBoxes(entityBoxFlag);
}

RShapeList REntity::getShapes(const RBoundingBox& queryBox, bool splitComplex) const
{
    return getData().getShapes(queryBox, splitComplex);
}

std::shared_ptr<RShape> REntity::getNearestShape(
    const RVector& point, double range, bool splitComplex) const
{
    return getData().getNearestShape(point, range, splitComplex);
}

bool REntity::liesInsideBox(const RBoundingBox& box) const
{
    return getData().liesInsideBox(box);
}

bool REntity::liesOnEntity(const RVector& point, bool limited) const
{
    return getData().liesOnEntity(point, limited);
}

bool REntity::intersectsWith(const RShape& shape) const
{
    return getData().intersectsWith(shape);
}

double REntity::getDistanceTo(
    const RVector& point, bool limited, double range, bool option, double maxDistance) const
{
    return getData().getDistanceTo(point, limited, range, option, maxDistance);
}

RVector REntity::getVectorToPoint(const RVector& point, bool limited, double maxDistance) const
{
    return getData().getVectorToPoint(point, limited, maxDistance);
}

std::vector<RVector> REntity::getNestedReferencePoints(int hint) const
{
    return getData().getNestedReferencePoints(hint);
}

std::vector<RVector> REntity::getReferencePoints(int hint) const
{
    return getData().getReferencePoints(hint);
}

RVector REntity::getPointOnEntity() const
{
    return getData().getPointOnEntity();
}

std::vector<RVector> REntity::getEndPoints(const RBoundingBox& queryBox) const
{
    return getData().getEndPoints(queryBox);
}

std::vector<RVector> REntity::getMiddlePoints(const RBoundingBox& queryBox) const
{
    return getData().getMiddlePoints(queryBox);
}

std::vector<RVector> REntity::getCentrePoints(const RBoundingBox& queryBox) const
{
    return getData().getCentrePoints(queryBox);
}

RVector REntity::getClosestPointOnEntity(const RVector& point, double range, bool limited) const
{
    return getData().getClosestPointOnEntity(point, range, limited);
}

std::vector<RVector> REntity::getPointsAtDistanceFromEnds(
    double distance, int from, const RBoundingBox& queryBox) const
{
    return getData().getPointsAtDistanceFromEnds(distance, from, queryBox);
}

std::vector<RVector> REntity::getIntersectionPoints(const RShape& shape, bool limited,
    const RBoundingBox& queryBox, bool splitComplex) const
{
    return getData().getIntersectionPoints(shape, limited, queryBox, splitComplex);
}

std::vector<RVector> REntity::getIntersectionPoints(const REntity& other, bool limited,
    const RBoundingBox& queryBox, bool splitComplex) const
{
    const RShape* shape = asShapeReadOnly();
    // Equal ids alone don't settle identity: entities without an id share InvalidId, and the
    // number counts only within one document. For an entity met with itself, only polylines and
    // spline-like shapes set the flag; a kind without a shape part has a null shape here and
    // leaves it false.
    const bool same = getId() != InvalidId && getId() == other.getId()
        && getDocument() == other.getDocument() && shape != nullptr
        && (shape->IsSplineLike() || dynamic_cast<const RPolyline*>(shape) != nullptr);
    return getData().getIntersectionPoints(
        other.getData(), limited, same, queryBox, splitComplex);
}

std::vector<RVector> REntity::getIntersectionPoints(
    const RShape& shape, bool limited, const RBoundingBox& queryBox) const
{
    return getIntersectionPoints(shape, limited, queryBox, true);
}

bool REntity::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    return getData().moveReferencePoint(referencePoint, targetPoint);
}

bool REntity::move(const RVector& offset)
{
    return getData().move(offset);
}

bool REntity::rotate(double angle, const RVector& centre)
{
    return getData().rotate(angle, centre);
}

bool REntity::scale(double factor, const RVector& centre)
{
    return getData().scale(factor, centre);
}

bool REntity::scale(const RVector& factors, const RVector& centre)
{
    return getData().scale(factors, centre);
}

bool REntity::mirror(const RVector& axisPoint1, const RVector& axisPoint2)
{
    return getData().mirror(axisPoint1, axisPoint2);
}

bool REntity::mirror(const RLine& axis)
{
    return getData().mirror(axis);
}

bool REntity::flipHorizontal()
{
    return getData().flipHorizontal();
}

bool REntity::flipVertical()
{
    return getData().flipVertical();
}

bool REntity::stretch(const RPolyline& area, const RVector& offset)
{
    return getData().stretch(area, offset);
}

RShape* REntity::asShape()
{
    return getData().asShape();
}

const RShape* REntity::asShapeReadOnly() const
{
    return getData().asShapeReadOnly();
}

RColor REntity::getColor(bool resolve, const RBlockReferenceStack& stack) const
{
    // The data answers a by-block colour by calling getColor on the innermost reference with the
    // same stack. Dropping that reference here moves the next step one level out: with stack [A,
    // B] and both by block, B resolves against [A], then A against an empty stack, which ends the
    // walk. Without the drop, B would ask itself endlessly. Linetype and lineweight work the same
    // way.
    return getData().getColor(resolve, withoutSelf(stack));
}

int REntity::getLinetypeId(bool resolve, const RBlockReferenceStack& stack) const
{
    return getData().getLinetypeId(resolve, withoutSelf(stack));
}

int REntity::getLineweight(bool resolve, const RBlockReferenceStack& stack) const
{
    return getData().getLineweight(resolve, withoutSelf(stack));
}

bool REntity::isVisible() const
{
    const RDocument* document = getDocument();
    if (document == nullptr)
        return true;
    if (document->IsLayerFrozen(getData().getLayerId()))
        return false;
    const auto* reference = dynamic_cast<const RBlockReferenceData*>(&getData());
    if (reference == nullptr)
        return true;
    const int blockId = reference->getTargetBlockId();
    if (blockId == InvalidId)
        return true;
    const auto block = document->QueryBlockDirect(blockId);
    // An unset target, or a block the document doesn't find, leaves the reference visible; only a
    // block that exists and is frozen hides it.
    return block == nullptr || !block->isFrozen();
}

bool REntity::isEditable(bool allowInvisible) const
{
    const RDocument* document = getDocument();
    if (document == nullptr)
        return true;
    // allowInvisible lifts only this test: an entity on a frozen layer then passes, but a locked
    // layer still refuses it below.
    if (!allowInvisible && !isVisible())
        return false;
    return !document->IsLayerLocked(getData().getLayerId());
}

RBlockReferenceStack REntity::withoutSelf(const RBlockReferenceStack& stack) const
{
    RBlockReferenceStack copy = stack;
    // The comparison is by address, so a clone with the same id is not taken for this entity. Only
    // the last element goes, and only from the copy; the caller's stack stays as it was.
    if (!copy.empty() && copy.back() == this)
        copy.pop_back();
    return copy;
}

void REntity::exportEntity(RExporter&, bool, bool) const { }
