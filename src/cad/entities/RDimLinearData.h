#ifndef KVX_CAD_ENTITIES_RDIMLINEARDATA_H
#define KVX_CAD_ENTITIES_RDIMLINEARDATA_H

#include "cad/entities/RDimensionData.h"

/// The data of the dimensions that measure between two extension points (aligned and
/// rotated). The extension points move with the transformations and stretch; a label that
/// does not fit on a short dimension line moves beyond its end.
class RDimLinearData : public RDimensionData {
public:
    /// Both extension points invalid.
    explicit RDimLinearData(RDocument* document);
    /// `data` with the two measured points.
    RDimLinearData(
        const RDimensionData& data, const RVector& extensionPoint1, const RVector& extensionPoint2);

    /// Also drags the extension points, which makes the text position automatic; a kind may
    /// hold its dimension line in place through `adjustDefinitionPoint`.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
    /// Moves the extension points inside `area`; the definition point and label stay.
    bool stretch(const RPolyline& area, const RVector& offset) override;
    /// Stores the point and lets the kind adjust it.
    void setDefinitionPoint(const RVector& point) override;
    void updateTextData() const override;
    /// Called before the extension points change (old to new) or after the definition point
    /// moved; nothing here. True when the definition point was adjusted.
    virtual bool adjustDefinitionPoint(const RVector& oldPoint1, const RVector& oldPoint2,
        const RVector& newPoint1, const RVector& newPoint2);

    /// Moves the definition point by `distance` away from the nearer extension point
    /// (extension point 2 on a tie): a positive distance moves the dimension line away from
    /// the measured points. A definition point on that extension point has no direction and
    /// stays.
    void MoveDimensionLine(double distance);

    RVector getExtensionPoint1() const { return m_extensionPoint1; }
    RVector getExtensionPoint2() const { return m_extensionPoint2; }

protected:
    std::vector<RVector*> addedPoints() override;

    RVector m_extensionPoint1;
    RVector m_extensionPoint2;
};

#endif
