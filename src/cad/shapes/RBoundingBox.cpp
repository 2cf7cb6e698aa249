/*
 * Answers size, containment and overlap questions about a box whose two corners may come in any
 * order. Queries sort or take absolute differences each time, while the corner lists and the
 * outlines built from them use the corners as stored. Growing and extending write sorted corners
 * back.
 */
#include "cad/shapes/RBoundingBox.h"

#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RTriangle.h"

#include <array>

#include <cmath>

RBoundingBox::RBoundingBox(const RVector& c1, const RVector& c2)
    : m_c1(c1)
    , m_c2(c2)
{
}

RBoundingBox::RBoundingBox(const RVector& centre, double range)
    : m_c1(centre.GetX() - range, centre.GetY() - range, 0)
    , m_c2(centre.GetX() + range, centre.GetY() + range, 0)
{
}

bool RBoundingBox::IsValid() const
{
    return m_c1.IsValid() && m_c2.IsValid();
}

RVector RBoundingBox::GetMinimum() const
{
    return RVector::Minimum(m_c1, m_c2);
}

RVector RBoundingBox::GetMaximum() const
{
    return RVector::Maximum(m_c1, m_c2);
}

double RBoundingBox::GetWidth() const
{
    return std::fabs(m_c2.GetX() - m_c1.GetX());
}

double RBoundingBox::GetHeight() const
{
    return std::fabs(m_c2.GetY() - m_c1.GetY());
}

RVector RBoundingBox::GetCenter() const
{
    return m_c1.Plus(m_c2).Divided(2);
}

bool RBoundingBox::ContainsPoint(const RVector& point) const
{
    return point.IsInside(*this);
}

// Two opposite corners are enough, because the box is axis-aligned and so is the other.
bool RBoundingBox::ContainsBox(const RBoundingBox& other) const
{
    return ContainsPoint(other.m_c1) && ContainsPoint(other.m_c2);
}

// The boxes are apart as soon as one axis separates them, z included, so flat boxes at different
// heights do not overlap.
bool RBoundingBox::Overlaps(const RBoundingBox& other) const
{
    const RVector low = GetMinimum();
    const RVector high = GetMaximum();
    const RVector otherLow = other.GetMinimum();
    const RVector otherHigh = other.GetMaximum();
    return !(low.GetX() > otherHigh.GetX() || otherLow.GetX() > high.GetX()
        || low.GetY() > otherHigh.GetY() || otherLow.GetY() > high.GetY()
        || low.GetZ() > otherHigh.GetZ() || otherLow.GetZ() > high.GetZ());
}

bool RBoundingBox::IsOutside(const RBoundingBox& other) const
{
    return !Overlaps(other);
}

// Both results are computed before either corner is written, since each query reads both corners.
// For corners (5, 5) and (0, 0) with margin 1, storing the low −1 first would make the maximum 0
// instead of 5.
RBoundingBox& RBoundingBox::Grow(double margin)
{
    const RVector grow(margin, margin, margin);
    const RVector low = GetMinimum().Minus(grow);
    const RVector high = GetMaximum().Plus(grow);
    m_c1 = low;
    m_c2 = high;
    return *this;
}

// A default box can therefore start a union: the first valid box replaces it, with its corners in
// their given order.
void RBoundingBox::ExtendBy(const RBoundingBox& other)
{
    if (!other.IsValid())
        return;
    if (!IsValid()) {
        *this = other;
        return;
    }
    const RVector low = RVector::Minimum(GetMinimum(), other.GetMinimum());
    const RVector high = RVector::Maximum(GetMaximum(), other.GetMaximum());
    m_c1 = low;
    m_c2 = high;
}

// Neighbours in the list share an edge, which `ToPolyline` relies on to trace the outline without
// crossing itself.
std::vector<RVector> RBoundingBox::Corners2D() const
{
    const double x1 = m_c1.GetX(), y1 = m_c1.GetY(), x2 = m_c2.GetX(), y2 = m_c2.GetY();
    return { RVector(x1, y1, 0), RVector(x2, y1, 0), RVector(x2, y2, 0), RVector(x1, y2, 0) };
}

std::vector<RVector> RBoundingBox::Corners3D() const
{
    const double x1 = m_c1.GetX(), y1 = m_c1.GetY(), x2 = m_c2.GetX(), y2 = m_c2.GetY();
    const double z1 = m_c1.GetZ(), z2 = m_c2.GetZ();
    return { RVector(x1, y1, z1), RVector(x2, y1, z1), RVector(x2, y2, z1), RVector(x1, y2, z1),
        RVector(x1, y1, z2), RVector(x2, y1, z2), RVector(x2, y2, z2), RVector(x1, y2, z2) };
}

RPolyline RBoundingBox::ToPolyline() const
{
    RPolyline outline;
    for (const RVector& corner : Corners2D())
        outline.AppendVertex(corner, 0);
    outline.SetClosed(true);
    return outline;
}

std::vector<RTriangle> RBoundingBox::ToTriangles() const
{
    // Corner i + 4 lies at the same x and y as corner i, but at c2.z. The side over corners 0 and
    // 1 is the quad 0, 1, 5, 4, split into 0-1-5 and 0-5-4. The windings face outward when c1 is
    // the minimum corner; swapping the corners along one axis turns them inward.
    static constexpr std::array<std::array<int, 3>, 12> kFaces { { { 0, 1, 5 }, { 0, 5, 4 },
        { 1, 2, 6 }, { 1, 6, 5 }, { 2, 3, 7 }, { 2, 7, 6 }, { 3, 0, 4 }, { 3, 4, 7 }, { 0, 2, 1 },
        { 0, 3, 2 }, { 4, 5, 7 }, { 5, 6, 7 } } };
    const std::vector<RVector> corners = Corners3D();
    std::vector<RTriangle> triangles;
    triangles.reserve(kFaces.size());
    for (const auto& face : kFaces)
        triangles.emplace_back(corners[face[0]], corners[face[1]], corners[face[2]]);
    return triangles;
}
