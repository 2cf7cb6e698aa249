/*
 * Checks how ellipses, points, splines, construction lines and rays report their grips, react when
 * a grip is dragged, reverse, and reach an exporter. Most checks work on the plain data objects;
 * entities are built where cloning, type codes, linetypes or export matter. Point lists are mostly
 * turned into text by RecordingExporter, so their order counts as well as their coordinates. The
 * one piece of shared state is the evaluator registered with RSpline, which CountingEvaluator sets
 * for its own lifetime.
 */
#include "cad/AngleConstants.h"
#include "cad/RecordingExporter.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/REllipseEntity.h"
#include "cad/entities/RPointEntity.h"
#include "cad/entities/RRayEntity.h"
#include "cad/entities/RSplineEntity.h"
#include "cad/entities/RXLineEntity.h"
#include "cad/shapes/RSplineEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Major radius 10 along (6, 8), ratio 0.5, centred off the origin.
REllipseData tiltedEllipse(double startParam = 0, double endParam = 2 * kPi)
{
    // The second vector is relative to the centre, so the end of the major axis lies at (12.5 + 6,
    // -3.75 + 8) = (18.5, 4.25). The minor radius is 0.5 · 10 = 5.
    return REllipseData(RVector(12.5, -3.75), RVector(6, 8), 0.5, startParam, endParam, false);
}

// A cubic with control points, knots and fit points of its own, as a drawing file gives one.
RSpline sampleSpline()
{
    RSpline spline;
    for (const RVector& p :
        { RVector(0.4, 1.7), RVector(3.25, 6.1), RVector(7.9, -2.3), RVector(11.05, 4.4) })
        spline.AppendControlPoint(p);
    // A cubic with four control points needs 4 + 3 + 1 = 8 knots. Repeating each end value four
    // times makes the curve start and end exactly on the outer control points.
    spline.SetKnots({ 0, 0, 0, 0, 1, 1, 1, 1 });
    // The outer fit points coincide with the outer control points, while (5.5, 2.2) is a fit point
    // only. The grip tests depend on both facts, so change these coordinates together with them.
    for (const RVector& p : { RVector(0.4, 1.7), RVector(5.5, 2.2), RVector(11.05, 4.4) })
        spline.AppendFitPoint(p);
    spline.SetStartTangent(RVector(1, 1));
    spline.SetEndTangent(RVector(0.5, -1));
    return spline;
}

// Puts the defining data into one string, so that a single comparison covers it and a failure
// prints both splines in full.
std::string splineText(const RSpline& spline)
{
    std::string text = RecordingExporter::points(spline.GetControlPoints()) + " knots";
    for (double knot : spline.GetKnots())
        text += " " + RecordingExporter::number(knot);
    return text + " fit " + RecordingExporter::points(spline.GetFitPoints()) + " degree "
        + std::to_string(spline.GetDegree()) + " tangents "
        + RecordingExporter::point(spline.GetStartTangent())
        + RecordingExporter::point(spline.GetEndTangent());
}

TEST(EllipseEntity, ReferencePointsOfFullEllipseAndArc)
{
    const REllipseData full = tiltedEllipse();
    // Centre; ends of the major axis (6, 8); of the minor axis (-4, 3); the foci at
    // 10·√0.75 along the major axis.
    const double f = std::sqrt(0.75);
    // The foci lie at a·√(1 - ratio²) from the centre. As (6, 8) already has length 10, scaling it
    // by f = √(1 - 0.25) ≈ 0.866 gives the offset (5.196, 6.928). The order is centre, major ends,
    // minor ends, foci.
    const std::vector<RVector> expected { RVector(12.5, -3.75), RVector(18.5, 4.25),
        RVector(6.5, -11.75), RVector(8.5, -0.75), RVector(16.5, -6.75),
        RVector(12.5 + 6 * f, -3.75 + 8 * f), RVector(12.5 - 6 * f, -3.75 - 8 * f) };
    EXPECT_EQ(RecordingExporter::points(full.getReferencePoints(0)), RecordingExporter::points(expected));

    const REllipseData arc = tiltedEllipse(0.3, 2.1);
    const auto arcPoints = arc.getReferencePoints(0);
    // An arc appends its start and end point to the seven points of the full ellipse. The size
    // check has to stop the test here, because the next line indexes up to 8.
    ASSERT_EQ(arcPoints.size(), 9u);
    EXPECT_EQ(RecordingExporter::points({ arcPoints[7], arcPoints[8] }), RecordingExporter::points({ arc.StartPoint(), arc.EndPoint() }));

    // Ratio 1: both foci lie on the centre.
    const REllipseData round(RVector(1, 2), RVector(3, 0), 1, 0, 2 * kPi, false);
    const auto roundPoints = round.getReferencePoints(0);
    ASSERT_EQ(roundPoints.size(), 7u);
    EXPECT_EQ(RecordingExporter::points({ roundPoints[5], roundPoints[6] }), "(1,2)(1,2)");
}

