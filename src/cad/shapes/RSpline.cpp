/*
 * Stores a spline's defining data and derives its approximating segments on demand. Operations
 * that alter the data end in InvalidateCache; a later query reaches UpdateInternal, which refits
 * the control data when there are fit points and then samples the curve in SplitIntoSegments.
 * Length and distance queries work on those straight segments rather than on the curve itself.
 * Fitting, splitting and the conversion between points, distances and parameters are left to one
 * evaluator shared by all splines, and callers here test it for null before use.
 */
#include "cad/shapes/RSpline.h"

#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RSplineEvaluator.h"
#include "cad/shapes/ShapeHelpers_p.h"
#include "platform/InternalCheck.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ShapeHelpers;

namespace {

// Returning a reference to the function's static pointer gives the getter and the setter the same
// variable, which starts out null.
RSplineEvaluator*& evaluatorSlot()
{
    static RSplineEvaluator* evaluator = nullptr;
    return evaluator;
}

} // namespace

// Does not touch the cache, so the caller has to invalidate it afterwards. Both lists must change
// together: the fit points are the source of the next fit, while the control points count when no
// fit takes place.
template <typename Change> void RSpline::changePoints(Change&& change)
{
    for (RVector& point : m_controlPoints)
        change(point);
    for (RVector& point : m_fitPoints)
        change(point);
}

RSpline& RSpline::operator=(const RSpline& other)
{
    AssignFrom(other);
    return *this;
}

RSpline::~RSpline() = default;

void RSpline::AssignFrom(const RSpline& other)
{
    // Nothing is copied on self-assignment, and the cache is not marked for a rebuild either.
    if (this == &other)
        return;
    m_controlPoints = other.m_controlPoints;
    m_knots = other.m_knots;
    m_weights = other.m_weights;
    m_fitPoints = other.m_fitPoints;
    m_degree = other.m_degree;
    m_startTangent = other.m_startTangent;
    m_endTangent = other.m_endTangent;
    m_periodic = other.m_periodic;
    m_box = other.m_box;
    // Copies the pointers only, so both splines refer to the same segment objects until one of
    // them rebuilds or clears its list.
    m_segments = other.m_segments;
    m_dirty = true;
}

RSplineEvaluator* RSpline::GetEvaluator()
{
    return evaluatorSlot();
}

void RSpline::SetEvaluator(RSplineEvaluator* evaluator)
{
    // The pointer is never deleted here, so whoever installs an evaluator must keep it alive until
    // it is replaced or removed.
    evaluatorSlot() = evaluator;
}

void RSpline::AppendControlPoint(const RVector& point)
{
    m_controlPoints.push_back(point);
    InvalidateCache();
}

void RSpline::AppendFitPoint(const RVector& point)
{
    m_fitPoints.push_back(point);
    InvalidateCache();
}

void RSpline::AppendKnot(double knot)
{
    m_knots.push_back(knot);
    InvalidateCache();
}

void RSpline::SetControlPoints(const std::vector<RVector>& points)
{
    m_controlPoints = points;
    InvalidateCache();
}

void RSpline::SetFitPoints(const std::vector<RVector>& points)
{
    m_fitPoints = points;
    InvalidateCache();
}

void RSpline::SetKnots(const std::vector<double>& knots)
{
    m_knots = knots;
    InvalidateCache();
}

void RSpline::SetDegree(int degree)
{
    m_degree = degree;
    InvalidateCache();
}

void RSpline::SetPeriodic(bool periodic)
{
    m_periodic = periodic;
    InvalidateCache();
}

void RSpline::SetStartTangent(const RVector& tangent)
{
    m_startTangent = tangent;
    InvalidateCache();
}

void RSpline::SetEndTangent(const RVector& tangent)
{
    m_endTangent = tangent;
    InvalidateCache();
}

void RSpline::RemoveLastFitPoint()
{
    // The check's result also decides the return, because pop_back on an empty vector is undefined
    // behaviour.
    if (!KVX_CHECK(!m_fitPoints.empty()))
        return;
    m_fitPoints.pop_back();
    InvalidateCache();
}

int RSpline::FitPointCount() const
{
    return static_cast<int>(m_fitPoints.size());
}

bool RSpline::HasFitPoints() const
{
    return !m_fitPoints.empty();
}

