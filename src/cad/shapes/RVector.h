#ifndef KVX_CAD_SHAPES_RVECTOR_H
#define KVX_CAD_SHAPES_RVECTOR_H

#include <vector>

class RBoundingBox;
class RLine;
class RPolyline;

/// The point and vector of the CAD core: x, y, z and a validity flag. An invalid vector is the
/// value for "no point"; operations pass the flag on instead of failing. Angles are radians,
/// counter-clockwise from the positive x axis, taken in the x-y plane.
class RVector {
public:
    /// The invalid vector (0, 0, 0, invalid) and the null vector (0, 0, 0, valid).
    static const RVector Invalid;
    static const RVector Null;

    /// The invalid vector.
    RVector() = default;
    /// Valid only when `valid` is asked for and x, y and z are all finite.
    RVector(double x, double y, double z = 0, bool valid = true);

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    double GetZ() const { return m_z; }
    bool IsValid() const { return m_valid; }

    /// Two invalid vectors are equal whatever their components; valid ones compare x, y, z
    /// exactly.
    bool Equals(const RVector& other) const;
    bool operator==(const RVector& other) const { return Equals(other); }
    /// |dx|, |dy| and |dz| all strictly below `tolerance`; the flags are not consulted.
    bool AlmostEquals(const RVector& other, double tolerance) const;

    // New vectors. Unless said otherwise a result is valid when its operands are valid and
    // its components finite.
    RVector Plus(const RVector& other) const;
    RVector Minus(const RVector& other) const;
    RVector Negate() const;
    RVector Scaled(double factor) const;
    RVector Divided(double divisor) const;
    /// Component-wise product; the factor vector's flag is not consulted.
    RVector MultipliedBy(const RVector& factors) const;
    /// this + (other − this)·t, valid when finite (the operands' flags are not consulted).
    RVector Interpolate(const RVector& other, double t) const;
    /// this / length; invalid when the 3-D length is below 1e-9.
    RVector UnitVector() const;
    /// this / length without a guard: a zero vector comes out invalid.
    RVector Normalized() const;

    /// Flags not consulted.
    static double Dot(const RVector& a, const RVector& b);
    static RVector Cross(const RVector& a, const RVector& b);
    static RVector Maximum(const RVector& a, const RVector& b);
    static RVector Minimum(const RVector& a, const RVector& b);
    /// The component-wise maximum / minimum of the list, folded in order; the null vector for
    /// an empty list.
    static RVector MaximumOf(const std::vector<RVector>& list);
    static RVector MinimumOf(const std::vector<RVector>& list);
    static void TranslateAll(std::vector<RVector>& list, const RVector& offset);
    static void RotateAll(std::vector<RVector>& list, double angle);
    static void ScaleAll(std::vector<RVector>& list, const RVector& factors, const RVector& centre);

    /// 3-D length; NaN for an invalid vector.
    double Length() const;
    /// Length in the x-y plane; NaN for an invalid vector.
    double Length2D() const;
    /// 3-D distance; 1e300 when either vector is invalid.
    double DistanceTo(const RVector& other) const;
    /// The angle of (x, y) in [0, 2π], through the arc cosine; 0 when the x-y length is not
    /// above 1e-6 (also for an invalid vector).
    double DirectionAngle() const;
    /// The direction angle of other − this; NaN when either vector is invalid.
    double AngleTowards(const RVector& other) const;
    /// The index of the valid entry nearest to this point, the first of equally near ones;
    /// −1 when there is none.
    int ClosestIndexOf(const std::vector<RVector>& list) const;
    /// The entry at `ClosestIndexOf`, or the invalid vector.
    RVector ClosestOf(const std::vector<RVector>& list) const;
    /// Inside the box in x, y and z, bounds included; the flags are not consulted.
    bool IsInside(const RBoundingBox& box) const;

    // In-place changes; each returns the new value.
    /// this += other; valid when both were valid.
    RVector Add(const RVector& other);
    /// this −= other; valid when both were valid.
    RVector Subtract(const RVector& other);
    /// Multiplies x, y and z; the flag stays.
    RVector ScaleBy(double factor);
    RVector Translate(const RVector& offset);
    /// (length·cos angle, length·sin angle, 0), valid when both are finite.
    RVector AssignPolar(double length, double angle);
    /// `AssignPolar` with the current direction angle.
    RVector SetLength2D(double length);
    /// Rotation about the origin in polar form; an invalid vector stays as it is. A vector
    /// shorter than 1e-6 in x-y ends at the angle itself, as its direction reads as 0.
    RVector Rotate(double angle);
    RVector RotateAround(double angle, const RVector& centre);
    /// Scales by the factor vector about `centre`.
    RVector ScaleAround(const RVector& factors, const RVector& centre);
    RVector ScaleUniformAround(double factor, const RVector& centre);
    /// Reflection across the infinite line through the axis's two points; a point within 1e-6
    /// of either axis point stays. The new z is the axis start's.
    RVector MirrorAcross(const RLine& axis);
    RVector MirrorAbout(const RVector& axisPoint1, const RVector& axisPoint2);
    /// Reflection across the y axis.
    RVector MirrorLeftRight();
    /// Reflection across the x axis.
    RVector MirrorUpDown();
    /// Moves the point by `offset` when `area` contains it (a point on the border does not
    /// count, tolerance 1e-9).
    RVector MoveIfInside(const RPolyline& area, const RVector& offset);

private:
    struct Raw { };
    constexpr RVector(double x, double y, double z, bool valid, Raw)
        : m_x(x)
        , m_y(y)
        , m_z(z)
        , m_valid(valid)
    {
    }

    double m_x = 0;
    double m_y = 0;
    double m_z = 0;
    bool m_valid = false;
};

inline constexpr RVector RVector::Invalid { 0, 0, 0, false, RVector::Raw {} };
inline constexpr RVector RVector::Null { 0, 0, 0, true, RVector::Raw {} };

#endif