// Every row starts from radii 10 and 5 on the coordinate axes, so the ratio can be worked out by
// hand: 5 / 20 = 0.25, 5 / 12.5 = 0.4, 7.5 / 10 = 0.75. Dragging the major end to 4 leaves the
// minor radius 5 as the longer one, so it becomes the major radius with ratio 4 / 5 = 0.8.
TEST(EllipseEntity, MovingReferencePoints)
{
    struct Case {
        const char* name;
        REllipseData ellipse;
        RVector reference;
        RVector target;
        bool moved;
        double majorRadius;
        double ratio;
        RVector centre;
    };
    const REllipseData flat(RVector(0, 0), RVector(10, 0), 0.5, 0, 2 * kPi, false);
    const Case cases[] = {
        { "major end dragged to 20 keeps the minor radius", flat, RVector(10, 0),
            RVector(0, 20), true, 20, 0.25, RVector(0, 0) },
        { "major end dragged to 4 swaps the axes", flat, RVector(10, 0), RVector(4, 0), true,
            5, 0.8, RVector(0, 0) },
        { "opposite major end", flat, RVector(-10, 0), RVector(-12.5, 0), true, 12.5, 0.4,
            RVector(0, 0) },
        { "minor end sets the minor axis", flat, RVector(0, 5), RVector(0, 7.5), true, 10,
            0.75, RVector(0, 0) },
        { "centre moves the ellipse", flat, RVector(0, 0), RVector(-3.5, 2.25), true, 10, 0.5,
            RVector(-3.5, 2.25) },
        { "a focus cannot be moved", flat, RVector(std::sqrt(75.0), 0), RVector(1, 1), false,
            10, 0.5, RVector(0, 0) },
        { "no grip there", flat, RVector(3, 3), RVector(1, 1), false, 10, 0.5, RVector(0, 0) },
    };
    for (const auto& c : cases) {
        // The move changes the data in place, so each row works on its own copy. Rows that expect
        // no move still check radius, ratio and centre, which shows that a refused move leaves
        // them as they were.
        REllipseData data = c.ellipse;
        EXPECT_EQ(data.moveReferencePoint(c.reference, c.target), c.moved) << c.name;
        EXPECT_NEAR(data.MajorRadius(), c.majorRadius, 1e-9) << c.name;
        EXPECT_NEAR(data.GetRatio(), c.ratio, 1e-9) << c.name;
        EXPECT_TRUE(data.GetCenter().AlmostEquals(c.centre, 1e-9)) << c.name;
    }

    // An arc starting at the end of the major axis: the start rule wins, and only the start
    // parameter changes.
    REllipseData arc(RVector(0, 0), RVector(10, 0), 0.5, 0, kPi, false);
    // (10, 0) is both the start point and the major end. The target (0, -5) satisfies (10·cos t,
    // 5·sin t) at t = 3π/2, which becomes the new start parameter.
    EXPECT_TRUE(arc.moveReferencePoint(RVector(10, 0), RVector(0, -5)));
    EXPECT_NEAR(arc.GetStartParam(), 1.5 * kPi, 1e-9);
    // Exact comparison is right from here on, as these values must be left untouched rather than
    // computed again.
    EXPECT_EQ(arc.GetEndParam(), kPi);
    EXPECT_EQ(arc.GetMajorPoint(), RVector(10, 0));
    EXPECT_EQ(arc.GetRatio(), 0.5);
}

// Swapping the parameters and setting the reversed flag belong together: running backwards from
// 2.1 to 0.3 covers the same piece of the ellipse, while a swap alone would select the rest of it.
TEST(EllipseEntity, ReverseSwapsParametersAndDirection)
{
    REllipseEntity entity(nullptr, tiltedEllipse(0.3, 2.1));
    EXPECT_TRUE(entity.reverse());
    EXPECT_EQ(entity.getData().GetStartParam(), 2.1);
    EXPECT_EQ(entity.getData().GetEndParam(), 0.3);
    EXPECT_TRUE(entity.getData().IsReversed());
}

