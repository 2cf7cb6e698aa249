/*
 * Answers geometry queries for a block reference by walking the entities of its target block.
 * Shapes, distances and nested grips use copies from getTransformedEntity, which places them with
 * placeInDrawing and keeps them in m_caches. The box instead joins the boxes of stored nested
 * references, carried over by boxInDrawing, with those of the other entities' placed copies. The
 * thread-local counters are shared by the references walked on one thread and bound the recursion
 * from one into the next. A transformation must end in update(), because the cached results were
 * made with the old fields.
 */
#include "cad/document/RBlockReferenceData.h"

#include "cad/document/NestingGuard.h"
#include "cad/document/RBlock.h"
#include "cad/document/RDocument.h"
#include "cad/document/REntity.h"
#include "cad/shapes/RLine.h"

#include <cmath>
#include <limits>
#include <set>
#include <utility>
#include <vector>

namespace {

// Each walk through the block counts its own nesting.
thread_local int t_shapesDepth = 0;
thread_local int t_boxDepth = 0;
thread_local int t_distanceDepth = 0;
thread_local int t_nestedPointsDepth = 0;
// The box walks refused at the depth limit, and 1 while the references of a nesting deeper
// than the limit are being measured deepest first.
thread_local unsigned t_boxWalksCut = 0;
thread_local int t_measuringDeepestFirst = 0;

// The references stored in the block.
std::vector<std::shared_ptr<REntity>> referencesIn(const RDocument& document, int blockId)
{
    // These are the stored references themselves, not clones: measureBox reaches the same objects,
    // so boxes measured through this list are found again in their caches.
    std::vector<std::shared_ptr<REntity>> references;
    for (const int id : document.QueryBlockEntities(blockId)) {
        auto entity = document.QueryEntityDirect(id);
        if (entity != nullptr && entity->getType() == REntity::TypeBlockReference)
            references.push_back(std::move(entity));
    }
    return references;
}

bool isFinite2D(const RVector& v)
{
    return std::isfinite(v.GetX()) && std::isfinite(v.GetY());
}

} // namespace

RBlockReferenceData::RBlockReferenceData(
    int targetBlockId, const RVector& position, const RVector& scaleFactors, double rotation)
    : REntityData(nullptr)
    , m_targetBlockId(targetBlockId)
    , m_position(position)
    , m_scaleFactors(scaleFactors)
    , m_rotation(rotation)
{
}

RBlockReferenceData::RBlockReferenceData(RDocument* document, const RBlockReferenceData& other)
    : RBlockReferenceData(other)
{
    setDocument(document);
}

// With a limit of 17, seventeen nested calls enter and the eighteenth is refused. Clearing the
// target also stops the chain of cached copies from growing further when a later walk starts at
// one of them.
bool RBlockReferenceData::isCut(bool entered) const
{
    if (!entered)
        m_targetBlockId = RObject::InvalidId;
    return !entered;
}

RShapeList RBlockReferenceData::getShapes(const RBoundingBox& queryBox, bool splitComplex) const
{
    RDocument* document = getDocument();
    if (document == nullptr)
        return {};
    const NestingGuard nesting(t_shapesDepth, NestingLimit);
    if (isCut(nesting.entered()))
        return {};

    std::set<int> ids;
    // An invalid query box means no filter, so the whole block is taken.
    if (!queryBox.IsValid()) {
        ids = document->QueryBlockEntities(m_targetBlockId);
    } else {
        const auto block = document->QueryBlockDirect(m_targetBlockId);
        if (block == nullptr)
            return {};
        const RBoundingBox blockBox = boxInBlock(queryBox, block->getOrigin());
        // A scale factor of 0 cannot be undone, so no entity can be ruled out by its position in
        // the block and all are taken.
        if (!blockBox.IsValid()) {
            ids = document->QueryBlockEntities(m_targetBlockId);
        } else {
            for (const auto& entry : document->QueryIntersectedEntitiesXY(blockBox,
                     /*checkBoundingBoxOnly=*/true, /*includeLockedLayers=*/true,
                     m_targetBlockId, {}))
                ids.insert(entry.first);
        }
    }

    RShapeList shapes;
    for (const int id : ids) {
        const auto entity = getTransformedEntity(id);
        if (entity == nullptr || entity->getType() == REntity::TypeAttribute
            || (splitComplex && REntity::isCompoundKind(entity->getType())))
            continue;
        // The copy already lies in the drawing, so it gets the query box in drawing coordinates; a
        // nested reference takes that box back into its own block. Passing false limits the
        // skipping of compound kinds to this level.
        const RShapeList more = entity->getShapes(queryBox, false);
        shapes.insert(shapes.end(), more.begin(), more.end());
    }
    return shapes;
}

