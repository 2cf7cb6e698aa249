/*
 * Checks the data a spline stores and the geometry questions it answers, first with no evaluator
 * installed and then with a fake one. The evaluator is set by a static call on RSpline and so is
 * shared between splines; the fake installs itself on construction and takes itself out on
 * destruction. Fit points, knots and tangents go in through setters, and the next geometry
 * question rebuilds a stale cache by having the evaluator fit them. Counting those fits shows when
 * the cache was reused and when it was dropped.
 */
#include "cad/shapes/RSpline.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RSplineEvaluator.h"
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

RSpline cubicOfFourPoints()
{
    RSpline spline;
    for (const RVector& p : { RVector(0, 0), RVector(1, 2), RVector(3, 2), RVector(4, 0) })
        spline.AppendControlPoint(p);
    return spline;
}

// An evaluator with fixed answers, installed while it lives, counting the fits it makes.
class FakeEvaluator : public RSplineEvaluator {
public:
    FakeEvaluator() { RSpline::SetEvaluator(this); }
    // A later test in the same process would otherwise reach a destroyed object through the shared
    // pointer.
    ~FakeEvaluator() override { RSpline::SetEvaluator(nullptr); }

    RSpline FitSpline(const RSpline& spline, int) const override
    {
        ++fits;
        RSpline fitted;
        // Degree, periodicity, knots and start tangent all differ from what the test's own spline
        // holds, so finding them there afterwards proves that the fit was copied back.
        fitted.SetDegree(2);
        fitted.SetPeriodic(true);
        fitted.SetControlPoints(spline.GetFitPoints());
        fitted.SetKnots({ 0, 0, 0, 1, 1, 1 });
        fitted.SetStartTangent(RVector(0, 1));
        return fitted;
    }
    std::vector<RSpline> SplitSpline(const RSpline&, const std::vector<RVector>& points) const override
    {
        RSpline before;
        // No test trims at (-1, -1), so this point marks the piece before the split; the piece
        // after it is recognised by the split point itself.
        before.AppendControlPoint(RVector(-1, -1));
        RSpline after;
        after.AppendControlPoint(points.front());
        return { before, after };
    }
    double ParameterAtPoint(const RSpline&, const RVector& point) const override
    {
        return point.GetX();
    }
    double ParameterAtDistance(const RSpline&, double distance) const override { return distance; }

    mutable int fits = 0;
};

// How a missing result is signalled depends on the return type: an invalid vector or box, an empty
// list, NaN for the tangent angle, but plain 0 for lengths, directions and parameters, which a
// caller cannot tell from a real 0.
TEST(RSpline, HasNoGeometryWithoutAnEvaluator)
{
    const RSpline empty;
    EXPECT_EQ(empty.GetDegree(), 3);
    EXPECT_FALSE(empty.IsPeriodic());
    EXPECT_EQ(empty.GetStartTangent(), RVector::Null);
    EXPECT_FALSE(empty.HasEnoughPoints());
    EXPECT_EQ(empty.Length(), 0);
    EXPECT_TRUE(empty.SplitIntoSegments(-1).empty());
    EXPECT_FALSE(empty.ComputeBounds().IsValid());
    EXPECT_TRUE(empty.IsSplineLike());

    RSpline spline = cubicOfFourPoints();
    EXPECT_TRUE(spline.HasEnoughPoints());
    EXPECT_FALSE(spline.StartPoint().IsValid());
    EXPECT_FALSE(spline.EndPoint().IsValid());
    const std::vector<RVector> ends = spline.EndPointList();
    // The list keeps two entries even when neither point can be computed, so callers must test the
    // entries, not the size.
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_FALSE(ends[0].IsValid());
    EXPECT_FALSE(ends[1].IsValid());
    ASSERT_EQ(spline.MidPointList().size(), 1u);
    EXPECT_TRUE(spline.CentrePointList().empty());
    EXPECT_EQ(spline.Length(), 0);
    EXPECT_TRUE(spline.SplitIntoSegments(-1).empty());
    EXPECT_TRUE(spline.SplitIntoSegments(4).empty());
    EXPECT_FALSE(spline.ComputeBounds().IsValid());
    EXPECT_FALSE(spline.VectorFromShape(RVector(1, 1), true, 1e300).IsValid());
    EXPECT_TRUE(spline.PointsAtDistanceFromEnds(5, 3).empty());
    EXPECT_TRUE(std::isnan(spline.TangentAngleAt(5, 1)));
    EXPECT_EQ(spline.TrimEndFor(RVector(1, 0), RVector(3, 0)), 0);
    EXPECT_EQ(spline.StartDirection(), 0);
    EXPECT_EQ(spline.EndDirection(), 0);
    EXPECT_EQ(spline.GetTDelta(), 0);
    EXPECT_EQ(spline.ParameterAtPoint(RVector(3, 3)), 0);

    spline.TrimStartTo(RVector(1, 2));
    spline.TrimEndTo(RVector(3, 2));
    EXPECT_EQ(spline.GetControlPoints().size(), 4u);
}

