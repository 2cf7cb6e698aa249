#ifndef KVX_CAD_DOCUMENT_RENTITYDATA_H
#define KVX_CAD_DOCUMENT_RENTITYDATA_H

#include "cad/document/RObject.h"
#include "cad/linetypes/RDashPattern.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RVector.h"
#include "cad/variant/RColor.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class RDocument;
class REntity;
class RLine;
class RPolyline;
class RShape;

/// The block references through which an entity is being drawn or exported, innermost last.
/// By-block attributes resolve against them; the pointers are not owned.
using RBlockReferenceStack = std::deque<const REntity*>;
using RShapeList = std::vector<std::shared_ptr<RShape>>;

/// The attributes and geometry of one entity, held by value by its `REntity`: layer, block,
/// parent, linetype, linetype scale, lineweight, colour, draw order and selection. Kinds with
/// geometry derive from a shape as well and hand it out through `asShape`; the generic
/// queries and transformations here work on the shapes that `getShapes` answers.
///
/// A query box, where one is taken, limits the shapes to those meeting it; the default
/// (invalid) box selects every shape. `splitComplex` leaves out the parts of compound kinds
/// (texts, dimensions, hatches) where a kind has them.
class REntityData {
public:
    /// Lineweight codes besides weights in 1/100 mm: by layer, by block, and the default and
    /// the unset code, which both resolve to 0.
    static constexpr int LineweightByLayer = -1;
    static constexpr int LineweightByBlock = -2;
    static constexpr int LineweightDefault = -3;
    static constexpr int LineweightUnset = -4;

    explicit REntityData(RDocument* document);
    virtual ~REntityData() = default;

