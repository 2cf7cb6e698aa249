/*
 * Keeps three corners and answers questions about them in two ways. The plane side (inside test,
 * signed distance, plane constant) starts from the normal, which is worked out from the corners at
 * each call; the corners are the only state, so nothing can go stale. The outline side builds
 * temporary lines through `edge` and combines their answers. Transformations change the corners in
 * place, keeping their order, on which both the edges and the direction of the normal depend.
 */
#include "cad/shapes/RTriangle.h"

#include "cad/shapes/RLine.h"
#include "cad/shapes/ShapeHelpers_p.h"

#include <cmath>

using namespace ShapeHelpers;

namespace {

// The half opening of an arrow head.
constexpr double kArrowHalfOpening = 0.165;

} // namespace

RTriangle::RTriangle(const RVector& corner0, const RVector& corner1, const RVector& corner2)
    : m_corners { corner0, corner1, corner2 }
{
}

RTriangle RTriangle::ArrowHeadAt(const RVector& tip, double angle, double size)
{
    // The slanted edges are longer than the head: dividing by the cosine puts the base exactly
    // `size` behind the tip. For size 1 the side is about 1.0138, and with the tip at the origin
    // and angle 0 the base corners come out at (−1, ∓0.1665).
    const double side = size / std::cos(kArrowHalfOpening);
    const auto baseCorner = [&](double edgeAngle) {
        return RVector(
            tip.GetX() - side * std::cos(edgeAngle), tip.GetY() - side * std::sin(edgeAngle), 0);
    };
    return RTriangle(
        tip, baseCorner(angle + kArrowHalfOpening), baseCorner(angle - kArrowHalfOpening));
}

RVector RTriangle::GetCorner(int index) const
{
    // The array access below does not check its index.
    if (index < 0 || index > 2)
        return RVector::Invalid;
    return m_corners[index];
}

double RTriangle::PlaneConstant() const
{
    // The normal is not of unit length, so the constant carries the same scale; `DistanceTo`
    // divides both by it together.
    return -RVector::Dot(NormalVector(), m_corners[0]);
}

// Solves g = u·e + v·f from dot products, where u is the share towards corner 2 and v the share
// towards corner 1. The point's height above the plane is not tested.
bool RTriangle::IsPointInside(const RVector& point, bool openWedge) const
{
    // Drop the coordinate along which the normal is largest: the projection onto the other
    // two keeps the triangle from degenerating.
    const RVector n = NormalVector();
    const double nx = std::fabs(n.GetX());
    const double ny = std::fabs(n.GetY());
    const double nz = std::fabs(n.GetZ());
    // A tie for the largest component goes to the later axis. A triangle parallel to the x-y plane
    // drops z.
    const int dropped = (nx > ny && nx > nz) ? 0 : (ny > nz ? 1 : 2);
    // Zeroing the dropped coordinate lets the 3-D dot products below work as 2-D ones.
    const auto project = [dropped](const RVector& v) {
        return RVector(dropped == 0 ? 0 : v.GetX(), dropped == 1 ? 0 : v.GetY(),
            dropped == 2 ? 0 : v.GetZ());
    };
    const RVector c0 = project(m_corners[0]);
    const RVector e = project(m_corners[2]).Minus(c0);
    const RVector f = project(m_corners[1]).Minus(c0);
    const RVector g = project(point).Minus(c0);
    const double d00 = RVector::Dot(e, e);
    const double d01 = RVector::Dot(e, f);
    const double d02 = RVector::Dot(e, g);
    const double d11 = RVector::Dot(f, f);
    const double d12 = RVector::Dot(f, g);
    const double k = 1 / (d00 * d11 - d01 * d01);
    const double u = (d11 * d02 - d01 * d12) * k;
    const double v = (d00 * d12 - d01 * d02) * k;
    // With corners (0, 0), (4, 0), (0, 4), the point (1, 1) gives u = v = 0.25 and is inside. The
    // point (3, 3) gives 0.75 each, a sum of 1.5, so only the open wedge accepts it.
    return u > 0 && v > 0 && (openWedge || u + v < 1);
}

std::unique_ptr<RShape> RTriangle::Clone() const
{
    return std::make_unique<RTriangle>(*this);
}

RBoundingBox RTriangle::ComputeBounds() const
{
    return { RVector::Minimum(RVector::Minimum(m_corners[0], m_corners[1]), m_corners[2]),
        RVector::Maximum(RVector::Maximum(m_corners[0], m_corners[1]), m_corners[2]) };
}