// Undoes the steps of placeInDrawing in reverse order. With position (10, 0), scale (2, 2), no
// rotation and origin (1, 1), the corner (14, 6) becomes (4, 6), then (2, 3), then (3, 4). Under a
// rotation the result is the box around the turned corners, so it may take in more entities than
// the query box meets, but does not lose any.
RBoundingBox RBlockReferenceData::boxInBlock(
    const RBoundingBox& queryBox, const RVector& blockOrigin) const
{
    const RVector inverseScale(1.0 / m_scaleFactors.GetX(), 1.0 / m_scaleFactors.GetY(), 0);
    std::vector<RVector> corners = queryBox.Corners2D();
    for (RVector& corner : corners) {
        corner.Subtract(m_position);
        corner.Rotate(-m_rotation);
        corner.ScaleAround(inverseScale, RVector::Null);
        corner.Add(blockOrigin);
        // Dividing by a scale factor of 0 gives infinity, or NaN once multiplied by 0; either one
        // ends here as an invalid box.
        if (!isFinite2D(corner))
            return RBoundingBox();
    }
    return RBoundingBox(RVector::MinimumOf(corners), RVector::MaximumOf(corners));
}

RBoundingBox RBlockReferenceData::boxInDrawing(
    const RBoundingBox& box, const RVector& blockOrigin) const
{
    if (!box.IsValid())
        return RBoundingBox();
    // All eight corners are needed because a rotation can make any of them the extreme one. A 2 by
    // 2 square turned by 45 degrees gets a box about 2.83 wide.
    std::vector<RVector> corners = box.Corners3D();
    for (RVector& corner : corners) {
        corner.Subtract(blockOrigin);
        corner.ScaleAround(m_scaleFactors, RVector::Null);
        corner.Rotate(m_rotation);
        corner.Add(m_position);
    }
    return RBoundingBox(RVector::MinimumOf(corners), RVector::MaximumOf(corners));
}

RBoundingBox RBlockReferenceData::getBoundingBox(bool entityBoxFlag) const
{
    dropStaleCaches();
    if (m_caches.boundingBox.IsValid())
        return m_caches.boundingBox;
    RDocument* document = getDocument();
    if (document == nullptr)
        return RBoundingBox();
    // Only the outermost call may start the deepest-first pass. Calls nested in a walk see a depth
    // above 0, and calls made by the pass itself see its flag, so the pass cannot start itself
    // again.
    const bool outermost = t_boxDepth == 0 && t_measuringDeepestFirst == 0;
    // The counter is never reset, only compared: a changed value means that some walk below this
    // call was refused.
    unsigned cutBefore = t_boxWalksCut;
    RBoundingBox box = measureBox(*document, entityBoxFlag);
    if (outermost && t_boxWalksCut != cutBefore) {
        // Nested deeper than the limit allows one walk: measured deepest first, every stored
        // reference finds the boxes of those it holds kept, and none walks far.
        {
            const NestingGuard deepestFirst(t_measuringDeepestFirst, 1);
            // In a chain of 40 nested blocks the first walk is cut at the limit. This pass then
            // starts at the innermost references, so each later one finds the box below it in the
            // cache and returns before going deeper.
            measureNestedDeepestFirst(*document, entityBoxFlag);
        }
        // Taken again so that cuts from the first walk and from the pass do not count against the
        // second measurement, which alone decides whether the box is kept.
        cutBefore = t_boxWalksCut;
        box = measureBox(*document, entityBoxFlag);
    }
    // A box cut short (a block that holds itself) is not kept.
    if (t_boxWalksCut == cutBefore)
        m_caches.boundingBox = box;
    return box;
}