TEST(PointEntity, OneGripThatMovesThePoint)
{
    RPointData data(RVector(4.75, -1.5));
    EXPECT_EQ(RecordingExporter::points(data.getReferencePoints(0)), "(4.75,-1.5)");
    // A reference 0.1 away is not taken for the grip. The point must also stay where it was, or
    // the next call would not find it at (4.75, -1.5).
    EXPECT_FALSE(data.moveReferencePoint(RVector(4.75, -1.4), RVector(0, 0)));
    EXPECT_TRUE(data.moveReferencePoint(RVector(4.75, -1.5), RVector(2, 2)));
    EXPECT_EQ(data.GetPosition(), RVector(2, 2));
}

// Both kinds of line share one table, since their grips are the base point and base plus
// direction. Moving the base keeps the direction: (5, 5) + (1, 0) = (6, 5). Moving the second
// point keeps the base and replaces the direction.
TEST(XLineAndRayEntity, GripsMoveAndTurnTheLine)
{
    struct Case {
        const char* name;
        RVector reference;
        RVector target;
        bool moved;
        const char* gripsAfter;
    };
    const Case cases[] = {
        { "second point turns and stretches about the base", RVector(1, 0), RVector(0, 2), true,
            "(0,0)(0,2)" },
        { "base point moves the whole line", RVector(0, 0), RVector(5, 5), true, "(5,5)(6,5)" },
        { "no grip there", RVector(0.5, 0), RVector(5, 5), false, "(0,0)(1,0)" },
    };
    for (const auto& c : cases) {
        RXLineData xline(RVector(0, 0), RVector(1, 0));
        RRayData ray(RVector(0, 0), RVector(1, 0));
        EXPECT_EQ(xline.moveReferencePoint(c.reference, c.target), c.moved) << c.name;
        EXPECT_EQ(ray.moveReferencePoint(c.reference, c.target), c.moved) << c.name;
        EXPECT_EQ(RecordingExporter::points(xline.getReferencePoints(0)), c.gripsAfter) << c.name;
        EXPECT_EQ(RecordingExporter::points(ray.getReferencePoints(0)), c.gripsAfter) << c.name;
    }

    // A zero direction puts both grips on the base: the base moves, then the second point,
    // now at the target, matches the reference no more.
    RXLineData degenerate(RVector(2, 2), RVector(0, 0));
    EXPECT_TRUE(degenerate.moveReferencePoint(RVector(2, 2), RVector(3, 1)));
    EXPECT_EQ(RecordingExporter::points(degenerate.getReferencePoints(0)), "(3,1)(3,1)");
}

TEST(XLineAndRayEntity, ShapesAndReversal)
{
    // The second vector is a direction, not a point, so the second grip is (1 + 3, 2 - 1) = (4,
    // 1).
    RXLineData xline(RVector(1, 2), RVector(3, -1));
    RRayData ray(RVector(1, 2), RVector(3, -1));
    const auto rayShapes = ray.getShapes(RBoundingBox(), false);
    ASSERT_EQ(rayShapes.size(), 1u);
    EXPECT_NE(dynamic_cast<RRay*>(rayShapes.front().get()), nullptr);
    const auto xlineShapes = xline.getShapes(RBoundingBox(), true);
    ASSERT_EQ(xlineShapes.size(), 1u);
    // A null cast result is the expected outcome: a construction line must not produce a ray,
    // which would show only half of it.
    EXPECT_EQ(dynamic_cast<RRay*>(xlineShapes.front().get()), nullptr);

    // Reversing puts the base on the old second point and negates the direction: (4, 1) + (-3, 1)
    // = (1, 2). The endless line still covers the same points. A ray has a fixed start, so it
    // refuses and keeps its grips.
    EXPECT_TRUE(xline.Reverse());
    EXPECT_EQ(RecordingExporter::points(xline.getReferencePoints(0)), "(4,1)(1,2)");
    EXPECT_FALSE(ray.Reverse());
    EXPECT_EQ(RecordingExporter::points(ray.getReferencePoints(0)), "(1,2)(4,1)");
}

// An evaluator that counts its fits: a fit runs whenever the spline's cache is rebuilt.
class CountingEvaluator : public RSplineEvaluator {
public:
    // Registers itself for all splines through a static setter, so an instance must be declared
    // before the splines it is to evaluate.
    CountingEvaluator() { RSpline::SetEvaluator(this); }
    // Clearing the registration keeps later tests from calling through a pointer to a destroyed
    // object. It resets to null instead of restoring an earlier evaluator, so instances must not
    // be nested.
    ~CountingEvaluator() override { RSpline::SetEvaluator(nullptr); }