    /// The geometry as new shapes owned by the caller; none by default.
    virtual RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const;
    /// The shape, or piece of a polyline or other explodable shape, nearest to `point`. With
    /// a valid `range` only shapes meeting the square of that half-width count. A single
    /// shape is answered whatever its distance; null when there is none.
    virtual std::shared_ptr<RShape> getNearestShape(
        const RVector& point, double range, bool splitComplex) const;
    /// The shape part of kinds that are a shape; null by default.
    virtual RShape* asShape();
    virtual const RShape* asShapeReadOnly() const;
    /// The union of the shapes' bounds; invalid without shapes. `entityBoxFlag` is for the
    /// kinds that tell two boxes apart.
    virtual RBoundingBox getBoundingBox(bool entityBoxFlag) const;
    /// The boxes the spatial index keeps: `getBoundingBox` alone unless a kind splits it.
    virtual std::vector<RBoundingBox> getBoundingBoxes(bool entityBoxFlag) const;
    virtual bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected) { m_selected = selected; }
    virtual int getDrawOrder() const { return m_drawOrder; }
    virtual void setDrawOrder(int drawOrder) { m_drawOrder = drawOrder; }
    virtual void setLayerId(int layerId) { m_layerId = layerId; }
    virtual void setBlockId(int blockId) { m_blockId = blockId; }
    virtual void setParentId(int parentId) { m_parentId = parentId; }
    virtual void setLinetypeId(int linetypeId) { m_linetypeId = linetypeId; }
    /// With `resolve`, a by-layer linetype becomes the layer's (-1 without the layer) and a
    /// by-block one that of the innermost reference of `stack` (-1 with an empty stack);
    /// nothing resolves without a document.
    virtual int getLinetypeId(bool resolve, const RBlockReferenceStack& stack) const;
    virtual int getLinetypeId() const { return m_linetypeId; }
    /// The document's linetype of the pattern's name; -1 when it has none. Nothing without a
    /// document.
    virtual void setLinetype(const RDashPattern& pattern);
    /// The pattern of the entity's linetype; the default pattern when there is none.
    virtual RDashPattern getDashPattern() const;
    virtual void setLinetypeScale(double scale) { m_linetypeScale = scale; }
    virtual double getLinetypeScale() const { return m_linetypeScale; }
    /// With `resolve`, by layer becomes the layer's lineweight and by block that of the
    /// innermost reference of `stack`; whatever cannot be resolved, and the two default codes,
    /// give 0.
    virtual int getLineweight(bool resolve, const RBlockReferenceStack& stack) const;
    virtual int getLineweight() const { return m_lineweight; }
    /// With `resolve`, by layer becomes the layer's colour and by block the colour of the
    /// innermost reference of `stack`; without the layer or the reference the answer is the
    /// fixed standard white.
    virtual RColor getColor(bool resolve, const RBlockReferenceStack& stack) const;
    virtual RColor getColor() const { return m_color; }
    /// The grips of nested entities; `getReferencePoints` (0) unless a kind has nesting.
    virtual std::vector<RVector> getNestedReferencePoints(int hint) const;
    /// The grips of the kind.
    virtual std::vector<RVector> getReferencePoints(int hint) const = 0;
    /// The first end point; without one the point of the entity closest to the origin.
    virtual RVector getPointOnEntity() const;
    virtual std::vector<RVector> getEndPoints(const RBoundingBox& queryBox) const;
    virtual std::vector<RVector> getMiddlePoints(const RBoundingBox& queryBox) const;
    virtual std::vector<RVector> getCentrePoints(const RBoundingBox& queryBox) const;
    /// The points `distance` along each shape from its start (bit 1 of `from`) and its end
    /// (bit 2).
    virtual std::vector<RVector> getPointsAtDistanceFromEnds(
        double distance, int from, const RBoundingBox& queryBox) const;
    /// The nearest point on any shape; the invalid vector without shapes. `range` is unused.
    virtual RVector getClosestPointOnEntity(
        const RVector& point, double range, bool limited) const;
    /// The intersections of every own shape with `shape`, concatenated in shape order.
    virtual std::vector<RVector> getIntersectionPoints(const RShape& shape, bool limited,
        const RBoundingBox& queryBox, bool splitComplex) const;
    /// The intersections of every own shape with every shape of `other`; `same` asks for
    /// self-intersections when `other` is this very data.
    virtual std::vector<RVector> getIntersectionPoints(const REntityData& other, bool limited,
        bool same, const RBoundingBox& queryBox, bool splitComplex) const;
    /// The shortest vector from the flattened shapes to `point`; invalid without shapes.
    virtual RVector getVectorToPoint(
        const RVector& point, bool limited, double maxDistance) const;
    /// The length of `getVectorToPoint`; NaN when that is invalid. `range` and `option` are
    /// for kinds that pass them on.
    virtual double getDistanceTo(const RVector& point, bool limited, double range, bool option,
        double maxDistance) const;
    virtual bool liesInsideBox(const RBoundingBox& box) const;
    /// Whether `point` lies within 1e-4 of one of the shapes.
    virtual bool liesOnEntity(const RVector& point, bool limited) const;
    /// Whether one of the shapes intersects `shape` within both extents.
    virtual bool intersectsWith(const RShape& shape) const;
    /// Moves the grip at `referencePoint` to `targetPoint`; true when something moved.
    virtual bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
        = 0;
    // The transformations change the shape part; false when there is none.
    virtual bool move(const RVector& offset);
    virtual bool rotate(double angle, const RVector& centre);
    virtual bool scale(double factor, const RVector& centre);
    virtual bool scale(const RVector& factors, const RVector& centre);
    virtual bool mirror(const RVector& axisPoint1, const RVector& axisPoint2);
    virtual bool mirror(const RLine& axis);
    /// Mirrors across the y axis.
    virtual bool flipHorizontal();
    /// Mirrors across the x axis.
    virtual bool flipVertical();
    /// Moves the points of the shape part that `area` contains by `offset`.
    virtual bool stretch(const RPolyline& area, const RVector& offset);
    /// Drops whatever a kind derives and caches from its fields; nothing here.
    virtual void update() { }

    RDocument* getDocument() const { return m_document; }
    void setDocument(RDocument* document) { m_document = document; }
    int getLayerId() const { return m_layerId; }
    int getBlockId() const { return m_blockId; }
    int getParentId() const { return m_parentId; }
    /// The name of the entity's layer; empty without a document or layer.
    std::string getLayerName() const;
    void setLineweight(int lineweight) { m_lineweight = lineweight; }
    void setColor(const RColor& color) { m_color = color; }
    /// A mark that exporters may ask for (`RExporter::IsEntityFlagged`); false by default.
    bool getFlag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }

protected:
    REntityData(const REntityData&) = default;
    REntityData& operator=(const REntityData&) = default;

private:
    RDocument* m_document = nullptr;
    bool m_selected = false;
    bool m_flag = false;
    int m_drawOrder = 0;
    int m_layerId = RObject::InvalidId;
    int m_blockId = RObject::InvalidId;
    int m_parentId = RObject::InvalidId;
    int m_linetypeId = RObject::InvalidId;
    double m_linetypeScale = 1.0;
    int m_lineweight = LineweightUnset;
    RColor m_color;
};

#endif