bool RSpline::HasEnoughPoints() const
{
    // Without this test a degree of 0 would pass the last comparison with a single control point.
    if (m_degree < 1)
        return false;
    if (HasFitPoints())
        return m_fitPoints.size() >= 3;
    // Both sides are widened to a signed 64-bit type, so adding 1 to the degree cannot overflow.
    // Degree 3 needs 4 control points.
    return static_cast<long long>(m_controlPoints.size()) >= static_cast<long long>(m_degree) + 1;
}

void RSpline::InvalidateCache()
{
    m_dirty = true;
    m_box = RBoundingBox();
    // Setting the flag alone would not do: SplitIntoSegments(-1) returns a non-empty list without
    // looking at m_dirty.
    m_segments.clear();
}

void RSpline::ClearSegmentCache()
{
    // Leaves m_dirty as it is, so on an otherwise current spline the next request samples the
    // present control data again without a new fit.
    m_segments.clear();
}

void RSpline::UpdateInternal() const
{
    // The flag guards against re-entry from the operations the rebuild calls.
    if (!m_dirty || m_updating)
        return;
    m_dirty = false;
    m_updating = true;
    // The list has to be empty before the SplitIntoSegments(-1) call below, which would otherwise
    // hand back the old segments instead of computing new ones.
    m_segments.clear();
    if (m_degree >= 1) {
        // The fit comes before the sampling because it replaces the control points, whose number
        // sets the sampling density.
        if (HasFitPoints())
            UpdateFromFitPoints(0);
        m_box = RBoundingBox();
        SplitIntoSegments(-1);
    }
    m_updating = false;
}

void RSpline::UpdateFromFitPoints(int flag) const
{
    const RSplineEvaluator* evaluator = GetEvaluator();
    // With too few fit points, such as 2 for degree 3, or without an evaluator, the control data
    // already present stays in place.
    if (FitPointCount() < m_degree || !evaluator) {
        m_segments.clear();
        return;
    }
    // The fit is built as a separate spline and its results are copied over. The fit points are
    // not taken back, since they remain the input for later fits.
    const RSpline fitted = evaluator->FitSpline(*this, flag);
    m_degree = fitted.m_degree;
    m_periodic = fitted.m_periodic;
    m_controlPoints = fitted.m_controlPoints;
    m_knots = fitted.m_knots;
    m_weights = fitted.m_weights;
    m_startTangent = fitted.m_startTangent;
    m_endTangent = fitted.m_endTangent;
    m_dirty = false;
}

double RSpline::GetTMin() const
{
    UpdateInternal();
    return 0;
}

double RSpline::GetTMax() const
{
    UpdateInternal();
    return 0;
}

double RSpline::GetTDelta() const
{
    return GetTMax() - GetTMin();
}

RVector RSpline::PointAt(double) const
{
    UpdateInternal();
    return RVector::Invalid;
}

RVector RSpline::MiddlePoint() const
{
    // Halves the parameter range, not the length, so on an unevenly parametrised curve this is not
    // the point at half the length.
    return PointAt(GetTMin() + GetTDelta() / 2);
}

double RSpline::ParameterAtPoint(const RVector& point) const
{
    const RSplineEvaluator* evaluator = GetEvaluator();
    return evaluator ? evaluator->ParameterAtPoint(*this, point) : 0;
}

std::unique_ptr<RShape> RSpline::Clone() const
{
    return std::make_unique<RSpline>(*this);
}

bool RSpline::IsSplineLike() const
{
    return true;
}

RBoundingBox RSpline::ComputeBounds() const
{
    return HasEnoughPoints() ? m_box : RBoundingBox();
}

void RSpline::FlattenTo2D()
{
    bool changed = false;
    changePoints([&changed](RVector& point) {
        if (std::fabs(point.GetZ()) > 1e-9) {
            point = flattened(point);
            changed = true;
        }
    });
    // A spline that is already flat within 1e-9 keeps its cache and is not rebuilt.
    if (changed)
        InvalidateCache();
}

double RSpline::Length() const
{
    if (!HasEnoughPoints())
        return 0;
    double length = 0;
    // Adds up straight chords, so the result approximates the curve's length and depends on the
    // sampling density.
    for (const std::shared_ptr<RShape>& segment : SplitIntoSegments(-1))
        length += segment->Length();
    return length;
}

RVector RSpline::VectorFromShape(const RVector& point, bool limited, double maximumDistance) const
{
    RVector shortest = RVector::Invalid;
    for (const std::shared_ptr<RShape>& segment : SplitIntoSegments(-1)) {
        const RVector v = segment->VectorFromShape(point, limited, maximumDistance);
        // The strict comparison keeps the earlier segment when two are equally near.
        if (v.IsValid() && (!shortest.IsValid() || v.Length() < shortest.Length()))
            shortest = v;
    }
    return shortest;
}