RBoundingBox RBlockReferenceData::measureBox(RDocument& document, bool entityBoxFlag) const
{
    const NestingGuard nesting(t_boxDepth, NestingLimit);
    if (!nesting.entered()) {
        ++t_boxWalksCut;
        return RBoundingBox();
    }
    const auto block = document.QueryBlockDirect(m_targetBlockId);
    if (block == nullptr)
        return RBoundingBox();
    // A nested reference is not placed and walked here: its own box, kept by the stored
    // reference, stands for every copy of it. Once a walk below is cut short, the box will
    // not be kept, and the rest is not walked.
    const unsigned cutBefore = t_boxWalksCut;
    RBoundingBox box;
    for (const int id : document.QueryBlockEntities(m_targetBlockId)) {
        if (t_boxWalksCut != cutBefore)
            break;
        const auto stored = document.QueryEntityDirect(id);
        // The stored reference answers in the coordinates of this block, so its box still has to
        // be placed, whereas the copies in the other branch are already in the drawing. This call
        // recurses into measureBox one level deeper unless the box is cached.
        if (stored != nullptr && stored->getType() == REntity::TypeBlockReference)
            box.ExtendBy(boxInDrawing(stored->getBoundingBox(entityBoxFlag), block->getOrigin()));
        else if (const auto entity = getTransformedEntity(id))
            box.ExtendBy(entity->getBoundingBox(entityBoxFlag));
    }
    return box;
}

void RBlockReferenceData::measureNestedDeepestFirst(RDocument& document, bool entityBoxFlag) const
{
    // Each block reached is measured once, after the blocks its references show; a block met
    // again on the way down holds itself and is left to the depth limit.
    std::set<int> reached;
    // An explicit stack of block ids, so deep nesting does not use up the call stack. The flag is
    // false for a block still to be opened and true for one whose inner blocks are done.
    std::vector<std::pair<int, bool>> open { { m_targetBlockId, false } };
    while (!open.empty()) {
        const auto [blockId, inner] = open.back();
        open.pop_back();
        if (inner) {
            for (const auto& reference : referencesIn(document, blockId))
                reference->getBoundingBox(entityBoxFlag);
            continue;
        }
        if (!reached.insert(blockId).second)
            continue;
        // Pushed before its inner blocks, so it is popped after them. If A holds B and B holds C,
        // the entries marked true come off as C, B, A, and the reference to C is measured before
        // the one to B.
        open.emplace_back(blockId, true);
        for (const auto& reference : referencesIn(document, blockId)) {
            // The cast holds because referencesIn returns only entities of the block reference
            // type.
            open.emplace_back(
                static_cast<const RBlockReferenceData&>(reference->getData()).getTargetBlockId(),
                false);
        }
    }
}

// The points come from placed copies and so are in drawing coordinates. Points shared by several
// entities are not merged.
std::vector<RVector> RBlockReferenceData::getNestedReferencePoints(int hint) const
{
    RDocument* document = getDocument();
    if (document == nullptr)
        return {};
    const NestingGuard nesting(t_nestedPointsDepth, NestingLimit);
    if (isCut(nesting.entered()))
        return {};
    std::vector<RVector> points;
    for (const int id : document->QueryBlockEntities(m_targetBlockId)) {
        if (const auto entity = getTransformedEntity(id)) {
            const std::vector<RVector> more = entity->getNestedReferencePoints(hint);
            points.insert(points.end(), more.begin(), more.end());
        }
    }
    return points;
}

std::vector<RVector> RBlockReferenceData::getReferencePoints(int) const
{
    return { m_position };
}

double RBlockReferenceData::getDistanceTo(
    const RVector& point, bool limited, double range, bool option, double maxDistance) const
{
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    RDocument* document = getDocument();
    if (document == nullptr)
        return kNaN;
    const NestingGuard nesting(t_distanceDepth, NestingLimit);
    if (isCut(nesting.entered()))
        return kNaN;
    // Also the answer of a nested reference whose block is empty; since the comparison below is
    // strict, such an answer changes nothing.
    double nearest = 1e300;
    for (const int id : document->QueryBlockEntities(m_targetBlockId)) {
        const auto entity = getTransformedEntity(id);
        if (entity == nullptr)
            continue;
        const double distance = entity->getDistanceTo(point, limited, range, option, maxDistance);
        // A nested reference cut at the depth limit answers NaN, which must not reach the minimum.
        if (std::isfinite(distance) && distance < nearest)
            nearest = distance;
    }
    return nearest;
}

bool RBlockReferenceData::moveReferencePoint(
    const RVector& referencePoint, const RVector& targetPoint)
{
    const bool moved = referencePoint.DistanceTo(m_position) < 1e-9;
    if (moved)
        m_position = targetPoint;
    update();
    return moved;
}

bool RBlockReferenceData::move(const RVector& offset)
{
    if (!offset.IsValid() || offset.Length() < 1e-9)
        return false;
    m_position.Add(offset);
    update();
    return true;
}

