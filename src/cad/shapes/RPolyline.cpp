/*
 * Keeps a chain as two parallel lists, vertices and bulges, and works out its geometry from
 * segments built for the moment. visitSegment turns an index into a temporary line or arc and
 * passes it to a callback; bounds, length, distances and point lists loop over it, and walk uses
 * it to follow a distance along the chain. Transforms change the vertices, and negate bulges where
 * the turning sense flips. The two lists must stay equally long, since bulge i describes the
 * segment that leaves vertex i.
 */
#include "cad/shapes/RPolyline.h"

#include "cad/shapes/RArc.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/ShapeHelpers_p.h"
#include "platform/InternalCheck.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

using namespace ShapeHelpers;

namespace {

void append(std::vector<RVector>& to, const std::vector<RVector>& points)
{
    to.insert(to.end(), points.begin(), points.end());
}

} // namespace

// Builds segment `index` on the stack and hands it, as an RLine or an RArc, to `visit`.
// False when the segment does not exist.
template <typename Visit> bool RPolyline::visitSegment(int index, Visit&& visit) const
{
    const int count = VertexCount();
    // The closed flag is not consulted: index n − 1 gives the segment from the last vertex to the
    // first even on an open polyline. Loops therefore take their limit from
    // existingSegmentCandidates.
    if (index < 0 || index >= count || index >= static_cast<int>(m_bulges.size()))
        return false;
    const RVector& start = m_vertices[index];
    const RVector& end = m_vertices[(index + 1) % count];
    const double bulge = m_bulges[index];
    if (IsStraightBulge(bulge)) {
        // The segment lives only for this call, so a callback must copy what it wants to keep. It
        // must also accept both RLine and RArc, because it is compiled for each.
        visit(RLine(start, end));
        return true;
    }
    // The sweep is 4·atan(bulge): a bulge of 1 is a half circle. It comes within 1e-9 of a full
    // turn only for bulges beyond about 4e9, and such a segment counts as missing.
    if (std::fabs(4 * std::atan(bulge)) > kTwoPi - 1e-9)
        return false;
    visit(RArc::CreateFromBulge(start, end, bulge));
    return true;
}

// The segment indexes that `SplitIntoSegments` tries, 0 up to this count: none with fewer
// than two vertices.
int RPolyline::existingSegmentCandidates() const
{
    // SegmentCount gives −1 for an empty open polyline and 1 for a closed one with a single
    // vertex; both become 0 here.
    return VertexCount() < 2 ? 0 : SegmentCount();
}

// Walks `distance` along the chain from the start, or from the end backwards, and hands the
// segment where it ends, with the distance left on it, to `answer`. False when the distance
// is beyond the chain.
template <typename Answer>
bool RPolyline::walk(double distance, bool fromEnd, Answer&& answer) const
{
    const int count = existingSegmentCandidates();
    double remaining = distance;
    bool answered = false;
    // A missing segment never reaches the callback, so it uses up no distance and the walk goes on
    // to the next.
    for (int step = 0; step < count && !answered; ++step) {
        visitSegment(fromEnd ? count - 1 - step : step, [&](const auto& segment) {
            const double length = segment.Length();
            // With lengths 3 and 4, a distance of 5 leaves 2 on the second segment. The comparison
            // is strict, so a distance that ends exactly on a vertex is answered by the segment
            // walked first.
            if (remaining > length) {
                remaining -= length;
                return;
            }
            // In a backward walk the distance left counts from the segment's end point, so the
            // callback has to measure from that side.
            answer(segment, remaining);
            answered = true;
        });
    }
    return answered;
}

void RPolyline::AppendVertex(const RVector& vertex, double bulge)
{
    // Both lists grow together; every method that indexes one by the other's positions depends on
    // it.
    m_vertices.push_back(vertex);
    m_bulges.push_back(bulge);
}

void RPolyline::ReserveVertices(std::size_t count)
{
    m_vertices.reserve(count);
    m_bulges.reserve(count);
}

void RPolyline::ShrinkToFit()
{
    m_vertices.shrink_to_fit();
    m_bulges.shrink_to_fit();
}

