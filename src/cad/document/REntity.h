#ifndef KVX_CAD_DOCUMENT_RENTITY_H
#define KVX_CAD_DOCUMENT_RENTITY_H

#include "cad/document/REntityData.h"
#include "cad/document/RObject.h"

#include <memory>
#include <vector>

class RExporter;

/// A drawable object of a drawing. Each kind is a pair of an entity class and a data class
/// (`REntityData`) that the entity holds by value; nearly every operation here hands the call
/// to the data. Every kind answers one fixed type code through `getType`.
class REntity : public RObject {
public:
    /// The type codes of the entity kinds; 0 stands for any type in storage queries.
    enum Type {
        TypeAttribute = 2,
        TypeBlockReference = 4,
        TypePoint = 6,
        TypeLine = 7,
        TypeXLine = 8,
        TypeRay = 9,
        TypePolyline = 10,
        TypeArc = 11,
        TypeCircle = 12,
        TypeEllipse = 13,
        TypeSolid = 14,
        TypeTextBased = 16,
        TypeText = 17,
        TypeTrace = 18,
        TypeDimension = 19,
        TypeDimAligned = 21,
        TypeDimRotated = 22,
        TypeDimRadial = 23,
        TypeDimDiametric = 24,
        TypeDimAngular = 25,
        TypeDimOrdinate = 26,
        TypeHatch = 27,
        TypeImage = 28,
        TypeLeader = 29,
        TypeSpline = 30
    };

    /// The dimension codes, 19 to 26.
    static bool isDimensionKind(int type);
    /// Attributes, texts, dimensions and hatches: kinds whose geometry is made of parts.
    static bool isCompoundKind(int type);

    bool isSelected() const override { return getData().isSelected(); }
    int getComplexity() const override { return 1; }
    virtual int getType() const = 0;
    virtual REntityData& getData() = 0;
    virtual const REntityData& getData() const = 0;
    virtual void setSelected(bool selected) { getData().setSelected(selected); }
    virtual RBoundingBox getBoundingBox(bool entityBoxFlag) const;
    virtual std::vector<RBoundingBox> getBoundingBoxes(bool entityBoxFlag) const;
    virtual RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const;
    virtual std::shared_ptr<RShape> getNearestShape(
        const RVector& point, double range, bool splitComplex) const;
    virtual bool liesInsideBox(const RBoundingBox& box) const;
    virtual bool liesOnEntity(const RVector& point, bool limited) const;
    virtual bool intersectsWith(const RShape& shape) const;
    virtual double getDistanceTo(const RVector& point, bool limited, double range, bool option,
        double maxDistance) const;
    virtual RVector getVectorToPoint(
        const RVector& point, bool limited, double maxDistance) const;
    virtual std::vector<RVector> getNestedReferencePoints(int hint) const;
    virtual std::vector<RVector> getReferencePoints(int hint) const;
    virtual RVector getPointOnEntity() const;
    virtual std::vector<RVector> getEndPoints(const RBoundingBox& queryBox) const;
    virtual std::vector<RVector> getMiddlePoints(const RBoundingBox& queryBox) const;
    virtual std::vector<RVector> getCentrePoints(const RBoundingBox& queryBox) const;
    virtual RVector getClosestPointOnEntity(
        const RVector& point, double range, bool limited) const;
    virtual std::vector<RVector> getPointsAtDistanceFromEnds(
        double distance, int from, const RBoundingBox& queryBox) const;
    virtual std::vector<RVector> getIntersectionPoints(const RShape& shape, bool limited,
        const RBoundingBox& queryBox, bool splitComplex) const;
    /// The intersections with `other`'s shapes; an entity intersected with itself (same
    /// valid id and document) that is a polyline or spline-like asks for self-intersections.
    virtual std::vector<RVector> getIntersectionPoints(const REntity& other, bool limited,
        const RBoundingBox& queryBox, bool splitComplex) const;
    /// `getIntersectionPoints` with `shape` and `splitComplex` set.
    virtual std::vector<RVector> getIntersectionPoints(
        const RShape& shape, bool limited, const RBoundingBox& queryBox) const;
    virtual bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint);
    virtual bool move(const RVector& offset);
    virtual bool rotate(double angle, const RVector& centre);
    virtual bool scale(double factor, const RVector& centre);
    virtual bool scale(const RVector& factors, const RVector& centre);
    virtual bool mirror(const RVector& axisPoint1, const RVector& axisPoint2);
    virtual bool mirror(const RLine& axis);
    virtual bool flipHorizontal();
    virtual bool flipVertical();
    virtual bool stretch(const RPolyline& area, const RVector& offset);
    virtual RShape* asShape();
    virtual const RShape* asShapeReadOnly() const;
    /// Hands the entity's geometry to `exporter`; kinds without an export hand nothing.
    virtual void exportEntity(RExporter& exporter, bool preview, bool forceSelected) const;

    /// The layer of the entity's data.
    int getLayerId() const { return getData().getLayerId(); }

    // The data's resolution of the attributes, looking past this entity when it is the
    // innermost reference of `stack` itself.
    RColor getColor(bool resolve, const RBlockReferenceStack& stack) const;
    int getLinetypeId(bool resolve, const RBlockReferenceStack& stack) const;
    int getLineweight(bool resolve, const RBlockReferenceStack& stack) const;

    /// False when the entity's layer is frozen or it references a frozen block; true without
    /// a document.
    bool isVisible() const;
    /// False on a locked layer, and when invisible unless `allowInvisible`; true without a
    /// document.
    bool isEditable(bool allowInvisible) const;

protected:
    explicit REntity(RDocument* document, int id = InvalidId);
    REntity(const REntity&) = default;
    REntity& operator=(const REntity&) = default;

private:
    RBlockReferenceStack withoutSelf(const RBlockReferenceStack& stack) const;
};

#endif