TEST(RSpline, EnoughPoints)
{
    const auto spline = [](int degree, int controlPoints, int fitPoints) {
        RSpline s;
        s.SetDegree(degree);
        for (int i = 0; i < controlPoints; ++i)
            s.AppendControlPoint(RVector(i, 0));
        for (int i = 0; i < fitPoints; ++i)
            s.AppendFitPoint(RVector(i, 1));
        return s;
    };
    // With control points alone a cubic passes with four and fails with three. Degree 0 fails even
    // with ten points.
    EXPECT_TRUE(spline(3, 4, 0).HasEnoughPoints());
    EXPECT_FALSE(spline(3, 3, 0).HasEnoughPoints());
    EXPECT_FALSE(spline(0, 10, 0).HasEnoughPoints());
    EXPECT_FALSE(spline(3, 10, 2).HasEnoughPoints()); // fit points decide when there are any
    EXPECT_TRUE(spline(3, 0, 3).HasEnoughPoints());
    // Three fit points are enough for degree 5 as for degree 3, so this limit does not follow the
    // degree.
    EXPECT_TRUE(spline(5, 0, 3).HasEnoughPoints());

    RSpline s = spline(3, 0, 3);
    EXPECT_TRUE(s.HasFitPoints());
    s.RemoveLastFitPoint();
    EXPECT_EQ(s.FitPointCount(), 2);
    RSpline none;
    InternalCheck::Capture capture;
    none.RemoveLastFitPoint();
    EXPECT_EQ(capture.failures().size(), 1u);
    EXPECT_EQ(none.FitPointCount(), 0);
}

// The knots must stay in ascending order: {0, 0, 1, 2, 2} is read backwards as {2, 2, 1, 0, 0} and
// then negated. The tangents change places but keep their signs, so the start tangent (1, 0)
// becomes the end tangent (1, 0).
TEST(RSpline, ReverseTurnsKnotsAndExchangesTangents)
{
    RSpline spline = cubicOfFourPoints();
    spline.SetKnots({ 0, 0, 1, 2, 2 });
    spline.AppendFitPoint(RVector(7, 7));
    spline.AppendFitPoint(RVector(8, 8));
    spline.SetStartTangent(RVector(1, 0));
    spline.SetEndTangent(RVector(0, -2));
    EXPECT_TRUE(spline.Reverse());
    const std::vector<double> knots = spline.GetKnots();
    const std::vector<double> expected { -2, -2, -1, -0.0, -0.0 };
    EXPECT_EQ(knots, expected);
    // -0.0 compares equal to 0.0, so the comparison above would pass for either; the sign bit
    // tells them apart.
    EXPECT_TRUE(std::signbit(knots.back()));
    EXPECT_TRUE(pointsNear(spline.GetControlPoints(),
        { RVector(4, 0), RVector(3, 2), RVector(1, 2), RVector(0, 0) }));
    EXPECT_TRUE(pointsNear(spline.GetFitPoints(), { RVector(8, 8), RVector(7, 7) }));
    EXPECT_EQ(spline.GetStartTangent(), RVector(0, -2));
    EXPECT_EQ(spline.GetEndTangent(), RVector(1, 0));
}

TEST(RSpline, TransformsMoveThePointsAndTurnTheTangents)
{
    RSpline spline = cubicOfFourPoints();
    spline.AppendFitPoint(RVector(2, 1));
    spline.SetStartTangent(RVector(1, 0, 0));
    spline.SetEndTangent(RVector(0, 1, 0));

    RSpline rotated = spline;
    EXPECT_FALSE(rotated.RotateAbout(1e-10, RVector(0, 0)));
    // The far centre separates points from tangents: (0, 0) lies (-100, 0) from it, turns to (0,
    // -100) and lands on (100, -100), whereas the start tangent is a direction and just turns from
    // (1, 0) to (0, 1).
    EXPECT_TRUE(rotated.RotateAbout(kHalfPi, RVector(100, 0, 0)));
    EXPECT_TRUE(vectorNear(rotated.GetControlPoints()[0], RVector(100, -100), 1e-9));
    EXPECT_TRUE(vectorNear(rotated.GetFitPoints()[0], RVector(99, -98), 1e-9));
    EXPECT_TRUE(vectorNear(rotated.GetStartTangent(), RVector(0, 1, 0), 1e-12));
    EXPECT_TRUE(vectorNear(rotated.GetEndTangent(), RVector(-1, 0, 0), 1e-12));

    RSpline moved = spline;
    // Control point (1, 2) moves to (2, 3) and scales to (4, 6). The start tangent stays (1, 0, 0)
    // through both steps, so scaling does not lengthen it.
    EXPECT_TRUE(moved.Translate(RVector(1, 1)));
    EXPECT_TRUE(moved.ScaleAbout(RVector(2, 2, 1), RVector(0, 0)));
    EXPECT_TRUE(vectorNear(moved.GetControlPoints()[1], RVector(4, 6)));
    EXPECT_TRUE(vectorNear(moved.GetFitPoints()[0], RVector(6, 4)));
    EXPECT_EQ(moved.GetStartTangent(), RVector(1, 0, 0));

    RSpline flipped = spline;
    EXPECT_TRUE(flipped.MirrorLeftRight());
    EXPECT_TRUE(vectorNear(flipped.GetControlPoints()[3], RVector(-4, 0)));
    EXPECT_TRUE(vectorNear(flipped.GetStartTangent(), RVector(-1, 0), 1e-12));
    EXPECT_TRUE(flipped.MirrorUpDown());
    EXPECT_TRUE(vectorNear(flipped.GetControlPoints()[1], RVector(-1, -2)));
    EXPECT_TRUE(vectorNear(flipped.GetEndTangent(), RVector(0, -1), 1e-12));

    // Without end points the tangents cannot be mirrored where they stand.
    RSpline mirrored = spline;
    EXPECT_TRUE(mirrored.MirrorAcross(RLine(0, 0, 0, 1)));
    EXPECT_TRUE(vectorNear(mirrored.GetControlPoints()[2], RVector(-3, 2)));
    EXPECT_FALSE(mirrored.GetStartTangent().IsValid());
    EXPECT_FALSE(mirrored.GetEndTangent().IsValid());
}