std::vector<RVector> RSpline::EndPointList() const
{
    return { StartPoint(), EndPoint() };
}

std::vector<RVector> RSpline::MidPointList() const
{
    return { MiddlePoint() };
}

std::vector<RVector> RSpline::CentrePointList() const
{
    return {};
}

std::vector<RVector> RSpline::PointsAtDistanceFromEnds(double distance, int from) const
{
    std::vector<RVector> points;
    if (const RSplineEvaluator* evaluator = GetEvaluator()) {
        if (from & 1)
            points.push_back(PointAt(evaluator->ParameterAtDistance(*this, distance)));
        if (from & 2)
            points.push_back(PointAt(evaluator->ParameterAtDistance(*this, Length() - distance)));
        return points;
    }
    const double length = Length();
    // Returns before the divisions by length below, which a spline without segments would
    // otherwise make by zero.
    if (length <= 1e-9)
        return points;
    if (from & 1)
        points.push_back(PointAt(GetTMin() + GetTDelta() * distance / length));
    if (from & 2)
        points.push_back(PointAt(GetTMin() + GetTDelta() * (length - distance) / length));
    return points;
}

double RSpline::TangentAngleAt(double distance, int from) const
{
    // Asking from both ends at once (from = 3) yields two points and therefore NaN, so exactly one
    // bit should be set.
    if (PointsAtDistanceFromEnds(distance, from).size() != 1)
        return std::numeric_limits<double>::quiet_NaN();
    return 0;
}

bool RSpline::Translate(const RVector& offset)
{
    // The tangents are directions, which a shift of the curve does not alter.
    changePoints([&offset](RVector& point) { point.Translate(offset); });
    InvalidateCache();
    return true;
}

bool RSpline::RotateAbout(double angle, const RVector& centre)
{
    // Returns before anything is touched, so a negligible turn also keeps the cache.
    if (isNegligibleAngle(angle))
        return false;
    changePoints([&](RVector& point) { point.RotateAround(angle, centre); });
    // The tangents turn without the centre, because a direction has no position.
    m_startTangent.Rotate(angle);
    m_endTangent.Rotate(angle);
    InvalidateCache();
    return true;
}

bool RSpline::ScaleAbout(const RVector& factors, const RVector& centre)
{
    changePoints([&](RVector& point) { point.ScaleAround(factors, centre); });
    InvalidateCache();
    return true;
}

bool RSpline::MirrorAcross(const RLine& axis)
{
    // Both end points have to be read before the control and fit points move; afterwards they
    // would belong to the mirrored curve, and the tangents would be reflected from the wrong
    // place.
    const RVector start = StartPoint();
    const RVector end = EndPoint();
    changePoints([&axis](RVector& point) { point.MirrorAcross(axis); });
    // A tangent is a direction at its end point: mirror its tip and its foot.
    const auto mirrored = [&axis](RVector point) { return point.MirrorAcross(axis); };
    // Subtracting the mirrored foot cancels the position of the axis. For the axis x = 5, a start
    // at (1, 0) and a tangent (1, 0), the tip goes from (2, 0) to (8, 0) and the foot to (9, 0),
    // which leaves (-1, 0).
    m_startTangent = mirrored(start.Plus(m_startTangent)).Minus(mirrored(start));
    m_endTangent = mirrored(end.Plus(m_endTangent)).Minus(mirrored(end));
    InvalidateCache();
    return true;
}

bool RSpline::MirrorLeftRight()
{
    changePoints([](RVector& point) { point.MirrorLeftRight(); });
    // The axis runs through the origin here, so a direction can be mirrored like a point and no
    // end point is needed.
    m_startTangent.MirrorLeftRight();
    m_endTangent.MirrorLeftRight();
    InvalidateCache();
    return true;
}

bool RSpline::MirrorUpDown()
{
    changePoints([](RVector& point) { point.MirrorUpDown(); });
    m_startTangent.MirrorUpDown();
    m_endTangent.MirrorUpDown();
    InvalidateCache();
    return true;
}

