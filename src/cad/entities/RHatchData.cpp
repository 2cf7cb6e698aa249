/*
 * Holds a hatch as pattern settings plus loops of boundary edges, and edits both together. Loops
 * are filled in order: `newLoop` opens one, then `addBoundary` appends edges to the last loop,
 * breaking polylines up and opening a further loop at a gap. Copying sends cloned edges down the
 * same path, so two hatches do not share them. Transformations and grip moves change the edges in
 * place through `forEachEdge`, and `update` follows when the boundary has changed.
 */
#include "cad/entities/RHatchData.h"

#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/RDirected.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RSpline.h"
#include "cad/shapes/ShapeCasts.h"

#include <limits>

namespace {

/// A new edge of the same kind and geometry as `edge`; null for kinds a hatch does not copy.
std::shared_ptr<RShape> cloneEdge(const std::shared_ptr<RShape>& edge)
{
    // The edges are held by shared pointer, so copying the pointer alone would let an edit of one
    // hatch change the other.
    if (auto line = CastShapeToLine(edge))
        return std::make_shared<RLine>(*line);
    if (auto arc = CastShapeToArc(edge))
        return std::make_shared<RArc>(*arc);
    if (auto circle = CastShapeToCircle(edge))
        return std::make_shared<RCircle>(*circle);
    if (auto ellipse = CastShapeToEllipse(edge))
        return std::make_shared<REllipse>(*ellipse);
    if (auto spline = CastShapeToSpline(edge))
        return std::make_shared<RSpline>(*spline);
    return nullptr;
}

/// The grips an edge gives; none for kinds a hatch does not edit.
std::vector<RVector> edgeGrips(const std::shared_ptr<RShape>& edge)
{
    // A line or an arc gives only its start point: in a closed loop its end is the start of the
    // next edge, and giving both would double every corner.
    if (auto line = CastShapeToLine(edge))
        return { line->StartPoint() };
    if (auto arc = CastShapeToArc(edge))
        return { arc->StartPoint() };
    if (auto circle = CastShapeToCircle(edge))
        return { circle->GetCenter() };
    if (auto ellipse = CastShapeToEllipse(edge))
        return { ellipse->IsFullEllipse() ? ellipse->GetCenter() : ellipse->StartPoint() };
    if (auto spline = CastShapeToSpline(edge))
        return spline->HasFitPoints() ? spline->GetFitPoints() : spline->GetControlPoints();
    return {};
}

/// Moves the points of `edge` at `reference` to `target`; true when one moved.
bool moveEdgeGrip(
    const std::shared_ptr<RShape>& edge, const RVector& reference, const RVector& target)
{
    bool moved = false;
    if (auto line = CastShapeToLine(edge)) {
        if (isSameGrip(reference, line->StartPoint())) {
            line->SetStartPoint(target);
            moved = true;
        }
        // Tested separately rather than as an alternative, so a line whose two ends both lie at
        // the grip moves as a whole.
        if (isSameGrip(reference, line->EndPoint())) {
            line->SetEndPoint(target);
            moved = true;
        }
    } else if (auto arc = CastShapeToArc(edge)) {
        // The end is taken before the start moves, because reshaping the arc may shift its
        // computed end and the test below must see the old one.
        const RVector end = arc->EndPoint();
        if (isSameGrip(reference, arc->StartPoint())) {
            arc->MoveStartPoint(target);
            moved = true;
        }
        if (isSameGrip(reference, end)) {
            arc->MoveEndPoint(target);
            moved = true;
        }
    } else if (auto circle = CastShapeToCircle(edge)) {
        if (isSameGrip(reference, circle->GetCenter())) {
            circle->SetCenter(target);
            moved = true;
        }
    } else if (auto ellipse = CastShapeToEllipse(edge)) {
        // A full ellipse has no ends to drag, so its only grip is the centre, matching
        // `edgeGrips`.
        if (ellipse->IsFullEllipse()) {
            if (isSameGrip(reference, ellipse->GetCenter())) {
                ellipse->SetCenter(target);
                moved = true;
            }
        } else if (isSameGrip(reference, ellipse->StartPoint())) {
            ellipse->MoveStartPoint(target, /*parameterOnly=*/false);
            moved = true;
        } else if (isSameGrip(reference, ellipse->EndPoint())) {
            ellipse->MoveEndPoint(target, /*parameterOnly=*/false);
            moved = true;
        }
    } else if (auto spline = CastShapeToSpline(edge)) {
        std::vector<RVector> controlPoints = spline->GetControlPoints();
        if (moveMatchingPoints(controlPoints, reference, target)) {
            spline->SetControlPoints(controlPoints);
            moved = true;
        }
    }
    return moved;
}

/// The start (`atEnd` false) or end point of an edge. A spline, which has no evaluation here,
/// begins and ends at its first and last fit point, or else at its first and last control
/// point (its knots are clamped); invalid for an edge without ends.
RVector edgeEnd(const std::shared_ptr<RShape>& edge, bool atEnd)
{
    const auto directed = CastShapeToDirected(edge);
    if (!directed)
        return RVector::Invalid;
    const RVector point = atEnd ? directed->EndPoint() : directed->StartPoint();
    const auto spline = CastShapeToSpline(edge);
    // A periodic spline has no ends: it keeps the invalid point, and `continuesLoop` then treats
    // it like a circle.
    if (point.IsValid() || !spline || spline->IsPeriodic())
        return point;
    const std::vector<RVector> points
        = spline->HasFitPoints() ? spline->GetFitPoints() : spline->GetControlPoints();
    if (points.empty())
        return RVector::Invalid;
    return atEnd ? points.back() : points.front();
}

/// Whether `next` starts where `last` ends, within 0.001 in x, y and z; true when either has
/// no ends (a circle), which never opens a loop.
bool continuesLoop(const std::shared_ptr<RShape>& last, const std::shared_ptr<RShape>& next)
{
    const RVector end = edgeEnd(last, true);
    const RVector start = edgeEnd(next, false);
    // Direction counts: after a line ending at (10, 0), an edge from (10, 0.0005) continues the
    // loop. One from (10, 5) back to (10, 0) does not, although the two touch, because only its
    // start is compared.
    if (!end.IsValid() || !start.IsValid())
        return true;
    return end.AlmostEquals(start, 0.001);
}

} // namespace

