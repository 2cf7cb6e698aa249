#ifndef KVX_CAD_DOCUMENT_RBLOCKREFERENCEDATA_H
#define KVX_CAD_DOCUMENT_RBLOCKREFERENCEDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RVector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

/// The data of a block reference: the block it shows (-1 when none), the insertion point on
/// which the block's origin lands, the scale factors (a negative y scale mirrors) and the
/// counter-clockwise rotation. It has no shape part: its geometry is that of the block's
/// entities, cloned from the document, placed in the drawing and kept in a cache per entity id
/// until `update`; the box is cached too. Both caches are also dropped once the document's
/// block content version (`RDocument::GetBlockContentVersion`) has moved on since they were
/// filled, so that editing an entity of a block shows in the references to it.
///
/// The box is made from the block's own entities placed one by one, and from the boxes of
/// the references the block holds, each computed once in block coordinates by the stored
/// reference itself and carried into the drawing by its corners: a rotation by other than
/// right angles widens it, and the box of a nested text (which stays readable in a mirrored
/// copy) or of a nested circle or arc scaled unevenly is carried as a box, not placed as the
/// entity is. A block inserted many times over, nested many levels deep, thus costs one
/// computation per reference in the file, not one per copy drawn.
///
/// The walks through the block (`getShapes`, `getBoundingBox`, `getDistanceTo`,
/// `getNestedReferencePoints`, and the entity's export) nest at most `NestingLimit` calls deep
/// on one thread, so that a block holding itself ends. The reference at which a walk through
/// placed copies is cut loses its block for good (`getTargetBlockId` -1) and adds nothing;
/// the box, whose walk goes through the references stored in the blocks, adds nothing there
/// and cuts no block. Without a document they all answer as for an empty block.
class RBlockReferenceData : public REntityData {
public:
    static constexpr int NestingLimit = 17;

    /// A reference without a document, with empty caches.
    RBlockReferenceData(
        int targetBlockId, const RVector& position, const RVector& scaleFactors, double rotation);
    /// A copy of `other` placed in `document`, with empty caches.
    RBlockReferenceData(RDocument* document, const RBlockReferenceData& other);

    /// The shapes of the block's entities placed in the drawing, attributes left out, and with
    /// `splitComplex` every compound kind. A valid `queryBox` is taken back into the block to
    /// ask the document which of the block's entities it meets.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    /// The cached box; computed while invalid (an empty block keeps it invalid) from the
    /// block's entities placed in the drawing, a reference among them by the corners of its
    /// own box. A nesting deeper than `NestingLimit` is measured whole, its stored references
    /// deepest first; a box cut short by a block that holds itself is answered, not kept.
    RBoundingBox getBoundingBox(bool entityBoxFlag) const override;
    /// The placed entities' nested grips, in id order.
    std::vector<RVector> getNestedReferencePoints(int hint) const override;
    /// The insertion point alone.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// The smallest finite distance of the placed entities; 1e300 when none is finite, NaN
    /// without a document or when the walk is cut.
    double getDistanceTo(const RVector& point, bool limited, double range, bool option,
        double maxDistance) const override;
    /// Moves the insertion point when `referencePoint` lies within 1e-9 of it; updates in any
    /// case.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;

    using REntityData::mirror;
    using REntityData::scale;
    // The transformations change the reference's own fields and then `update`.
    /// False, changing nothing, for an invalid offset or one shorter than 1e-9.
    bool move(const RVector& offset) override;
    /// Turns the insertion point about `centre` and adds `angle` to the rotation; false,
    /// changing nothing, when |angle| is below 1e-9.
    bool rotate(double angle, const RVector& centre) override;
    /// Scales the insertion point about `centre` and multiplies the scale factors.
    bool scale(const RVector& factors, const RVector& centre) override;
    /// Mirrors the insertion point and the direction of the rotation, and negates the y scale.
    bool mirror(const RLine& axis) override;
    /// Drops both caches.
    void update() override;

    /// The block's entity of that id placed in the drawing, from the cache or cloned and
    /// placed now; null when there is none, it is undone or the block is missing. A cached
    /// entity takes the reference's selection.
    std::shared_ptr<REntity> getTransformedEntity(int entityId) const;
    /// Places an entity of the block, in block coordinates, into the drawing: from the block's
    /// origin, scaled, rotated and moved to the insertion point. A nested reference of a
    /// mirrored reference (y scale below 0) is turned into its mirror image. False, leaving
    /// `entity` alone, when the block is missing.
    bool placeInDrawing(REntity& entity) const;

    int getTargetBlockId() const { return m_targetBlockId; }
    void setTargetBlockId(int blockId) { m_targetBlockId = blockId; }
    /// The name of the target block; empty without a document.
    std::string getTargetBlockName() const;
    RVector getPosition() const { return m_position; }
    void setPosition(const RVector& position) { m_position = position; }
    RVector getScaleFactors() const { return m_scaleFactors; }
    void setScaleFactors(const RVector& factors) { m_scaleFactors = factors; }
    double getRotation() const { return m_rotation; }
    void setRotation(double rotation) { m_rotation = rotation; }

private:
    /// `queryBox` taken back from the drawing into the block; invalid when the mapping has no
    /// finite answer (a scale factor of 0).
    RBoundingBox boxInBlock(const RBoundingBox& queryBox, const RVector& blockOrigin) const;
    /// `box`, in the coordinates of a block whose base point is `blockOrigin`, placed in the
    /// drawing: the box of its eight corners placed as `placeInDrawing` places points.
    RBoundingBox boxInDrawing(const RBoundingBox& box, const RVector& blockOrigin) const;
    /// The box from the block's entities, one walk deep; nothing beyond the depth limit.
    RBoundingBox measureBox(RDocument& document, bool entityBoxFlag) const;
    /// Gives the references stored in the blocks this one reaches their boxes, those of the
    /// innermost blocks first.
    void measureNestedDeepestFirst(RDocument& document, bool entityBoxFlag) const;
    /// Whether the walk is refused at the depth limit; the reference then loses its block.
    bool isCut(bool entered) const;
    void dropCaches() const;
    /// Drops both caches when the document's block content version is not the one they were
    /// filled under.
    void dropStaleCaches() const;

    // The walks run in const queries and fill the caches, and the depth limit cuts the target.
    mutable int m_targetBlockId = RObject::InvalidId;
    RVector m_position;
    RVector m_scaleFactors;
    double m_rotation = 0;

    /// The box and the placed entities of the block, and the document's block content version
    /// they were filled under. A copy starts empty: the cached entities belong to the source's
    /// document, which the copy may outlive, and the version counts that document's changes.
    struct Caches {
        RBoundingBox boundingBox;
        std::map<int, std::shared_ptr<REntity>> entities;
        std::uint64_t version = 0;

        Caches() = default;
        Caches(const Caches&) { }
        Caches& operator=(const Caches&)
        {
            boundingBox = RBoundingBox();
            entities.clear();
            version = 0;
            return *this;
        }
    };
    mutable Caches m_caches;
};

#endif