std::vector<std::shared_ptr<RShape>> RSpline::SplitIntoSegments(int segments) const
{
    if (!m_segments.empty() && segments == -1)
        return m_segments;
    // Must run before the control points are counted, since a pending fit can change their number.
    UpdateInternal();
    // The update may just have filled the list with the default sampling; without this, the
    // segments computed below would be appended to it.
    m_segments.clear();
    if (!HasEnoughPoints())
        return m_segments;
    const double tMin = GetTMin();
    const double tMax = GetTMax();
    // By default 4 control points give 32 steps. With no control points the count is 0, the step
    // becomes NaN or infinite, and an empty range gives NaN, for which the loop's step test is
    // false.
    const double count
        = static_cast<double>(m_controlPoints.size()) * (segments == -1 ? 8 : segments);
    const double step = GetTDelta() / count;
    // Half a step of margin keeps the last sample from being lost to rounding in the repeated
    // additions; the min in the loop brings an overshoot back to tMax.
    const double limit = tMax + step / 2;
    RVector previous = RVector::Invalid;
    // Without a forward step (an empty parameter range) no curve point is sampled.
    for (double t = tMin; step > 0 && limit > t; t += step) {
        const RVector p = PointAt(std::min(t, tMax));
        // A sample that cannot be computed is left out and the previous point kept, so the next
        // segment bridges the gap.
        if (IsNaN(p.GetX()) || IsNaN(p.GetY()))
            continue;
        if (previous.IsValid())
            m_segments.push_back(std::make_shared<RLine>(previous, p));
        previous = p;
    }
    const RVector end = EndPoint();
    if (!IsNaN(end.GetX()) && !IsNaN(end.GetY()) && previous.IsValid()) {
        auto last = std::make_shared<RLine>(previous, end);
        // When the loop has already reached the end point this closing segment has no length and
        // is dropped; it is added only for a gap above 1e-4.
        if (last->Length() > 1e-4)
            m_segments.push_back(std::move(last));
    }
    return m_segments;
}

double RSpline::StartDirection() const
{
    if (HasEnoughPoints())
        UpdateInternal();
    return 0;
}

double RSpline::EndDirection() const
{
    return StartDirection();
}

RVector RSpline::StartPoint() const
{
    return PointAt(GetTMin());
}

RVector RSpline::EndPoint() const
{
    return PointAt(GetTMax());
}

bool RSpline::Reverse()
{
    std::reverse(m_controlPoints.begin(), m_controlPoints.end());
    std::reverse(m_fitPoints.begin(), m_fitPoints.end());
    // Negating after the reversal restores ascending order: 0, 0, 1, 2 becomes 2, 1, 0, 0 and then
    // -2, -1, 0, 0.
    std::reverse(m_knots.begin(), m_knots.end());
    for (double& knot : m_knots)
        knot = -knot;
    std::swap(m_startTangent, m_endTangent);
    InvalidateCache();
    return true;
}

void RSpline::TrimStartTo(const RVector& point)
{
    const RSplineEvaluator* evaluator = GetEvaluator();
    if (!evaluator || !HasEnoughPoints())
        return;
    if (point.AlmostEquals(StartPoint(), 1e-9))
        return;
    // A cut at the far end would leave nothing of the curve, so the defining data stays and just
    // the segments are emptied.
    if (point.AlmostEquals(EndPoint(), 1e-9)) {
        ClearSegmentCache();
        return;
    }
    const std::vector<RSpline> pieces = evaluator->SplitSpline(*this, { point });
    // The second piece is the part after the point. With fewer than two pieces there was no cut,
    // and the data stays unchanged.
    if (pieces.size() >= 2)
        AssignFrom(pieces[1]);
    // AssignFrom also took over the piece's box and segments; this discards them so that they are
    // derived again from the new data.
    InvalidateCache();
}

void RSpline::TrimEndTo(const RVector& point)
{
    const RSplineEvaluator* evaluator = GetEvaluator();
    if (!evaluator || !HasEnoughPoints())
        return;
    // The mirror image of TrimStartTo: here the start is the end at which nothing would remain.
    if (point.AlmostEquals(StartPoint(), 1e-9)) {
        ClearSegmentCache();
        return;
    }
    if (point.AlmostEquals(EndPoint(), 1e-9))
        return;
    const std::vector<RSpline> pieces = evaluator->SplitSpline(*this, { point });
    // The first piece is the part before the point, and one piece is enough here, whereas
    // TrimStartTo needs two.
    if (!pieces.empty())
        AssignFrom(pieces.front());
    InvalidateCache();
}

int RSpline::TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const
{
    // Equal parameters give 0. This includes the case without an evaluator, where both are 0.
    return ParameterAtPoint(clickPoint) > ParameterAtPoint(trimPoint) ? 1 : 0;
}
