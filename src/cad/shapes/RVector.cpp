/*
 * Does the arithmetic on points and vectors, carrying a validity flag through each chain of
 * operations. Methods that return new vectors go through the public constructor, which turns a
 * non-finite result into an invalid vector; in-place methods write the fields directly and handle
 * the flag themselves. Rotation and reflection work in polar form, built on `Length2D`,
 * `DirectionAngle` and `AssignPolar`, and so act in the x-y plane. Operations about a centre
 * subtract it, apply the change about the origin and add it back.
 */
#include "cad/shapes/RVector.h"

#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/ShapeHelpers_p.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numbers>

using namespace ShapeHelpers;

namespace {

// √(x² + y² + z²) of finite components. The plain sum serves unless it overflows or loses
// precision below the normal range; then the components are scaled by the largest first.
double euclideanLength(double x, double y, double z)
{
    // Squares can overflow although the length itself fits: for (3e200, 4e200, 0) the sum is
    // infinite. Scaling by 4e200 gives √(0.5625 + 1) = 1.25 and a length of 5e200.
    const double sum = x * x + y * y + z * z;
    if (sum >= DBL_MIN && sum <= DBL_MAX)
        return std::sqrt(sum);
    const double largest = std::max({ std::fabs(x), std::fabs(y), std::fabs(z) });
    // A zero vector also falls below the normal range; returning here avoids 0 / 0.
    if (largest == 0)
        return 0;
    const double sx = x / largest;
    const double sy = y / largest;
    const double sz = z / largest;
    return largest * std::sqrt(sx * sx + sy * sy + sz * sz);
}

// The first entry combined with each following one in list order; the null vector for an
// empty list.
RVector foldedInOrder(
    const std::vector<RVector>& list, RVector (*combine)(const RVector&, const RVector&))
{
    // `front` must not be called on an empty list. In a filled one, a single invalid entry makes
    // the result invalid, since both combining functions require two valid operands.
    if (list.empty())
        return RVector::Null;
    RVector result = list.front();
    for (std::size_t i = 1; i < list.size(); ++i)
        result = combine(result, list[i]);
    return result;
}

} // namespace

// The finite check is what turns an overflow or a division by zero in the operations below into an
// invalid vector.
RVector::RVector(double x, double y, double z, bool valid)
    : m_x(x)
    , m_y(y)
    , m_z(z)
    , m_valid(valid && std::isfinite(x) && std::isfinite(y) && std::isfinite(z))
{
}

bool RVector::Equals(const RVector& other) const
{
    // With at least one invalid operand, the flags match only when both are invalid.
    if (!m_valid || !other.m_valid)
        return m_valid == other.m_valid;
    return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z;
}

bool RVector::AlmostEquals(const RVector& other, double tolerance) const
{
    return std::fabs(m_x - other.m_x) < tolerance && std::fabs(m_y - other.m_y) < tolerance
        && std::fabs(m_z - other.m_z) < tolerance;
}

RVector RVector::Plus(const RVector& other) const
{
    return { m_x + other.m_x, m_y + other.m_y, m_z + other.m_z, m_valid && other.m_valid };
}

RVector RVector::Minus(const RVector& other) const
{
    return { m_x - other.m_x, m_y - other.m_y, m_z - other.m_z, m_valid && other.m_valid };
}

RVector RVector::Negate() const
{
    return { -m_x, -m_y, -m_z, m_valid };
}

RVector RVector::Scaled(double factor) const
{
    return { m_x * factor, m_y * factor, m_z * factor, m_valid };
}

RVector RVector::Divided(double divisor) const
{
    return { m_x / divisor, m_y / divisor, m_z / divisor, m_valid };
}

RVector RVector::MultipliedBy(const RVector& factors) const
{
    return { m_x * factors.m_x, m_y * factors.m_y, m_z * factors.m_z, m_valid };
}

// t is not clamped: values outside 0 to 1 continue the line beyond the two points. From x = 2 to x
// = 6, t = 0.25 gives 3 and t = 2 gives 10.
RVector RVector::Interpolate(const RVector& other, double t) const
{
    return { m_x + (other.m_x - m_x) * t, m_y + (other.m_y - m_y) * t,
        m_z + (other.m_z - m_z) * t };
}

