#ifndef KVX_CAD_SHAPES_RSPLINE_H
#define KVX_CAD_SHAPES_RSPLINE_H

#include "cad/shapes/RDirected.h"
#include "cad/shapes/RExplodable.h"
#include "cad/shapes/RShape.h"

class RSplineEvaluator;

/// A free-form curve as a drawing file gives it: degree, control points with knots, or fit
/// points with optional start and end tangents (directions, not points), and a periodic flag.
/// Its geometry (segments, length, points, box) comes from the process-wide evaluator; none is
/// installed in the program, so a spline keeps, transforms and hands back its data but has no
/// geometry: no segments, length 0, invalid end points and box.
///
/// The approximating segments and the box are a cache, rebuilt on demand after every change.
/// When the spline has fit points and an evaluator is installed, the rebuild also replaces the
/// control data by the evaluator's fit, which is why that data is mutable.
class RSpline : public RShape, public RExplodable, public RDirected {
public:
    /// Degree 3, not periodic, null tangents, no points.
    RSpline() = default;
    /// Copies the data, the cache and its flags (the segments are then shared).
    RSpline(const RSpline& other) = default;
    /// `AssignFrom`.
    RSpline& operator=(const RSpline& other);
    ~RSpline() override;

    /// Takes the other spline's data, box and segments and marks the cache for a rebuild.
    void AssignFrom(const RSpline& other);

    /// The installed evaluator, null when there is none.
    static RSplineEvaluator* GetEvaluator();
    /// Installs `evaluator` (not owned; null removes it) for every spline of the process.
    static void SetEvaluator(RSplineEvaluator* evaluator);

    void AppendControlPoint(const RVector& point);
    void AppendFitPoint(const RVector& point);
    void AppendKnot(double knot);
    void SetControlPoints(const std::vector<RVector>& points);
    void SetFitPoints(const std::vector<RVector>& points);
    void SetKnots(const std::vector<double>& knots);
    void SetDegree(int degree);
    void SetPeriodic(bool periodic);
    void SetStartTangent(const RVector& tangent);
    void SetEndTangent(const RVector& tangent);
    /// Drops the last fit point; a spline without fit points reports a failed check.
    void RemoveLastFitPoint();
    std::vector<RVector> GetControlPoints() const { return m_controlPoints; }
    std::vector<RVector> GetFitPoints() const { return m_fitPoints; }
    std::vector<double> GetKnots() const { return m_knots; }
    int GetDegree() const { return m_degree; }
    bool IsPeriodic() const { return m_periodic; }
    RVector GetStartTangent() const { return m_startTangent; }
    RVector GetEndTangent() const { return m_endTangent; }
    int FitPointCount() const;
    bool HasFitPoints() const;
    /// Degree at least 1, and at least 3 fit points or, without fit points, at least
    /// degree + 1 control points.
    bool HasEnoughPoints() const;

    /// Marks the cache for a rebuild and empties the box and the segments.
    void InvalidateCache();
    /// Empties the segments only.
    void ClearSegmentCache();
    /// The curve's parameter range; 0 and 0 without curve evaluation.
    double GetTMin() const;
    double GetTMax() const;
    double GetTDelta() const;
    /// The curve point at parameter t; the invalid vector without curve evaluation.
    RVector PointAt(double t) const;
    /// The point halfway through the parameter range.
    RVector MiddlePoint() const;
    /// The evaluator's parameter of the curve point nearest to `point`; 0 without one.
    double ParameterAtPoint(const RVector& point) const;

    std::unique_ptr<RShape> Clone() const override;
    /// True.
    bool IsSplineLike() const override;
    /// The cached box; invalid without enough points (and without curve evaluation).
    RBoundingBox ComputeBounds() const override;
    /// Sets z to 0 of the control and fit points whose |z| exceeds 1e-9.
    void FlattenTo2D() override;
    /// The total length of the segments; 0 without enough points.
    double Length() const override;
    /// The shortest valid vector from a segment; invalid when there is none.
    RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const override;
    /// [start point, end point].
    std::vector<RVector> EndPointList() const override;
    /// [middle point].
    std::vector<RVector> MidPointList() const override;
    /// Empty.
    std::vector<RVector> CentrePointList() const override;
    /// From the start (bit 1) and from the end (bit 2), by the evaluator's parameter at that
    /// distance or, without one, by the distance's share of the length; empty then for a
    /// length of at most 1e-9.
    std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const override;
    /// 0 when exactly one point lies at that distance (no tangent evaluation exists), else NaN.
    double TangentAngleAt(double distance, int from) const override;
    /// Moves the control and fit points; the tangents stay.
    bool Translate(const RVector& offset) override;
    /// False for an angle below 1e-9 in absolute value; the tangents turn with the points.
    bool RotateAbout(double angle, const RVector& centre) override;
    /// Scales the control and fit points; the tangents stay.
    bool ScaleAbout(const RVector& factors, const RVector& centre) override;
    /// The tangents are mirrored as directions at the start and end points (invalid when
    /// those are).
    bool MirrorAcross(const RLine& axis) override;
    bool MirrorLeftRight() override;
    bool MirrorUpDown() override;

    /// Straight segments through curve points, 8 per control point for −1 (the cached
    /// default), else `segments` per control point; the list of the last computation when the
    /// cache holds one and −1 is asked for.
    std::vector<std::shared_ptr<RShape>> SplitIntoSegments(int segments) const override;

    /// 0 (no direction evaluation exists).
    double StartDirection() const override;
    /// 0 (no direction evaluation exists).
    double EndDirection() const override;
    RVector StartPoint() const override;
    RVector EndPoint() const override;
    /// Reverses the points, reverses and negates the knots, and exchanges the tangents.
    bool Reverse() override;
    /// Cuts the spline at `point` through the evaluator, keeping the piece after it; nothing
    /// without an evaluator or without enough points.
    void TrimStartTo(const RVector& point) override;
    /// Cuts the spline at `point` through the evaluator, keeping the piece before it; nothing
    /// without an evaluator or without enough points.
    void TrimEndTo(const RVector& point) override;
    /// 1 when the click point's parameter exceeds the trim point's, else 0.
    int TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const override;

private:
    /// Hands every control point and every fit point to `change`.
    template <typename Change> void changePoints(Change&& change);
    void UpdateInternal() const;
    void UpdateFromFitPoints(int flag) const;

    // The control data, replaced by the evaluator's fit when the cache is rebuilt.
    mutable std::vector<RVector> m_controlPoints;
    mutable std::vector<double> m_knots;
    mutable std::vector<double> m_weights;
    std::vector<RVector> m_fitPoints;
    mutable int m_degree = 3;
    mutable RVector m_startTangent = RVector::Null;
    mutable RVector m_endTangent = RVector::Null;
    mutable bool m_periodic = false;

    // The cache.
    mutable bool m_dirty = true;
    mutable bool m_updating = false;
    mutable RBoundingBox m_box;
    mutable std::vector<std::shared_ptr<RShape>> m_segments;
};

#endif