    RSpline FitSpline(const RSpline& spline, int) const override
    {
        ++fits;
        RSpline fitted;
        // The result carries control points and knots but no fit points.
        fitted.SetControlPoints(spline.GetControlPoints());
        fitted.SetKnots(spline.GetKnots());
        return fitted;
    }
    std::vector<RSpline> SplitSpline(const RSpline&, const std::vector<RVector>&) const override
    {
        return {};
    }
    double ParameterAtPoint(const RSpline&, const RVector&) const override { return 0; }
    double ParameterAtDistance(const RSpline&, double) const override { return 0; }

    // Mutable because FitSpline is const in the interface and still has to count.
    mutable int fits = 0;
};

// Grips are the fit points where there are some, otherwise the control points. A move, however,
// searches both lists by position, so one call can change an entry in each.
TEST(SplineEntity, GripsAreFitPointsButControlPointsMoveToo)
{
    RSplineData data(sampleSpline());
    EXPECT_EQ(RecordingExporter::points(data.getReferencePoints(0)), "(0.4,1.7)(5.5,2.2)(11.05,4.4)");

    // (11.05, 4.4) is a fit point and a control point: both move.
    EXPECT_TRUE(data.moveReferencePoint(RVector(11.05, 4.4), RVector(12, 5)));
    EXPECT_EQ(RecordingExporter::points(data.GetControlPoints()), "(0.4,1.7)(3.25,6.1)(7.9,-2.3)(12,5)");
    EXPECT_EQ(RecordingExporter::points(data.GetFitPoints()), "(0.4,1.7)(5.5,2.2)(12,5)");
    // A control point that is no grip still moves when named.
    EXPECT_TRUE(data.moveReferencePoint(RVector(3.25, 6.1), RVector(3, 6)));
    EXPECT_EQ(RecordingExporter::points(data.GetControlPoints()), "(0.4,1.7)(3,6)(7.9,-2.3)(12,5)");

    RSpline withoutFit;
    for (const RVector& p : sampleSpline().GetControlPoints())
        withoutFit.AppendControlPoint(p);
    EXPECT_EQ(RecordingExporter::points(RSplineData(withoutFit).getReferencePoints(0)),
        "(0.4,1.7)(3.25,6.1)(7.9,-2.3)(11.05,4.4)");
}

TEST(SplineEntity, OnlyAMoveThatMatchesDropsTheCachedEvaluation)
{
    CountingEvaluator evaluator;
    RSplineData data(sampleSpline());
    // The returned length is of no interest; the call fills the cache. The count is read only
    // afterwards, so the first fit belongs to the baseline.
    data.Length();
    const int fitsBefore = evaluator.fits;
    // (-7, -7) matches neither a control point nor a fit point, so the cache must survive and the
    // next length request must not fit again.
    data.moveReferencePoint(RVector(-7, -7), RVector(1, 1));
    data.Length();
    EXPECT_EQ(evaluator.fits, fitsBefore);
    // (5.5, 2.2) is a fit point, so this move drops the cache and the next length request runs
    // exactly one more fit.
    data.moveReferencePoint(RVector(5.5, 2.2), RVector(5.5, 3));
    data.Length();
    EXPECT_EQ(evaluator.fits, fitsBefore + 1);
}

TEST(SplineEntity, DefiningDataSurviveCopyMoveAndExport)
{
    auto document = makeTestDocument();
    const RSpline spline = sampleSpline();
    const RSplineEntity entity(document.get(), RSplineData(spline));
    EXPECT_EQ(splineText(entity.getData()), splineText(spline));

    auto clone = entity.clone();
    // The clone comes back through a base pointer. The reference is valid only as long as `clone`
    // holds the object.
    auto& copy = static_cast<RSplineEntity&>(*clone);
    EXPECT_EQ(splineText(copy.getData()), splineText(spline));

    EXPECT_TRUE(copy.move(RVector(10, -1)));
    RSpline moved = spline;
    moved.Translate(RVector(10, -1));
    EXPECT_EQ(splineText(copy.getData()), splineText(moved));
    // The source entity must be unchanged after the copy has moved, which shows that the two do
    // not share their spline data.
    EXPECT_EQ(splineText(entity.getData()), splineText(spline));

    RecordingExporter exporter(document.get());
    // The moved copy is exported, so the expected points are shifted by (10, -1): (0.4, 1.7)
    // becomes (10.4, 0.7).
    copy.exportEntity(exporter, false, false);
    EXPECT_EQ(exporter.calls,
        std::vector<std::string> { "spline degree 3 control(10.4,0.7)(13.25,5.1)(17.9,-3.3)"
                                   "(21.05,3.4) knots 0 0 0 0 1 1 1 1 fit(10.4,0.7)(15.5,1.2)"
                                   "(21.05,3.4) offset nan" });

    // No evaluated curve: no extent, and the code stays 30 however many points.
    EXPECT_FALSE(entity.getBoundingBox(false).IsValid());
    EXPECT_EQ(entity.getType(), REntity::TypeSpline);
    // The sample has four control points and three fit points, and the control points are what
    // counts: 64 · 4 = 256. The spline below has fit points only, so there its seven fit points
    // count.
    EXPECT_EQ(entity.getComplexity(), 64 * 4);
    RSpline manyFitPoints;
    for (int i = 0; i < 7; ++i)
        manyFitPoints.AppendFitPoint(RVector(i * 1.5, i % 3));
    EXPECT_EQ(RSplineEntity(nullptr, RSplineData(manyFitPoints)).getComplexity(), 64 * 7);
}