void RTriangle::FlattenTo2D()
{
    for (RVector& corner : m_corners)
        corner = flattened(corner);
}

double RTriangle::Length() const
{
    return edge(0).Length() + edge(1).Length() + edge(2).Length();
}

RVector RTriangle::VectorFromShape(const RVector& point, bool limited, double maximumDistance) const
{
    const RVector v0 = edge(0).VectorFromShape(point, limited, maximumDistance);
    const RVector v1 = edge(1).VectorFromShape(point, limited, maximumDistance);
    const RVector v2 = edge(2).VectorFromShape(point, limited, maximumDistance);
    // NaN lengths of invalid vectors never win a comparison.
    if (v0.Length() < v1.Length() && v0.Length() < v2.Length())
        return v0;
    if (v1.Length() < v2.Length())
        return v1;
    return v2;
}

double RTriangle::DistanceTo(const RVector& point, bool limited, double) const
{
    const RVector n = NormalVector();
    const double length = n.Length();
    // For corners (0, 0, 5), (2, 0, 5), (0, 2, 5) the normal is (0, 0, 4) and the constant −20; a
    // point at z 7 gives (28 − 20) / 4 = 2.
    const double distance = (RVector::Dot(n, point) + PlaneConstant()) / length;
    if (!limited)
        return distance;
    // The distance is signed, so this one subtraction reaches the plane from either side.
    const RVector projected = point.Minus(n.Divided(length).Scaled(distance));
    return IsPointInside(projected, false) ? distance : 1e300;
}

std::vector<RVector> RTriangle::EndPointList() const
{
    return { m_corners[0], m_corners[1], m_corners[2] };
}

std::vector<RVector> RTriangle::MidPointList() const
{
    return { edge(0).MiddlePoint(), edge(1).MiddlePoint(), edge(2).MiddlePoint() };
}

std::vector<RVector> RTriangle::CentrePointList() const
{
    return MidPointList();
}

std::vector<RVector> RTriangle::PointsAtDistanceFromEnds(double distance, int) const
{
    std::vector<RVector> points;
    for (int i = 0; i < 3; ++i) {
        const std::vector<RVector> onEdge = edge(i).PointsAtDistanceFromEnds(distance, 3);
        points.insert(points.end(), onEdge.begin(), onEdge.end());
    }
    return points;
}

bool RTriangle::Translate(const RVector& offset)
{
    for (RVector& corner : m_corners)
        corner.Translate(offset);
    return true;
}

bool RTriangle::RotateAbout(double angle, const RVector& centre)
{
    for (RVector& corner : m_corners)
        corner.RotateAround(angle, centre);
    return true;
}

bool RTriangle::ScaleAbout(const RVector& factors, const RVector& centre)
{
    for (RVector& corner : m_corners)
        corner.ScaleAround(factors, centre);
    return true;
}

bool RTriangle::MirrorAcross(const RLine& axis)
{
    for (RVector& corner : m_corners)
        corner.MirrorAcross(axis);
    return true;
}

bool RTriangle::MirrorLeftRight()
{
    for (RVector& corner : m_corners)
        corner.MirrorLeftRight();
    return true;
}

bool RTriangle::MirrorUpDown()
{
    for (RVector& corner : m_corners)
        corner.MirrorUpDown();
    return true;
}

// Its length is twice the triangle's area, and swapping two corners turns it round. Corners on one
// line give a zero vector that still counts as valid. The plane methods call this virtual method,
// so an override changes them all.
RVector RTriangle::NormalVector() const
{
    const RVector a = m_corners[0].Minus(m_corners[2]);
    const RVector b = m_corners[1].Minus(m_corners[2]);
    if (!a.IsValid() || !b.IsValid())
        return RVector::Invalid;
    return RVector::Cross(a, b);
}

std::vector<std::shared_ptr<RShape>> RTriangle::SplitIntoSegments(int) const
{
    return { std::make_shared<RLine>(edge(0)), std::make_shared<RLine>(edge(1)),
        std::make_shared<RLine>(edge(2)) };
}

RLine RTriangle::edge(int index) const
{
    // The remainder closes the outline: edge 2 runs from corner 2 back to corner 0. The index must
    // be 0 to 2, as it is not checked here.
    return RLine(m_corners[index], m_corners[(index + 1) % 3]);
}