void RPolyline::AppendShape(const RShape& shape)
{
    if (const auto* polyline = dynamic_cast<const RPolyline*>(&shape)) {
        // The segments are all built before the first one is appended, so a polyline can even be
        // appended to itself.
        for (const std::shared_ptr<RShape>& segment : polyline->SplitIntoSegments(-1))
            AppendShape(*segment);
        return;
    }
    const auto* directed = dynamic_cast<const RDirected*>(&shape);
    if (!directed)
        return;
    const auto* arc = dynamic_cast<const RArc*>(&shape);
    const double bulge = arc ? arc->GetBulge() : 0.0;
    // The shape's start point is used only for an empty chain. If the chain ends at (1, 0), a line
    // from (2, 0) to (3, 0) adds just (3, 0), and the new segment starts at (1, 0).
    if (m_vertices.empty())
        AppendVertex(directed->StartPoint(), 0);
    AppendVertex(directed->EndPoint(), 0);
    // The bulge belongs to the vertex the segment leaves, now the second to last, and replaces the
    // value stored there. At least two vertices exist at this point. The new last vertex has bulge
    // 0, so closing the chain later adds a straight segment.
    m_bulges[m_bulges.size() - 2] = bulge;
}

int RPolyline::VertexCount() const
{
    return static_cast<int>(m_vertices.size());
}

int RPolyline::SegmentCount() const
{
    return m_closed ? VertexCount() : VertexCount() - 1;
}

RVector RPolyline::GetVertexAt(int index) const
{
    if (!KVX_CHECK(index >= 0 && index < VertexCount()))
        return RVector::Invalid;
    return m_vertices[index];
}

void RPolyline::SetVertexAt(int index, const RVector& vertex)
{
    if (KVX_CHECK(index >= 0 && index < VertexCount()))
        m_vertices[index] = vertex;
}

double RPolyline::GetBulgeAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_bulges.size()))
        return kNaN;
    return m_bulges[index];
}

void RPolyline::SetBulgeAt(int index, double bulge)
{
    if (index >= 0 && index < static_cast<int>(m_bulges.size()))
        m_bulges[index] = bulge;
}

bool RPolyline::IsClosed() const
{
    return m_closed;
}

void RPolyline::SetClosed(bool closed)
{
    m_closed = closed;
}

bool RPolyline::IsLogicallyClosed(double tolerance) const
{
    return m_closed || StartPoint().DistanceTo(EndPoint()) < tolerance;
}

std::shared_ptr<RShape> RPolyline::GetSegmentAt(int index) const
{
    std::shared_ptr<RShape> segment;
    visitSegment(index, [&segment](const auto& built) {
        // decay_t strips the const reference, so the temporary is copied into a shared object of
        // its own concrete type. Without a visit the pointer stays empty.
        segment = std::make_shared<std::decay_t<decltype(built)>>(built);
    });
    return segment;
}

std::vector<RBoundingBox> RPolyline::SegmentBounds() const
{
    std::vector<RBoundingBox> bounds;
    // This is an upper limit: missing segments add no box, so a position in the result can differ
    // from the segment index.
    bounds.reserve(static_cast<std::size_t>(existingSegmentCandidates()));
    for (int i = 0; i < existingSegmentCandidates(); ++i)
        visitSegment(i, [&bounds](const auto& segment) { bounds.push_back(segment.ComputeBounds()); });
    return bounds;
}

bool RPolyline::Contains(const RVector& point, bool borderResult, double tolerance) const
{
    if (!IsLogicallyClosed(tolerance))
        return false;
    // Points on the border are settled first, because the crossing count below would put them
    // inside on some edges and outside on others.
    if (LiesOnShape(point, true, tolerance))
        return borderResult;
    // Even-odd crossings of a ray towards +x over the edges (j, i), j the vertex before i.
    const double px = point.GetX();
    const double py = point.GetY();
    const int count = VertexCount();
    bool inside = false;
    // Starting with j at the last vertex includes the closing edge, which also covers a chain that
    // is closed only by its end points meeting.
    for (int i = 0, j = count - 1; i < count; j = i++) {
        const double xi = m_vertices[i].GetX(), yi = m_vertices[i].GetY();
        const double xj = m_vertices[j].GetX(), yj = m_vertices[j].GetY();
        // An edge counts only if its ends lie on different sides of the ray's height, so a vertex
        // at that height is not counted twice, and horizontal edges drop out before the division.
        // For the square (0, 0) to (4, 4) and the point (1, 2), only the edge at x = 4 is crossed:
        // inside.
        if ((yi > py) != (yj > py) && px < (py - yi) * (xj - xi) / (yj - yi) + xi)
            inside = !inside;
    }
    return inside;
}

