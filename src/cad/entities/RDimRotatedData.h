#ifndef KVX_CAD_ENTITIES_RDIMROTATEDDATA_H
#define KVX_CAD_ENTITIES_RDIMROTATEDDATA_H

#include "cad/entities/RDimLinearData.h"

class RLine;

/// The data of a rotated dimension: the distance between the extension points measured
/// along a fixed direction, the rotation, on the dimension line through the definition
/// point. Its shapes are cached: dimension line, two arrows, two extension lines and the
/// label glyphs.
class RDimRotatedData : public RDimLinearData {
public:
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RDimRotatedData(RDocument* document, const RDimRotatedData& other);
    /// The importer's form: `data` with the two measured points and the rotation in radians.
    RDimRotatedData(const RDimensionData& data, const RVector& extensionPoint1,
        const RVector& extensionPoint2, double rotation);

    /// The definition point, the label point and the two extension points.
    std::vector<RVector> getReferencePoints(int hint) const override;
    using RDimLinearData::mirror;
    /// Also turns the rotation.
    bool rotate(double angle, const RVector& centre) override;
    /// Also mirrors the direction of the dimension line.
    bool mirror(const RLine& axis) override;
    /// Also needs a finite rotation.
    bool isValid() const override;
    double getMeasuredValue() const override;
    std::string getMeasuredValueText() const override;
    void updateShapes() const override;
    /// Puts the definition point on the projection of `point` onto the dimension line;
    /// false when there is none.
    bool projectDefinitionPoint(const RVector& point);

    double getRotation() const { return m_rotation; }

private:
    /// The infinite dimension line through the definition point along the rotation.
    RLine dimensionLine() const;
    /// `point` projected onto `dimensionLine`.
    RVector projected(const RVector& point) const;

    double m_rotation = 0;
};

#endif