RHatchData::RHatchData()
    : REntityData(nullptr)
{
}

RHatchData::RHatchData(
    bool solid, double patternScale, double patternAngle, const std::string& patternName)
    : REntityData(nullptr)
    , m_solid(solid)
    , m_patternScale(patternScale)
    , m_patternAngle(patternAngle)
    , m_patternName(patternName)
{
}

RHatchData::RHatchData(RDocument* document, const RHatchData& other)
    : RHatchData(other)
{
    // Runs after the delegated copy, so that the placing works on the copied attributes and is not
    // overwritten by them.
    placeInDocument(*this, document, /*byLayerLinetype=*/true);
}

RHatchData::RHatchData(const RHatchData& other)
    : REntityData(other)
{
    // The loops cannot be copied member by member, as that would share the edges; `assign` clones
    // them.
    assign(other);
}

RHatchData& RHatchData::assign(const RHatchData& other)
{
    // Without this test, clearing the loops below would also empty the source.
    if (this == &other)
        return *this;
    REntityData::operator=(other);
    m_solid = other.m_solid;
    m_patternScale = other.m_patternScale;
    m_patternAngle = other.m_patternAngle;
    m_patternName = other.m_patternName;
    m_originPoint = other.m_originPoint;
    m_loops.clear();
    for (const Loop& loop : other.m_loops) {
        // Each source loop gets its own loop here, even an empty one.
        newLoop();
        for (const auto& edge : loop) {
            // Kinds that `cloneEdge` does not know are left out. The copies pass through
            // `addBoundary`, so the test for gaps runs on them again.
            if (auto copy = cloneEdge(edge))
                addBoundary(copy);
        }
    }
    return *this;
}

void RHatchData::newLoop()
{
    m_loops.emplace_back();
    update();
}