bool RPolyline::IsStraightBulge(double bulge)
{
    // An arc's height is bulge × chord / 2, so at this limit a chord of 1000 strays from the
    // straight line by 0.0005.
    return std::fabs(bulge) < 1e-6;
}

std::unique_ptr<RShape> RPolyline::Clone() const
{
    return std::make_unique<RPolyline>(*this);
}

RBoundingBox RPolyline::ComputeBounds() const
{
    if (m_vertices.empty())
        return {};
    // A single vertex has no segments, so the loop below would leave its box empty.
    if (m_vertices.size() == 1)
        return { m_vertices.front(), m_vertices.front() };
    RBoundingBox box;
    // The boxes come from the segments because an arc can reach beyond its end points; the
    // vertices alone would give too small a box.
    for (int i = 0; i < existingSegmentCandidates(); ++i)
        visitSegment(i, [&box](const auto& segment) { box.ExtendBy(segment.ComputeBounds()); });
    return box;
}

void RPolyline::FlattenTo2D()
{
    for (RVector& vertex : m_vertices)
        vertex = flattened(vertex);
}

double RPolyline::Length() const
{
    double length = 0;
    for (int i = 0; i < existingSegmentCandidates(); ++i) {
        visitSegment(i, [&length](const auto& segment) {
            const double segmentLength = segment.Length();
            // One infinite or NaN length would otherwise spoil the whole sum.
            if (IsFiniteNumber(segmentLength))
                length += segmentLength;
        });
    }
    return length;
}

RVector RPolyline::VectorFromShape(const RVector& point, bool limited, double maximumDistance) const
{
    RVector shortest = RVector::Invalid;
    double shortestLength = 0;
    for (int i = 0; i < existingSegmentCandidates(); ++i) {
        visitSegment(i, [&](const auto& segment) {
            const RVector v = segment.VectorFromShape(point, limited, maximumDistance);
            if (!v.IsValid())
                return;
            const double length = v.Length();
            // An invalid `shortest` means that nothing has been found yet, so the first valid
            // vector is taken whatever its length.
            if (!shortest.IsValid() || length < shortestLength) {
                shortest = v;
                shortestLength = length;
            }
        });
    }
    return shortest;
}

std::vector<RVector> RPolyline::EndPointList() const
{
    return m_vertices;
}

std::vector<RVector> RPolyline::MidPointList() const
{
    std::vector<RVector> points;
    for (int i = 0; i < existingSegmentCandidates(); ++i)
        visitSegment(i, [&points](const auto& segment) { append(points, segment.MidPointList()); });
    return points;
}

std::vector<RVector> RPolyline::CentrePointList() const
{
    std::vector<RVector> points;
    for (int i = 0; i < existingSegmentCandidates(); ++i) {
        visitSegment(
            i, [&points](const auto& segment) { append(points, segment.CentrePointList()); });
    }
    return points;
}

std::vector<RVector> RPolyline::PointsAtDistanceFromEnds(double distance, int from) const
{
    std::vector<RVector> points;
    if (!(from & 4)) {
        for (int i = 0; i < existingSegmentCandidates(); ++i) {
            visitSegment(i, [&](const auto& segment) {
                append(points, segment.PointsAtDistanceFromEnds(distance, from));
            });
        }
        return points;
    }
    for (const int end : { 1, 2 }) {
        if (!(from & end))
            continue;
        // Only the single end bit is passed on, without bit 4, so the segment measures the
        // remaining distance from the side the walk came from. A distance beyond the chain adds no
        // point.
        walk(distance, end == 2, [&](const auto& segment, double remaining) {
            append(points, segment.PointsAtDistanceFromEnds(remaining, end));
        });
    }
    return points;
}

double RPolyline::TangentAngleAt(double distance, int from) const
{
    if (!(from & 4))
        return kNaN;
    for (const int end : { 1, 2 }) {
        if (!(from & end))
            continue;
        double angle = kNaN;
        const auto tangent = [&angle, end](const auto& segment, double remaining) {
            angle = segment.TangentAngleAt(remaining, end);
        };
        // The end is tried only if the start was not asked for or its walk found no segment.
        if (walk(distance, end == 2, tangent))
            return angle;
    }
    return kNaN;
}

