/*
 * Times shape intersections through the common dispatcher, and a few direct queries on ellipses.
 * The intersection cases build their two shapes once and pass them to one shared loop, so
 * construction stays outside the measurement. The cases run from plain lines and circles to
 * ellipse pairs, a polyline and a pair that is too far apart to meet.
 */
#include "cad/shapes/RCircle.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/ShapeIntersections.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// Both shapes through the dispatcher, limited, as the entity layer asks.
void intersectRepeatedly(benchmark::State& state, const RShape& first, const RShape& second)
{
    // The references may be bound to temporaries of the caller, which live until this whole call
    // returns.
    for (auto _ : state)
        benchmark::DoNotOptimize(IntersectShapes(first, second, true, false, false));
}

void BM_IntersectLineLine(benchmark::State& state)
{
    // The segments cross inside both, near (4.74, 1.42), so the limits do not discard the result.
    intersectRepeatedly(state, RLine(0, 0, 10, 3), RLine(2, 8, 7, -4));
}
BENCHMARK(BM_IntersectLineLine);

void BM_IntersectLineCircle(benchmark::State& state)
{
    intersectRepeatedly(state, RLine(-10, 1, 10, 2), RCircle(RVector(1, 1), 5));
}
BENCHMARK(BM_IntersectLineCircle);

void BM_IntersectCircleCircle(benchmark::State& state)
{
    // The centres are about 6.08 apart, between the radii's difference 1 and their sum 9, so there
    // are two crossings.
    intersectRepeatedly(state, RCircle(RVector(0, 0), 5), RCircle(RVector(6, 1), 4));
}
BENCHMARK(BM_IntersectCircleCircle);

void BM_IntersectLineEllipse(benchmark::State& state)
{
    intersectRepeatedly(state, RLine(-20, 1, 20, 3),
        REllipse(RVector(0, 0), RVector(8, 6), 0.4, 0, kTwoPi, false));
}
BENCHMARK(BM_IntersectLineEllipse);

// Two full ellipses in general position: the quartic path.
void BM_IntersectEllipseEllipse(benchmark::State& state)
{
    intersectRepeatedly(state, REllipse(RVector(0, 0), RVector(10, 0), 0.5, 0, kTwoPi, false),
        REllipse(RVector(2, 1), RVector(3, 7), 0.6, 0, kTwoPi, false));
}
BENCHMARK(BM_IntersectEllipseEllipse);

// A nearly circular ellipse against a circle: the polynomial's leading terms nearly vanish.
void BM_IntersectCircleNearlyCircularEllipse(benchmark::State& state)
{
    intersectRepeatedly(state, RCircle(RVector(6, 3), 4),
        REllipse(RVector(1, 2), RVector(5 * std::cos(1.0), 5 * std::sin(1.0)), 1 - 1e-9, 0, kTwoPi,
            false));
}
BENCHMARK(BM_IntersectCircleNearlyCircularEllipse);

// An ellipse against a closed polyline of 50 segments around it.
void BM_IntersectEllipsePolyline(benchmark::State& state)
{
    RPolyline ring;
    for (int i = 0; i < 50; ++i) {
        const double angle = kTwoPi * i / 50;
        // Every fifth vertex carries a bulge, which makes 10 of the 50 segments arcs. The ring's
        // half axes 9 and 4 against the ellipse's 10 and 3.5 make the outlines cross rather than
        // nest.
        ring.AppendVertex(RVector(9 * std::cos(angle), 4 * std::sin(angle)), i % 5 == 0 ? 0.1 : 0);
    }
    ring.SetClosed(true);
    intersectRepeatedly(state, REllipse(RVector(0, 0), RVector(10, 0), 0.35, 0, kTwoPi, false), ring);
}
BENCHMARK(BM_IntersectEllipsePolyline);

// Limited shapes far apart: only the box test runs.
void BM_IntersectFarApart(benchmark::State& state)
{
    intersectRepeatedly(state, REllipse(RVector(0, 0), RVector(10, 0), 0.5, 0, kTwoPi, false),
        RCircle(RVector(100, 100), 5));
}
BENCHMARK(BM_IntersectFarApart);

void BM_EllipseNearestPoint(benchmark::State& state)
{
    const REllipse ellipse(RVector(1, 2), RVector(8, 6), 0.4, 0, kTwoPi, false);
    // Relative to the ellipse's own axes this point lies at (4.2, -14.4), off both of them, so no
    // symmetry shortens the search.
    RVector point(13, -7);
    for (auto _ : state) {
        // Makes the compiler assume the point may have changed, so the query cannot be moved out
        // of the loop.
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(ellipse.NearestPointOnShape(point, false, 1e300));
    }
}
BENCHMARK(BM_EllipseNearestPoint);

void BM_EllipseBoundsAndLength(benchmark::State& state)
{
    const REllipse arc(RVector(1, 2), RVector(8, 6), 0.4, 0.5, 5.5, false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(arc.ComputeBounds());
        benchmark::DoNotOptimize(arc.Length());
    }
}
BENCHMARK(BM_EllipseBoundsAndLength);

} // namespace
