/*
 * Times the geometric core: polynomial solvers, nearest point, distance and bounds of lines and
 * arcs, and queries on closed polylines. Inputs are fixed, so runs are comparable. The polyline
 * cases share one generator and build their polygon before the timed loop; two of them run at 10
 * and at 1,000 vertices to show how cost grows with size.
 */
#include "cad/shapes/RArc.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RPolyline.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// A general quartic with four real roots, as the ellipse intersections produce.
void BM_SolveQuartic(benchmark::State& state)
{
    PolynomialRoots roots;
    for (auto _ : state) {
        // Read from the highest power down, this is (x-1)(x-2)(x-3)(x-4), with roots 1, 2, 3 and
        // 4.
        std::array<double, 5> coefficients { 1, -10, 35, -50, 24 };
        benchmark::DoNotOptimize(coefficients);
        SolveQuartic(coefficients, roots);
        benchmark::DoNotOptimize(roots);
    }
}
BENCHMARK(BM_SolveQuartic);

void BM_SolveCubic(benchmark::State& state)
{
    PolynomialRoots roots;
    for (auto _ : state) {
        // Equals 2(x-1)(x-2)(x-3); the leading 2 means the solver must cope with a cubic that is
        // not normalised.
        std::array<double, 4> coefficients { 2, -12, 22, -12 };
        benchmark::DoNotOptimize(coefficients);
        SolveCubic(coefficients, roots);
        benchmark::DoNotOptimize(roots);
    }
}
BENCHMARK(BM_SolveCubic);

// Closest point on a segment: the core of snapping and of every on-shape test.
void BM_LineNearestPoint(benchmark::State& state)
{
    // The point (13, 29) projects exactly onto the segment's middle: 873 / 1746 = 0.5, giving
    // (20.5, 9.5). The end points therefore do not limit the result.
    const RLine line(RVector(1, 2), RVector(40, 17));
    RVector point(13, 29);
    for (auto _ : state) {
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(line.NearestPointOnShape(point, true, 1e300));
    }
}
BENCHMARK(BM_LineNearestPoint);

void BM_ArcDistance(benchmark::State& state)
{
    const RArc arc(RVector(3, 4), 25, 0.3, 2.9, false);
    // Seen from the centre, the point lies at about 1.19 radians, within the arc's range, so the
    // distance is about 26.93 - 25 = 1.93.
    RVector point(13, 29);
    for (auto _ : state) {
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(arc.DistanceTo(point, true, 1e300));
    }
}
BENCHMARK(BM_ArcDistance);

void BM_ArcBounds(benchmark::State& state)
{
    // Taken counterclockwise, the sweep from 5.9 to 2.9 passes angle zero, so the right and top
    // extremes, x 28 and y 29, lie between the end points.
    const RArc arc(RVector(3, 4), 25, 5.9, 2.9, false);
    for (auto _ : state)
        benchmark::DoNotOptimize(arc.ComputeBounds());
}
BENCHMARK(BM_ArcBounds);

void BM_ArcFromBulge(benchmark::State& state)
{
    // A bulge is the tangent of a quarter of the arc's angle, so 0.7 on this chord gives about 140
    // degrees and a radius near 5.56.
    const RVector start(0, 0);
    const RVector end(10, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(RArc::CreateFromBulge(start, end, 0.7));
}
BENCHMARK(BM_ArcFromBulge);

// A closed polygon of n vertices, every other segment bulged.
RPolyline gear(int vertices)
{
    RPolyline polygon;
    for (int i = 0; i < vertices; ++i) {
        const double angle = kTwoPi * i / vertices;
        // Odd vertices sit at radius 90 and carry the bulge, even ones at 100 without. The pattern
        // closes cleanly just for an even count, as the callers use.
        const double radius = i % 2 ? 90 : 100;
        polygon.AppendVertex(
            RVector(radius * std::cos(angle), radius * std::sin(angle)), i % 2 ? 0.1 : 0);
    }
    // Adds the segment from the last vertex back to the first, which the loop does not repeat.
    polygon.SetClosed(true);
    return polygon;
}

void BM_PolylineContains(benchmark::State& state)
{
    const RPolyline polygon = gear(static_cast<int>(state.range(0)));
    RVector point(12, -7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(polygon.Contains(point, false, 1e-9));
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_PolylineContains)->Arg(10)->Arg(1000);

void BM_PolylineNearestPoint(benchmark::State& state)
{
    const RPolyline polygon = gear(static_cast<int>(state.range(0)));
    // Lies outside the outer radius of 100, so the nearest point is found from beyond the outline.
    RVector point(150, 20);
    for (auto _ : state) {
        benchmark::DoNotOptimize(point);
        benchmark::DoNotOptimize(polygon.NearestPointOnShape(point, true, 1e300));
    }
}
BENCHMARK(BM_PolylineNearestPoint)->Arg(10)->Arg(1000);

void BM_PolylineLengthAndBounds(benchmark::State& state)
{
    const RPolyline polygon = gear(1000);
    for (auto _ : state) {
        benchmark::DoNotOptimize(polygon.Length());
        benchmark::DoNotOptimize(polygon.ComputeBounds());
    }
}
BENCHMARK(BM_PolylineLengthAndBounds);

void BM_PolylineSplitIntoSegments(benchmark::State& state)
{
    const RPolyline polygon = gear(1000);
    for (auto _ : state)
        benchmark::DoNotOptimize(polygon.SplitIntoSegments(-1));
}
BENCHMARK(BM_PolylineSplitIntoSegments);

} // namespace