bool RPolyline::Translate(const RVector& offset)
{
    // Bulges record sweeps, which a move does not alter, so only the vertices change. Unlike
    // RotateAbout, this returns true even for a zero offset.
    for (RVector& vertex : m_vertices)
        vertex.Translate(offset);
    return true;
}

bool RPolyline::RotateAbout(double angle, const RVector& centre)
{
    if (isNegligibleAngle(angle))
        return false;
    for (RVector& vertex : m_vertices)
        vertex.RotateAround(angle, centre);
    return true;
}

bool RPolyline::ScaleAbout(const RVector& factors, const RVector& centre)
{
    for (RVector& vertex : m_vertices)
        vertex.ScaleAround(factors, centre);
    // A reflection in one axis turns counter-clockwise arcs clockwise.
    if ((factors.GetX() < 0) != (factors.GetY() < 0)) {
        for (double& bulge : m_bulges)
            bulge = -bulge;
    }
    return true;
}

bool RPolyline::MirrorAcross(const RLine& axis)
{
    for (RVector& vertex : m_vertices)
        vertex.MirrorAcross(axis);
    // Mirroring reverses the turning sense whatever the axis, so no sign test is needed here.
    for (double& bulge : m_bulges)
        bulge = -bulge;
    return true;
}

bool RPolyline::StretchInside(const RPolyline& area, const RVector& offset)
{
    // The bulges stay, so an arc with one moved end is rebuilt over its new chord with the same
    // sweep.
    for (RVector& vertex : m_vertices)
        vertex.MoveIfInside(area, offset);
    return true;
}

std::vector<std::shared_ptr<RShape>> RPolyline::SplitIntoSegments(int) const
{
    std::vector<std::shared_ptr<RShape>> segments;
    for (int i = 0; i < existingSegmentCandidates(); ++i) {
        // GetSegmentAt gives an empty pointer for a missing segment, which must not reach callers
        // that dereference each entry, as AppendShape does.
        if (std::shared_ptr<RShape> segment = GetSegmentAt(i))
            segments.push_back(std::move(segment));
    }
    return segments;
}

double RPolyline::StartDirection() const
{
    double direction = kNaN;
    visitSegment(0, [&direction](const auto& segment) { direction = segment.StartDirection(); });
    return direction;
}

double RPolyline::EndDirection() const
{
    double direction = kNaN;
    // The last segment leaves vertex n − 1 when closed and n − 2 when open. With too few vertices
    // the index is negative, visitSegment refuses it and the result stays NaN.
    const int last = m_closed ? VertexCount() - 1 : VertexCount() - 2;
    visitSegment(last, [&direction](const auto& segment) { direction = segment.EndDirection(); });
    return direction;
}

RVector RPolyline::StartPoint() const
{
    return m_vertices.empty() ? RVector::Invalid : m_vertices.front();
}

RVector RPolyline::EndPoint() const
{
    // This is the last vertex even when the polyline is closed and its chain runs back to the
    // first.
    return m_vertices.empty() ? RVector::Invalid : m_vertices.back();
}

bool RPolyline::Reverse()
{
    // New segment k runs from old vertex n−1−k to n−2−k: old segment n−2−k the other way
    // round, so its bulge is negated. The closing segment stays the closing segment.
    const int count = VertexCount();
    // On an open polyline the new last vertex keeps this 0, as no segment leaves it.
    std::vector<double> bulges(m_bulges.size(), 0.0);
    // With four vertices and bulges b0, b1, b2 on an open chain, the new bulges are −b2, −b1, −b0.
    for (int k = 0; k + 1 < count; ++k)
        bulges[k] = -m_bulges[count - 2 - k];
    if (m_closed && count > 0)
        bulges[count - 1] = -m_bulges[count - 1];
    std::reverse(m_vertices.begin(), m_vertices.end());
    m_bulges = std::move(bulges);
    return true;
}

void RPolyline::TrimStartTo(const RVector&)
{
    InternalCheck::report("polylines cannot be trimmed at the start", __FILE__, __LINE__);
}

void RPolyline::TrimEndTo(const RVector&)
{
    InternalCheck::report("polylines cannot be trimmed at the end", __FILE__, __LINE__);
}

int RPolyline::TrimEndFor(const RVector&, const RVector&) const
{
    return 2;
}