RVector RVector::UnitVector() const
{
    const double length = Length();
    // Written as a negated comparison so that the NaN length of an invalid vector is refused too.
    if (!(length >= 1e-9))
        return Invalid;
    return Divided(length);
}

RVector RVector::Normalized() const
{
    return Divided(Length());
}

double RVector::Dot(const RVector& a, const RVector& b)
{
    return a.m_x * b.m_x + a.m_y * b.m_y + a.m_z * b.m_z;
}

RVector RVector::Cross(const RVector& a, const RVector& b)
{
    return { a.m_y * b.m_z - a.m_z * b.m_y, a.m_z * b.m_x - a.m_x * b.m_z,
        a.m_x * b.m_y - a.m_y * b.m_x, a.m_valid && b.m_valid };
}

RVector RVector::Maximum(const RVector& a, const RVector& b)
{
    return { std::max(a.m_x, b.m_x), std::max(a.m_y, b.m_y), std::max(a.m_z, b.m_z),
        a.m_valid && b.m_valid };
}

RVector RVector::Minimum(const RVector& a, const RVector& b)
{
    return { std::min(a.m_x, b.m_x), std::min(a.m_y, b.m_y), std::min(a.m_z, b.m_z),
        a.m_valid && b.m_valid };
}

RVector RVector::MaximumOf(const std::vector<RVector>& list)
{
    return foldedInOrder(list, &RVector::Maximum);
}

RVector RVector::MinimumOf(const std::vector<RVector>& list)
{
    return foldedInOrder(list, &RVector::Minimum);
}

// The offset is read again for each entry, so it must not refer to an element of the list: that
// element would be doubled, and the later ones moved by the doubled value.
void RVector::TranslateAll(std::vector<RVector>& list, const RVector& offset)
{
    for (RVector& v : list)
        v.Add(offset);
}

void RVector::RotateAll(std::vector<RVector>& list, double angle)
{
    for (RVector& v : list)
        v.Rotate(angle);
}

void RVector::ScaleAll(std::vector<RVector>& list, const RVector& factors, const RVector& centre)
{
    for (RVector& v : list)
        v.ScaleAround(factors, centre);
}

double RVector::Length() const
{
    return m_valid ? euclideanLength(m_x, m_y, m_z) : kNaN;
}

double RVector::Length2D() const
{
    return m_valid ? euclideanLength(m_x, m_y, 0) : kNaN;
}

double RVector::DistanceTo(const RVector& other) const
{
    // A huge number instead of NaN lets an invalid point lose a search for the smallest distance.
    if (!m_valid || !other.m_valid)
        return 1e300;
    return Minus(other).Length();
}

double RVector::DirectionAngle() const
{
    const double r = Length2D();
    // The negated comparison also catches the NaN length of an invalid vector.
    if (!(r > 1e-6))
        return 0;
    const double c = m_x / r;
    // Rounding can push the quotient just past ±1, where the arc cosine is NaN; the outer cases
    // prevent that.
    const double angle = c >= 1 ? 0 : c < -1 ? std::numbers::pi : std::acos(c);
    // The arc cosine covers only the upper half plane, so a negative y is mirrored: (0, −2) gives
    // 2π − π/2 = 3π/2. A tiny negative y beside a large x gives 2π itself, not 0.
    return m_y < 0 ? kTwoPi - angle : angle;
}

double RVector::AngleTowards(const RVector& other) const
{
    if (!m_valid || !other.m_valid)
        return kNaN;
    return other.Minus(*this).DirectionAngle();
}

int RVector::ClosestIndexOf(const std::vector<RVector>& list) const
{
    int closest = -1;
    double best = 1e300;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].m_valid)
            continue;
        const double distance = DistanceTo(list[i]);
        // The strict comparison keeps the first of equal distances. If this point is invalid, each
        // distance is 1e300 and the index stays −1.
        if (distance < best) {
            best = distance;
            closest = static_cast<int>(i);
        }
    }
    return closest;
}

RVector RVector::ClosestOf(const std::vector<RVector>& list) const
{
    const int index = ClosestIndexOf(list);
    return index < 0 ? Invalid : list[static_cast<std::size_t>(index)];
}

bool RVector::IsInside(const RBoundingBox& box) const
{
    const RVector low = box.GetMinimum();
    const RVector high = box.GetMaximum();
    return m_x >= low.m_x && m_x <= high.m_x && m_y >= low.m_y && m_y <= high.m_y && m_z >= low.m_z
        && m_z <= high.m_z;
}

