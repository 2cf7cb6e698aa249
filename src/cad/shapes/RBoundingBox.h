#ifndef KVX_CAD_SHAPES_RBOUNDINGBOX_H
#define KVX_CAD_SHAPES_RBOUNDINGBOX_H

#include "cad/shapes/RVector.h"

#include <vector>

class RPolyline;
class RTriangle;

/// Axis-aligned 3-D box of two corners, stored exactly as given (not sorted); queries take
/// the component-wise minimum and maximum. The default box, of invalid corners, is the box of
/// nothing.
class RBoundingBox {
public:
    RBoundingBox() = default;
    RBoundingBox(const RVector& c1, const RVector& c2);
    /// From (centre − range) to (centre + range) in x and y, z 0; the centre's flag and z are
    /// not consulted.
    RBoundingBox(const RVector& centre, double range);

    /// Both corners valid.
    bool IsValid() const;
    /// The corners as given.
    const RVector& GetCorner1() const { return m_c1; }
    const RVector& GetCorner2() const { return m_c2; }
    RVector GetMinimum() const;
    RVector GetMaximum() const;
    double GetWidth() const;
    double GetHeight() const;
    /// (c1 + c2) / 2.
    RVector GetCenter() const;

    // Bounds included; validity is not consulted.
    bool ContainsPoint(const RVector& point) const;
    bool ContainsBox(const RBoundingBox& other) const;
    /// Boxes that only touch overlap.
    bool Overlaps(const RBoundingBox& other) const;
    bool IsOutside(const RBoundingBox& other) const;

    /// Sorts the corners and moves them apart by `margin` in x, y and z.
    RBoundingBox& Grow(double margin);
    /// The union; an invalid box takes no part.
    void ExtendBy(const RBoundingBox& other);

    /// (c1.x, c1.y), (c2.x, c1.y), (c2.x, c2.y), (c1.x, c2.y), z 0.
    std::vector<RVector> Corners2D() const;
    /// The four corners at c1.z as in `Corners2D`, then the same four at c2.z.
    std::vector<RVector> Corners3D() const;
    /// A closed polyline through `Corners2D` without bulges.
    RPolyline ToPolyline() const;
    /// The box's surface as twelve triangles over `Corners3D`, two per face: the four sides
    /// in turn, then the c1.z face and the c2.z face.
    std::vector<RTriangle> ToTriangles() const;

private:
    RVector m_c1 = RVector::Invalid;
    RVector m_c2 = RVector::Invalid;
};

#endif