void RHatchData::addBoundary(const std::shared_ptr<RShape>& shape)
{
    // An edge added before the first `newLoop` is dropped, since there is no loop to take it.
    if (m_loops.empty() || shape == nullptr)
        return;
    // A polyline is never stored itself. Its segments are added one by one, each going through the
    // gap test, so the stored edges are the simple kinds that cloning and grips handle.
    if (auto polyline = CastShapeToPolyline(shape)) {
        for (const auto& segment : polyline->SplitIntoSegments(-1))
            addBoundary(segment);
        update();
        return;
    }
    // The first edge of a loop has nothing to join and is taken as it is.
    if (!m_loops.back().empty() && !continuesLoop(m_loops.back().back(), shape))
        newLoop();
    // The shape itself is stored, not a copy, so later edits of the hatch also change the caller's
    // object.
    m_loops.back().push_back(shape);
    update();
}

RHatchData::Loop RHatchData::getLoop(int index) const
{
    if (index < 0 || index >= getLoopCount())
        return {};
    // The returned list is a copy, but its edges are the hatch's own: changing one changes the
    // hatch. An index out of range gives an empty loop.
    return m_loops[std::size_t(index)];
}

RBoundingBox RHatchData::getBoundingBox(bool) const
{
    return RBoundingBox();
}

std::vector<RVector> RHatchData::getReferencePoints(int) const
{
    std::vector<RVector> points;
    for (const Loop& loop : m_loops) {
        for (const auto& edge : loop) {
            const std::vector<RVector> grips = edgeGrips(edge);
            points.insert(points.end(), grips.begin(), grips.end());
        }
    }
    return points;
}

RVector RHatchData::getPointOnEntity() const
{
    return RVector(0, 0, 0);
}

double RHatchData::getDistanceTo(const RVector&, bool, double, bool, double) const
{
    return std::numeric_limits<double>::quiet_NaN();
}

bool RHatchData::intersectsWith(const RShape&) const
{
    return false;
}

template <typename Change> bool RHatchData::forEachEdge(Change&& change)
{
    bool changed = false;
    for (Loop& loop : m_loops) {
        // The walk does not stop at the first change, because neighbouring edges meet in a corner
        // and both must follow it.
        for (const auto& edge : loop) {
            if (edge != nullptr && change(edge))
                changed = true;
        }
    }
    return changed;
}

bool RHatchData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    // Dragging the corner (10, 0) moves the end of one line and the start of the next in the same
    // pass, which keeps the loop closed.
    const bool moved = forEachEdge([&](const std::shared_ptr<RShape>& edge) {
        return moveEdgeGrip(edge, referencePoint, targetPoint);
    });
    if (moved)
        update();
    return moved;
}

bool RHatchData::move(const RVector& offset)
{
    // The result of the walk is ignored here: moving succeeds even for a hatch without edges.
    forEachEdge([&](const std::shared_ptr<RShape>& edge) { return edge->Translate(offset); });
    update();
    return true;
}

bool RHatchData::rotate(double angle, const RVector& centre)
{
    // The pattern turns with the boundary, so its lines keep their slant relative to the edges.
    m_patternAngle = NormalizeAngle(m_patternAngle + angle);
    forEachEdge(
        [&](const std::shared_ptr<RShape>& edge) { return edge->RotateAbout(angle, centre); });
    update();
    return true;
}

bool RHatchData::scale(const RVector& factors, const RVector& centre)
{
    // The pattern has a single scale, so only the x factor counts: a scale of 0.5 with factors (2,
    // 3) becomes 1, while the edges receive both factors.
    m_patternScale *= factors.GetX();
    forEachEdge(
        [&](const std::shared_ptr<RShape>& edge) { return edge->ScaleAbout(factors, centre); });
    update();
    return true;
}

bool RHatchData::mirror(const RLine& axis)
{
    // Mirroring a direction across an axis gives twice the axis angle minus the direction: a
    // pattern at 30 degrees across an axis at 45 becomes 90 - 30 = 60.
    m_patternAngle = NormalizeAngle(2 * axis.Angle() - m_patternAngle);
    forEachEdge([&](const std::shared_ptr<RShape>& edge) { return edge->MirrorAcross(axis); });
    update();
    return true;
}

bool RHatchData::stretch(const RPolyline& area, const RVector& offset)
{
    // Each edge decides for itself what lies inside `area`. The pattern angle and scale stay as
    // they are, and if no edge changed, the hatch is not updated and the result is false.
    const bool moved = forEachEdge(
        [&](const std::shared_ptr<RShape>& edge) { return edge->StretchInside(area, offset); });
    if (moved)
        update();
    return moved;
}