RVector RVector::Add(const RVector& other)
{
    m_x += other.m_x;
    m_y += other.m_y;
    m_z += other.m_z;
    // The flag follows the operands alone; the sums are not tested for being finite, as they are
    // in `Plus`.
    m_valid = m_valid && other.m_valid;
    return *this;
}

RVector RVector::Subtract(const RVector& other)
{
    m_x -= other.m_x;
    m_y -= other.m_y;
    m_z -= other.m_z;
    m_valid = m_valid && other.m_valid;
    return *this;
}

RVector RVector::ScaleBy(double factor)
{
    m_x *= factor;
    m_y *= factor;
    m_z *= factor;
    return *this;
}

RVector RVector::Translate(const RVector& offset)
{
    return Add(offset);
}

RVector RVector::AssignPolar(double length, double angle)
{
    m_x = length * std::cos(angle);
    m_y = length * std::sin(angle);
    m_z = 0;
    // The old flag is replaced, so an invalid vector can become valid here.
    m_valid = std::isfinite(length) && std::isfinite(angle);
    return *this;
}

// The angle is read before the components are overwritten. z is lost: (3, 4, 5) set to length 10
// becomes (6, 8, 0). An invalid vector reads as angle 0 and lands on the positive x axis.
RVector RVector::SetLength2D(double length)
{
    return AssignPolar(length, DirectionAngle());
}

RVector RVector::Rotate(double angle)
{
    if (!m_valid)
        return *this;
    // Length and angle must both be taken before x changes. For (0, 2) turned by π/2 they are 2
    // and π, giving (−2, 0); z is untouched.
    const double r = Length2D();
    const double a = DirectionAngle() + angle;
    m_x = std::cos(a) * r;
    m_y = std::sin(a) * r;
    return *this;
}

RVector RVector::RotateAround(double angle, const RVector& centre)
{
    RVector relative = Minus(centre);
    relative.Rotate(angle);
    *this = centre.Plus(relative);
    return *this;
}

RVector RVector::ScaleAround(const RVector& factors, const RVector& centre)
{
    // This is the end of the recursion: the call below passes `Null`, so it goes one level deep.
    // An invalid centre does not equal `Null` and makes the result invalid.
    if (centre.Equals(Null)) {
        m_x *= factors.m_x;
        m_y *= factors.m_y;
        m_z *= factors.m_z;
        return *this;
    }
    // Scaling (5, 1) by 2 about (1, 1) takes the offset (4, 0) to (8, 0) and the point to (9, 1).
    RVector relative = Minus(centre);
    relative.ScaleAround(factors, Null);
    *this = centre.Plus(relative);
    return *this;
}

RVector RVector::ScaleUniformAround(double factor, const RVector& centre)
{
    return ScaleAround(RVector(factor, factor, factor), centre);
}

RVector RVector::MirrorAcross(const RLine& axis)
{
    const RVector start = axis.StartPoint();
    const RVector end = axis.EndPoint();
    const double a = start.AngleTowards(*this);
    const double m = start.AngleTowards(end);
    const double d = start.DistanceTo(*this);
    const double d2 = end.DistanceTo(*this);
    // A point at either end of the axis lies on it.
    if (d < 1e-6 || d2 < 1e-6)
        return *this;
    // The new angle is 2m − a, as far beyond the axis as the old one was before it. Across the
    // line from (0, 0) to (1, 1), the point (0, 2) has a = π/2 and m = π/4, so it lands at angle
    // 0, on (2, 0). An invalid point has a NaN angle and stays invalid.
    AssignPolar(d, (m - a) * 2 + a);
    return Add(start);
}

RVector RVector::MirrorAbout(const RVector& axisPoint1, const RVector& axisPoint2)
{
    return MirrorAcross(RLine(axisPoint1, axisPoint2));
}

RVector RVector::MirrorLeftRight()
{
    return MirrorAbout(Null, RVector(0, 1, 0));
}

RVector RVector::MirrorUpDown()
{
    return MirrorAbout(Null, RVector(1, 0, 0));
}

RVector RVector::MoveIfInside(const RPolyline& area, const RVector& offset)
{
    // The test uses the position before the move, so the offset is applied at most once.
    if (area.Contains(*this, false, 1e-9))
        Add(offset);
    return *this;
}