bool RBlockReferenceData::rotate(double angle, const RVector& centre)
{
    if (std::fabs(angle) < 1e-9)
        return false;
    // Both changes are needed: the insertion point travels around the centre, and the content
    // turns by the same angle about that point.
    m_position.RotateAround(angle, centre);
    m_rotation += angle;
    update();
    return true;
}

bool RBlockReferenceData::scale(const RVector& factors, const RVector& centre)
{
    m_position.ScaleAround(factors, centre);
    // Factors (2, 3) on scales (1, -1) give (2, -3), so a mirrored reference stays mirrored under
    // positive factors.
    m_scaleFactors = m_scaleFactors.MultipliedBy(factors);
    update();
    return true;
}

bool RBlockReferenceData::mirror(const RLine& axis)
{
    m_position.MirrorAcross(axis);
    RVector direction(0, 0);
    direction.AssignPolar(1, m_rotation);
    // A direction has no place, so it is mirrored about the axis direction through the zero point.
    // With a vertical axis, a rotation of 30 degrees becomes 150, and the negated y scale below
    // supplies the change of handedness.
    direction.MirrorAbout(RVector::Null, axis.EndPoint().Minus(axis.StartPoint()));
    m_rotation = direction.DirectionAngle();
    m_scaleFactors = RVector(m_scaleFactors.GetX(), -m_scaleFactors.GetY(),
        m_scaleFactors.GetZ(), m_scaleFactors.IsValid());
    update();
    return true;
}

// The plain setters do not come here, so after them the cached box and copies stay in use until
// this runs or the document's block content version changes.
void RBlockReferenceData::update()
{
    dropCaches();
}

void RBlockReferenceData::dropCaches() const
{
    m_caches.boundingBox = RBoundingBox();
    // Copies already handed out live on through their shared pointers, but no longer follow this
    // reference.
    m_caches.entities.clear();
}

void RBlockReferenceData::dropStaleCaches() const
{
    const RDocument* document = getDocument();
    // Any difference counts, not just a higher version. Without a document there is nothing to
    // compare, and the caches stay.
    if (document == nullptr || document->GetBlockContentVersion() == m_caches.version)
        return;
    dropCaches();
    m_caches.version = document->GetBlockContentVersion();
}

std::shared_ptr<REntity> RBlockReferenceData::getTransformedEntity(int entityId) const
{
    dropStaleCaches();
    const auto cached = m_caches.entities.find(entityId);
    if (cached != m_caches.entities.end()) {
        if (cached->second->isUndone())
            return nullptr;
        // The selection may have changed since the copy was placed, so it is taken over on each
        // hit.
        cached->second->setSelected(isSelected());
        return cached->second;
    }
    RDocument* document = getDocument();
    if (document == nullptr)
        return nullptr;
    // placeInDrawing changes the entity it is given, so this must be a clone and not the stored
    // entity that QueryEntityDirect gives.
    auto entity = document->QueryEntity(entityId);
    if (entity == nullptr || !placeInDrawing(*entity))
        return nullptr;
    m_caches.entities.emplace(entityId, entity);
    return entity;
}

bool RBlockReferenceData::placeInDrawing(REntity& entity) const
{
    RDocument* document = getDocument();
    const auto block
        = document == nullptr ? nullptr : document->QueryBlockDirect(m_targetBlockId);
    if (block == nullptr)
        return false;
    // The order matters: scaling and rotating act about the zero point, so the block's origin has
    // to be there first. With origin (1, 1), scale (2, 2), rotation 90 degrees and position (10,
    // 0), the point (3, 1) goes to (2, 0), (4, 0), (0, 4) and finally (10, 4).
    entity.move(block->getOrigin().Negate());
    entity.scale(m_scaleFactors, RVector::Null);
    // A nested rotation of 30 degrees becomes 30 - 60 = -30. The pivot is the nested reference's
    // own position, which therefore stays where the scaling put it.
    if (m_scaleFactors.GetY() < 0) {
        // Scaling mirrored a nested reference's position and y scale; turning it back by
        // twice its rotation makes it the mirror image of the whole nested block.
        if (auto* nested = dynamic_cast<RBlockReferenceData*>(&entity.getData()))
            nested->rotate(-2 * nested->getRotation(), nested->getPosition());
    }
    entity.rotate(m_rotation, RVector::Null);
    entity.move(m_position);
    return true;
}

std::string RBlockReferenceData::getTargetBlockName() const
{
    return getDocument() == nullptr ? std::string() : getDocument()->GetBlockName(m_targetBlockId);
}