TEST(EllipsePointSplineLineEntities, LinetypeRuleAndTypeCodes)
{
    auto document = makeTestDocument();
    const int byLayer = document->GetLinetypeId("BYLAYER");
    const int continuous = document->GetLinetypeId("CONTINUOUS");
    // Takes the data by value and returns it with its concrete type, so that each entity
    // constructor receives its own data class with CONTINUOUS already set.
    auto own = [continuous](auto data) {
        data.setLinetypeId(continuous);
        return data;
    };
    struct Case {
        const char* name;
        std::shared_ptr<REntity> entity;
        int type;
        int linetype;
    };
    // The entities keep this raw pointer. `document` is declared before `cases` and is therefore
    // destroyed after them.
    RDocument* d = document.get();
    const Case cases[] = {
        { "ellipse keeps its linetype",
            std::make_shared<REllipseEntity>(d, own(tiltedEllipse())), 13, continuous },
        { "point", std::make_shared<RPointEntity>(d, own(RPointData(RVector(1, 1)))), 6,
            byLayer },
        { "spline", std::make_shared<RSplineEntity>(d, own(RSplineData(sampleSpline()))), 30,
            byLayer },
        { "construction line",
            std::make_shared<RXLineEntity>(d, own(RXLineData(RVector(0, 0), RVector(1, 1)))), 8,
            byLayer },
        { "ray", std::make_shared<RRayEntity>(d, own(RRayData(RVector(0, 0), RVector(1, 1)))),
            9, byLayer },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.entity->getType(), c.type) << c.name;
        // Every row was given CONTINUOUS, so BYLAYER here means that building the entity replaced
        // it. Only the ellipse keeps what it was given.
        EXPECT_EQ(c.entity->getData().getLinetypeId(), c.linetype) << c.name;
        // The data was created without a document, so the entity constructor must have set it.
        EXPECT_EQ(c.entity->getData().getDocument(), d) << c.name;
        EXPECT_EQ(c.entity->getComplexity(), c.type == 30 ? 256 : 1) << c.name;
    }
}

TEST(EllipsePointSplineLineEntities, ExportHandsEachShapeToItsOwnExport)
{
    auto document = makeTestDocument();
    RDocument* d = document.get();
    // For lines and rays the recorded text holds base and direction: (0, -3) is the direction as
    // passed in, not the second grip (1, -1).
    struct Case {
        const char* name;
        std::shared_ptr<REntity> entity;
        const char* firstCall;
    };
    const Case cases[] = {
        { "ellipse without offset", std::make_shared<REllipseEntity>(d, tiltedEllipse()),
            "ellipse (12.5,-3.75) major (6,8) ratio 0.5 offset nan" },
        { "point", std::make_shared<RPointEntity>(d, RPointData(RVector(-2, 7.5))),
            "point (-2,7.5)" },
        { "construction line",
            std::make_shared<RXLineEntity>(d, RXLineData(RVector(1, 2), RVector(0, -3))),
            "xline (1,2)(0,-3)" },
        { "ray", std::make_shared<RRayEntity>(d, RRayData(RVector(1, 2), RVector(0, -3))),
            "ray (1,2)(0,-3)" },
    };
    for (const auto& c : cases) {
        // A new recorder for each row makes the first recorded call belong to that row's entity.
        // Only this first call is compared; further calls may follow it.
        RecordingExporter exporter(d);
        c.entity->exportEntity(exporter, false, false);
        // Must end the test on an empty list, because front() of an empty vector is undefined.
        ASSERT_FALSE(exporter.calls.empty()) << c.name;
        EXPECT_EQ(exporter.calls.front(), c.firstCall) << c.name;
    }
}

} // namespace