TEST(RSpline, EvaluatorFitsAndCacheInvalidation)
{
    FakeEvaluator evaluator;
    RSpline spline;
    for (const RVector& p : { RVector(0, 0, 1e-10), RVector(1, 1), RVector(2, 0), RVector(3, 1) })
        spline.AppendFitPoint(p);
    spline.SetKnots({ 5 });

    // The first question rebuilds the cache, which replaces the control data by the fit.
    EXPECT_EQ(spline.Length(), 0);
    EXPECT_EQ(evaluator.fits, 1);
    EXPECT_EQ(spline.GetDegree(), 2);
    EXPECT_TRUE(spline.IsPeriodic());
    EXPECT_EQ(spline.GetControlPoints().size(), 4u);
    EXPECT_EQ(spline.GetKnots().size(), 6u);
    EXPECT_EQ(spline.GetStartTangent(), RVector(0, 1));
    EXPECT_EQ(spline.FitPointCount(), 4);
    spline.Length();
    EXPECT_EQ(evaluator.fits, 1); // current

    spline.FlattenTo2D(); // every |z| is at most 1e-9: no change
    spline.Length();
    EXPECT_EQ(evaluator.fits, 1);
    // Appending and flattening both change the spline, yet together they cost one fit, because a
    // fit waits for the next geometry question.
    spline.AppendFitPoint(RVector(4, 0, 2));
    spline.FlattenTo2D();
    EXPECT_EQ(spline.GetFitPoints().back(), RVector(4, 0, 0));
    spline.Length();
    EXPECT_EQ(evaluator.fits, 2);

    // A copy shares the current cache; an assignment must rebuild it.
    RSpline copy(spline);
    copy.Length();
    EXPECT_EQ(evaluator.fits, 2);
    RSpline assigned;
    assigned = spline;
    assigned.Length();
    EXPECT_EQ(evaluator.fits, 3);

    // Fewer fit points than the degree are not fitted.
    RSpline few;
    // Two points stand against degree 3. GetTMin is a geometry question, so the unchanged total
    // means that the fit was skipped, not that it is still pending.
    few.SetDegree(3);
    few.AppendFitPoint(RVector(0, 0));
    few.AppendFitPoint(RVector(1, 0));
    few.GetTMin();
    EXPECT_EQ(evaluator.fits, 3);
}

TEST(RSpline, EvaluatorParametersTrimAndPoints)
{
    FakeEvaluator evaluator;
    RSpline spline = cubicOfFourPoints();
    EXPECT_EQ(spline.ParameterAtPoint(RVector(2.5, 9)), 2.5);
    // The fake uses x as the parameter, here 1 and 3. A first point before the second gives 1; the
    // opposite order gives 0, as do the equal parameters without an evaluator.
    EXPECT_EQ(spline.TrimEndFor(RVector(1, 0), RVector(3, 0)), 1);
    EXPECT_EQ(spline.TrimEndFor(RVector(3, 0), RVector(1, 0)), 0);
    // One (invalid) point at the distance: the angle is 0, as no tangent evaluation exists.
    EXPECT_EQ(spline.PointsAtDistanceFromEnds(1, 3).size(), 2u);
    EXPECT_EQ(spline.TangentAngleAt(1, 1), 0);

    // A trim replaces the spline by one piece of the split, hence the copies: trimming the end
    // keeps the first piece, trimming the start the second.
    RSpline end = spline;
    end.TrimEndTo(RVector(2, 5));
    EXPECT_TRUE(pointsNear(end.GetControlPoints(), { RVector(-1, -1) }));
    RSpline start = spline;
    start.TrimStartTo(RVector(2, 5));
    EXPECT_TRUE(pointsNear(start.GetControlPoints(), { RVector(2, 5) }));
}

} // namespace
