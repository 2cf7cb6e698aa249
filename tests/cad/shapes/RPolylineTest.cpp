/*
 * Exercises a chain of vertices in which each vertex carries the bulge of the segment that leaves
 * it, zero for a line and otherwise an arc. The tests build small chains with polyline() or
 * square(), then compare the derived segments, bounds, walks and containment with values worked
 * out by hand. Later tests change the chain by reversing, appending and transforming, and check
 * that the bulges follow their segments. Where a misuse must be reported, an
 * InternalCheck::Capture counts the reports.
 */
#include "cad/shapes/RPolyline.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/RLine.h"
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// Vertices beyond the end of the bulge list get bulge 0, so a test names bulges only as far as it
// needs them. Bulges beyond the last vertex are ignored.
RPolyline polyline(const std::vector<RVector>& vertices, const std::vector<double>& bulges = {},
    bool closed = false)
{
    RPolyline result;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        result.AppendVertex(vertices[i], i < bulges.size() ? bulges[i] : 0.0);
    result.SetClosed(closed);
    return result;
}

// Counter-clockwise square of side 10, built on the first call and shared by the tests. It is
// handed out as const, so a test that changes it must take a copy first.
const RPolyline& square()
{
    static const RPolyline shape
        = polyline({ RVector(0, 0), RVector(10, 0), RVector(10, 10), RVector(0, 10) }, {}, true);
    return shape;
}

// A bulge is the tangent of a quarter of the sweep, and its sign gives the turn: positive runs
// counter-clockwise. From (0, 0) to (10, 0) a positive bulge therefore hangs below the chord and a
// negative one rises above it.
TEST(RPolyline, BulgedSegments)
{
    // For bulge 2 on a chord of 10 the arc is 2 * 5 = 10 high, so the radius is (25 + 100) / 20 =
    // 6.25 and the centre lies 10 - 6.25 = 3.75 off the chord. This is the angle between the
    // chord's direction and the radius to an end.
    const double big = std::atan2(3.75, 5);
    const struct {
        double bulge;
        RVector centre;
        double radius, startAngle, endAngle;
        bool reversed;
    } cases[] = {
        { 1, RVector(5, 0), 5, kPi, 0, false },
        { -1, RVector(5, 0), 5, kPi, 0, true },
        { 2, RVector(5, -3.75), 6.25, kPi - big, big, false },
        { -2, RVector(5, 3.75), 6.25, kPi + big, kTwoPi - big, true },
    };
    for (const auto& c : cases) {
        // The second vertex has no bulge given and gets 0. Only the bulge of the first one shapes
        // segment 0.
        const auto segment
            = polyline({ RVector(0, 0), RVector(10, 0) }, { c.bulge }).GetSegmentAt(0);
        const auto* arc = dynamic_cast<const RArc*>(segment.get());
        // Stops the test here, since the lines below dereference the pointer.
        ASSERT_TRUE(arc) << c.bulge;
        EXPECT_TRUE(vectorNear(arc->GetCenter(), c.centre, 1e-9)) << c.bulge;
        EXPECT_NEAR(arc->GetRadius(), c.radius, 1e-9);
        EXPECT_NEAR(arc->GetStartAngle(), c.startAngle, 1e-8);
        EXPECT_NEAR(arc->GetEndAngle(), c.endAngle, 1e-8);
        EXPECT_EQ(arc->IsReversed(), c.reversed);
    }
    // The sweep is four times the arc tangent of the bulge, about 4.43 for bulge 2, which is more
    // than half a turn. The absolute value leaves the sign of the sweep out of this check.
    EXPECT_NEAR(std::fabs(dynamic_cast<const RArc&>(
                    *polyline({ RVector(0, 0), RVector(10, 0) }, { 2 }).GetSegmentAt(0))
                              .GetSweep()),
        4 * std::atan(2.0), 1e-9);

    // Bulges below 1e-6 in size make a line and not an arc of enormous radius. The pair 0.5e-6 and
    // 2e-6 brackets that limit.
    EXPECT_TRUE(dynamic_cast<const RLine*>(
        polyline({ RVector(0, 0), RVector(1, 0) }, { 0.5e-6 }).GetSegmentAt(0).get()));
    EXPECT_TRUE(dynamic_cast<const RArc*>(
        polyline({ RVector(0, 0), RVector(1, 0) }, { 2e-6 }).GetSegmentAt(0).get()));
    EXPECT_TRUE(RPolyline::IsStraightBulge(-0.9e-6));
    // The limit itself already counts as curved.
    EXPECT_FALSE(RPolyline::IsStraightBulge(1e-6));

    // A sweep that reaches a full turn gives no segment; the walks pass over it.
    const RPolyline looped = polyline({ RVector(0, 0), RVector(1, 0), RVector(2, 0) }, { 1e10, 0 });
    // Four times the arc tangent of 1e10 is only about 4e-10 short of a full turn. Callers of
    // GetSegmentAt must therefore expect null even for a valid index.
    EXPECT_FALSE(looped.GetSegmentAt(0));
    EXPECT_EQ(looped.SplitIntoSegments(-1).size(), 1u);
    // Only the straight second segment counts towards the length.
    EXPECT_EQ(looped.Length(), 1);
}

TEST(RPolyline, ClosedSquare)
{
    const RPolyline& shape = square();
    // Closing adds the segment from the last vertex back to the first, so four vertices give four
    // segments, not three.
    EXPECT_EQ(shape.SegmentCount(), 4);
    const auto segments = shape.SplitIntoSegments(-1);
    ASSERT_EQ(segments.size(), 4u);
    for (const auto& segment : segments)
        EXPECT_TRUE(dynamic_cast<const RLine*>(segment.get()));
    // The closing segment comes last and ends on the first vertex.
    EXPECT_TRUE(vectorNear(dynamic_cast<const RLine&>(*segments[3]).EndPoint(), RVector(0, 0)));
    EXPECT_EQ(shape.Length(), 40);
    EXPECT_EQ(shape.EndPointList().size(), 4u);
    // The end point is the last vertex even on a closed chain, not the point where the closing
    // segment arrives.
    EXPECT_EQ(shape.EndPoint(), RVector(0, 10));
    EXPECT_EQ(shape.StartPoint(), RVector(0, 0));
    EXPECT_TRUE(pointsNear(
        shape.MidPointList(), { RVector(5, 0), RVector(10, 5), RVector(5, 10), RVector(0, 5) }));
    EXPECT_EQ(shape.ComputeBounds().GetMaximum(), RVector(10, 10));
    EXPECT_NEAR(shape.StartDirection(), 0, 1e-12);
    EXPECT_NEAR(shape.EndDirection(), kHalfPi, 1e-12); // back into the closing segment
    // The left side is nearest, 3 away against 4 for the bottom, so the vector runs from its foot
    // (0, 4) to the point.
    EXPECT_TRUE(vectorNear(shape.VectorFromShape(RVector(3, 4), true, 1e300), RVector(3, 0)));
    // Beyond both sides at the corner the limited search ends on the vertex (10, 10), which leaves
    // (2, 3).
    EXPECT_TRUE(vectorNear(shape.VectorFromShape(RVector(12, 13), true, 1e300), RVector(2, 3)));
}

TEST(RPolyline, SegmentBoundsAreTheBoxesOfTheSegmentsInOrder)
{
    // A line, a half circle, a sweep of a full turn that gives no segment,
    // and the closing line.
    const RPolyline shape = polyline(
        { RVector(0, 0), RVector(10, 0), RVector(20, 0), RVector(21, 0), RVector(21, 5) }, { 0, -1, 1e10, 0, 0 }, true);
    const auto segments = shape.SplitIntoSegments(-1);
    const std::vector<RBoundingBox> bounds = shape.SegmentBounds();
    // Both lists must leave out the same segments, or an index into one would name a different
    // segment in the other.
    ASSERT_EQ(bounds.size(), segments.size());
    // Five vertices of a closed chain make five segments, less the one that sweeps a full turn.
    ASSERT_EQ(bounds.size(), 4u);
    for (std::size_t i = 0; i < bounds.size(); ++i) {
        EXPECT_EQ(bounds[i].GetMinimum(), segments[i]->ComputeBounds().GetMinimum()) << i;
        EXPECT_EQ(bounds[i].GetMaximum(), segments[i]->ComputeBounds().GetMaximum()) << i;
    }
    // A half circle over a chord of 10 has radius 5, so its box is 5 high. A box around the
    // vertices alone would have no height here.
    EXPECT_NEAR(bounds[1].GetMaximum().GetY() - bounds[1].GetMinimum().GetY(), 5, 1e-9);
    EXPECT_TRUE(RPolyline().SegmentBounds().empty());
    // Closing a single vertex does not create a segment from the vertex to itself.
    EXPECT_TRUE(polyline({ RVector(2, 3) }, {}, true).SegmentBounds().empty());
}

TEST(RPolyline, EmptyAndSingleVertex)
{
    const RPolyline empty;
    // Without vertices the count is -1, not 0, so it must not be turned into an unsigned size
    // unchecked.
    EXPECT_EQ(empty.SegmentCount(), -1);
    EXPECT_TRUE(empty.SplitIntoSegments(-1).empty());
    EXPECT_EQ(empty.Length(), 0);
    // With nothing to enclose, the box and the points below come back invalid instead of lying at
    // the origin.
    EXPECT_FALSE(empty.ComputeBounds().IsValid());
    EXPECT_FALSE(empty.StartPoint().IsValid());
    EXPECT_FALSE(empty.EndPoint().IsValid());
    EXPECT_TRUE(std::isnan(empty.StartDirection()));
    EXPECT_TRUE(std::isnan(empty.EndDirection()));
    EXPECT_FALSE(empty.Contains(RVector(0, 0), true, 1e-9));
    EXPECT_FALSE(empty.VectorFromShape(RVector(0, 0), false, 1e300).IsValid());

    const RPolyline single = polyline({ RVector(2, 3, 1) }, {}, true);
    EXPECT_TRUE(single.SplitIntoSegments(-1).empty());
    // A lone vertex has no segments but still has a box, of zero size and with its z kept.
    EXPECT_EQ(single.ComputeBounds().GetMinimum(), RVector(2, 3, 1));
    EXPECT_EQ(single.ComputeBounds().GetMaximum(), RVector(2, 3, 1));
}

TEST(RPolyline, IndexesOutsideTheListsChangeNothing)
{
    RPolyline path = polyline({ RVector(0, 0), RVector(1, 0) }, { 0.5, 0 });
    // Collects the internal failures reported from here on, so the test can count them.
    const InternalCheck::Capture capture;
    // Reading or writing a vertex outside the list is reported as an internal failure, one for
    // each call. The reader still returns, with an invalid vector.
    EXPECT_FALSE(path.GetVertexAt(2).IsValid());
    path.SetVertexAt(-1, RVector(5, 5));
    const auto failures = capture.failures();
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_EQ(failures[0].file, "cad/shapes/RPolyline.cpp");

    // Bulges and segments outside the list are handled without a report: NaN, no change, or null.
    // The count at the end of the test, still 2, confirms it.
    EXPECT_TRUE(std::isnan(path.GetBulgeAt(2)));
    path.SetBulgeAt(2, 1);
    EXPECT_FALSE(path.GetSegmentAt(2));
    EXPECT_FALSE(path.GetSegmentAt(-1));
    EXPECT_EQ(path.GetVertexAt(1), RVector(1, 0));
    EXPECT_EQ(path.GetBulgeAt(0), 0.5);

    // Valid indexes still write: moving the end to (2, 0) and straightening the arc gives a length
    // of exactly 2.
    path.SetVertexAt(1, RVector(2, 0));
    path.SetBulgeAt(0, 0);
    EXPECT_EQ(path.Length(), 2);
    EXPECT_EQ(capture.failures().size(), 2u);
}

TEST(RPolyline, ContainsCountsCrossingsOfTheVertexPolygon)
{
    RPolyline open = polyline({ RVector(0, 0), RVector(10, 0), RVector(10, 10), RVector(0, 10) });
    EXPECT_FALSE(open.IsLogicallyClosed(1e-9));
    // The point is inside the outline of the four corners, but a chain that is not closed contains
    // nothing.
    EXPECT_FALSE(open.Contains(RVector(5, 5), false, 1e-9));
    // Repeating the first vertex closes the chain by position, within the tolerance, without
    // setting the closed flag. The table below uses this extended chain and expects it to contain
    // (5, 5).
    open.AppendVertex(RVector(0, 0), 0);
    EXPECT_TRUE(open.IsLogicallyClosed(1e-9));

    // Arc segments count as their chords: (5, −2) lies in the bulge below the chord.
    const RPolyline bulged = polyline(
        { RVector(0, 0), RVector(10, 0), RVector(10, 10), RVector(0, 10) }, { 1, 0, 0, 0 }, true);
    // On the border the answer is whatever the caller passes as borderResult. The border is the
    // real outline with its arcs, while the crossings are counted on the chords, which is why (5,
    // -5) and (5, -2) are answered by different steps.
    const struct {
        const RPolyline* shape;
        RVector point;
        bool borderResult, inside;
    } cases[] = {
        { &square(), RVector(5, 5), false, true },
        { &square(), RVector(10, 5), false, false }, // on the border
        { &square(), RVector(10, 5), true, true },
        { &square(), RVector(0, 0), true, true }, // a vertex
        { &square(), RVector(15, 5), true, false },
        { &square(), RVector(-1e-6, 5), false, false },
        { &open, RVector(5, 5), false, true },
        { &bulged, RVector(5, -2), false, false },
        { &bulged, RVector(5, -5), true, true }, // on the arc itself
        { &bulged, RVector(5, 2), false, true },
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.shape->Contains(c.point, c.borderResult, 1e-9), c.inside)
            << ::testing::PrintToString(c.point);
}

// The flags add up: 1 measures from the start, 2 from the end, and 4 walks along the whole chain
// instead of within each segment. So 5 walks from the start, 6 from the end and 7 from both. The
// chain here is 20 long, with its corner at 10.
TEST(RPolyline, WalksAlongTheWholeChain)
{
    const RPolyline path = polyline({ RVector(0, 0), RVector(10, 0), RVector(10, 10) });
    const struct {
        double distance;
        int from;
        double tangent; // NaN: none
    } tangents[] = {
        { 15, 5, kHalfPi }, { 10, 5, 0 }, // the end of a segment stays on it
        { 0, 5, 0 }, { 15, 1, NAN }, // no walk without flag 4
        { 25, 5, NAN }, // beyond the chain
        { 3, 6, kHalfPi }, // from the end: a line's tangent is its direction
        { 25, 7, NAN }, { 3, 7, 0 }, // the walk from the start answers first
    };
    for (const auto& c : tangents) {
        const double tangent = path.TangentAngleAt(c.distance, c.from);
        // NaN fails every comparison, so the cases without a tangent need their own branch.
        if (std::isnan(c.tangent))
            EXPECT_TRUE(std::isnan(tangent)) << c.distance << " from " << c.from;
        else
            EXPECT_NEAR(tangent, c.tangent, 1e-12) << c.distance << " from " << c.from;
    }
    // Measured from the end, 3 runs back down the second segment from (10, 10) to (10, 7).
    EXPECT_TRUE(pointsNear(path.PointsAtDistanceFromEnds(3, 7), { RVector(3, 0), RVector(10, 7) }));
    // The first segment uses up 10 of the 13, and the remaining 3 lead up the second one.
    EXPECT_TRUE(pointsNear(path.PointsAtDistanceFromEnds(13, 5), { RVector(10, 3) }));
    EXPECT_TRUE(path.PointsAtDistanceFromEnds(21, 7).empty());
    // Without flag 4 every segment answers for itself.
    EXPECT_TRUE(pointsNear(path.PointsAtDistanceFromEnds(3, 3),
        { RVector(3, 0), RVector(7, 0), RVector(10, 3), RVector(10, 7) }));
}

TEST(RPolyline, ReverseKeepsEverySegmentWithItsBulgeNegated)
{
    // The 0.7 sits on the last vertex of an open chain, where no segment leaves. Reversing drops
    // it, so it must not turn up on the new first vertex.
    RPolyline open = polyline({ RVector(0, 0), RVector(10, 0), RVector(20, 0) }, { 1, 0, 0.7 });
    EXPECT_TRUE(open.Reverse());
    EXPECT_TRUE(pointsNear(open.EndPointList(), { RVector(20, 0), RVector(10, 0), RVector(0, 0) }));
    EXPECT_EQ(open.GetBulgeAt(0), 0);
    // The arc that left old vertex 0 now leaves new vertex 1 and is run the other way, hence -1.
    EXPECT_EQ(open.GetBulgeAt(1), -1);
    EXPECT_EQ(open.GetBulgeAt(2), 0);
    EXPECT_FALSE(open.IsClosed());

    // The closing arc stays the closing segment, its bulge negated at the new last vertex.
    RPolyline closed
        = polyline({ RVector(0, 0), RVector(10, 0), RVector(10, 10) }, { 0.2, -0.3, 0.5 }, true);
    const double length = closed.Length();
    EXPECT_TRUE(closed.Reverse());
    EXPECT_TRUE(
        pointsNear(closed.EndPointList(), { RVector(10, 10), RVector(10, 0), RVector(0, 0) }));
    // The old bulges 0.2, -0.3 and 0.5 belong to the segments 0-1, 1-2 and 2-0. Run backwards from
    // vertex 2 the order is 2-1, 1-0 and 0-2, which gives 0.3, -0.2 and -0.5.
    EXPECT_EQ(closed.GetBulgeAt(0), 0.3);
    EXPECT_EQ(closed.GetBulgeAt(1), -0.2);
    EXPECT_EQ(closed.GetBulgeAt(2), -0.5);
    EXPECT_TRUE(closed.IsClosed());
    EXPECT_NEAR(closed.Length(), length, 1e-9);

    // Vertices without a segment are kept too.
    RPolyline single = polyline({ RVector(1, 2) });
    EXPECT_TRUE(single.Reverse());
    EXPECT_EQ(single.VertexCount(), 1);
    RPolyline looped = polyline({ RVector(0, 0), RVector(1, 0), RVector(2, 0) }, { 1e10, 0 });
    EXPECT_TRUE(looped.Reverse());
    EXPECT_EQ(looped.VertexCount(), 3);
    // Reversal works on the stored vertices and bulges. Going through the segments would lose this
    // one, as it yields none.
    EXPECT_EQ(looped.GetBulgeAt(1), -1e10);
}

// Reversing twice gives the polyline back, and the reversed chain covers the same points.
TEST(RPolyline, ReverseRoundTripsRandomChains)
{
    // The fixed seed repeats the same chains on each run, so a failure can be reproduced from the
    // printed index.
    std::mt19937 random(3);
    std::uniform_real_distribution<double> unit(-1, 1);
    for (int i = 0; i < 100; ++i) {
        RPolyline chain;
        // Gives 2 to 7 vertices. Because 6 is even, odd rounds have an odd number of vertices and
        // even rounds an even number.
        const int count = 2 + i % 6;
        for (int k = 0; k < count; ++k)
            chain.AppendVertex(
                RVector(unit(random) * 50, unit(random) * 50), k % 2 ? unit(random) * 2 : 0);
        // Odd rounds are closed, with 3, 5 or 7 vertices. Their last index is even, so the closing
        // segment is straight. Open chains end on an odd index and carry a bulge there that
        // belongs to no segment.
        chain.SetClosed(i % 2);
        RPolyline reversed = chain;
        reversed.Reverse();
        // The tolerance grows with the length, because the segments are summed in the opposite
        // order and rounding may differ.
        EXPECT_NEAR(reversed.Length(), chain.Length(), 1e-9 * chain.Length());
        EXPECT_NEAR(reversed.ComputeBounds().GetWidth(), chain.ComputeBounds().GetWidth(), 1e-9);
        // Equal length and width could still hide a bulge with the wrong sign. The middle of an
        // arc would then fall on the other side of its chord.
        for (const auto& segment : chain.SplitIntoSegments(-1))
            EXPECT_TRUE(reversed.LiesOnShape(segment->PointAtLengthFraction(0.5), true, 1e-7)) << i;
        reversed.Reverse();
        for (int k = 0; k < count; ++k) {
            EXPECT_EQ(reversed.GetVertexAt(k), chain.GetVertexAt(k));
            // Negating twice is exact, so no tolerance is needed. The unused last bulge of an open
            // chain is the exception: the first reversal replaces it with 0.
            EXPECT_EQ(reversed.GetBulgeAt(k),
                chain.IsClosed() || k + 1 < count ? chain.GetBulgeAt(k) : 0);
        }
    }
}

TEST(RPolyline, AppendShape)
{
    RPolyline path;
    // On an empty path the first shape supplies both its start and its end point. Later shapes add
    // only what follows their start.
    path.AppendShape(RLine(0, 0, 10, 0));
    path.AppendShape(
        RArc::CreateFromBulge(RVector(99, 99), RVector(10, 10), 0.5)); // its start is not used
    path.AppendShape(RCircle(RVector(0, 0), 1)); // not directed: ignored
    // The start (-5, -5) is passed over like that of the arc, so the two segments are joined on at
    // (10, 10).
    path.AppendShape(polyline({ RVector(-5, -5), RVector(0, 10), RVector(0, 0) }, { 0, -1 }));
    EXPECT_TRUE(pointsNear(path.EndPointList(),
        { RVector(0, 0), RVector(10, 0), RVector(10, 10), RVector(0, 10), RVector(0, 0) }, 1e-9));
    EXPECT_EQ(path.GetBulgeAt(0), 0);
    // The bulge of an appended arc goes to the vertex that was last before, (10, 0), since the
    // segment leaves from there.
    EXPECT_NEAR(path.GetBulgeAt(1), 0.5, 1e-12);
    EXPECT_EQ(path.GetBulgeAt(2), 0);
    EXPECT_NEAR(path.GetBulgeAt(3), -1, 1e-12);
    EXPECT_EQ(path.GetBulgeAt(4), 0);
}

TEST(RPolyline, Transforms)
{
    RPolyline path
        = polyline({ RVector(0, 0), RVector(10, 0), RVector(10, 10) }, { 0.5, -0.25, 0 });
    // Reads the bulges afresh on each call, because it captures the path by reference.
    const auto bulges = [&path] {
        return std::vector<double> { path.GetBulgeAt(0), path.GetBulgeAt(1) };
    };

    EXPECT_FALSE(path.RotateAbout(1e-10, RVector::Null));
    EXPECT_EQ(path.GetVertexAt(1), RVector(10, 0));
    // Two negative factors amount to a half turn. The sense of rotation survives, and so do the
    // signs of the bulges.
    EXPECT_TRUE(path.ScaleAbout(RVector(-1, -1, 1), RVector::Null));
    EXPECT_EQ(bulges(), (std::vector<double> { 0.5, -0.25 }));
    // One negative factor mirrors the path, x becoming 10 - x, so each arc turns the other way and
    // its bulge must change sign. Without that the arcs would swap to the wrong side of their
    // chords.
    EXPECT_TRUE(path.ScaleAbout(RVector(-1, 1, 1), RVector(5, 0)));
    EXPECT_EQ(bulges(), (std::vector<double> { -0.5, 0.25 }));
    EXPECT_TRUE(
        pointsNear(path.EndPointList(), { RVector(10, 0), RVector(20, 0), RVector(20, -10) }));
    // A second mirroring restores the original signs.
    EXPECT_TRUE(path.MirrorUpDown());
    EXPECT_EQ(bulges(), (std::vector<double> { 0.5, -0.25 }));
    EXPECT_TRUE(
        pointsNear(path.EndPointList(), { RVector(10, 0), RVector(20, 0), RVector(20, 10) }, 1e-7));
    EXPECT_TRUE(path.Translate(RVector(-10, 0)));
    EXPECT_TRUE(path.RotateAbout(kPi, RVector::Null));
    EXPECT_TRUE(pointsNear(
        path.EndPointList(), { RVector(0, 0), RVector(-10, 0), RVector(-10, -10) }, 1e-9));
    // An empty path accepts the rotation. The result tells that the transform was valid, not that
    // a vertex moved.
    EXPECT_TRUE(RPolyline().RotateAbout(1, RVector::Null));

    RPolyline stretched = square();
    // Only the vertex (10, 0) lies in the box, so it alone moves and the two sides that meet there
    // follow.
    EXPECT_TRUE(stretched.StretchInside(
        RBoundingBox(RVector(5, -1), RVector(11, 5)).ToPolyline(), RVector(1, 0)));
    EXPECT_TRUE(pointsNear(stretched.EndPointList(),
        { RVector(0, 0), RVector(11, 0), RVector(10, 10), RVector(0, 10) }));
    // True although no vertex lies in this box, so the result cannot be used to detect a change.
    EXPECT_TRUE(stretched.StretchInside(
        RBoundingBox(RVector(50, 50), RVector(60, 60)).ToPolyline(), RVector(1, 0)));

    RPolyline raised = polyline({ RVector(0, 0, 3), RVector(1, 0, 4) });
    raised.FlattenTo2D();
    EXPECT_EQ(raised.GetVertexAt(1), RVector(1, 0, 0));
}

TEST(RPolyline, TrimmingIsNotSupported)
{
    RPolyline path = square();
    const InternalCheck::Capture capture;
    // Each of the two calls reports one internal failure and leaves the vertices as they were.
    path.TrimStartTo(RVector(5, 0));
    path.TrimEndTo(RVector(5, 0));
    EXPECT_EQ(capture.failures().size(), 2u);
    EXPECT_TRUE(pointsNear(path.EndPointList(), square().EndPointList()));
    EXPECT_EQ(path.TrimEndFor(RVector(5, 0), RVector(6, 0)), 2);
}

TEST(RPolyline, ArcSegmentsShapeTheBoxAndCentres)
{
    // A bulge of -1 gives a clockwise half circle above the chord, with centre (5, 0), radius 5
    // and its top at (5, 5).
    const RPolyline bulged = polyline({ RVector(0, 0), RVector(10, 0) }, { -1 });
    // The top of the arc sets the upper edge. The vertices alone would give a box without height.
    EXPECT_TRUE(vectorNear(bulged.ComputeBounds().GetMaximum(), RVector(10, 5)));
    EXPECT_TRUE(vectorNear(bulged.ComputeBounds().GetMinimum(), RVector(0, 0)));
    EXPECT_TRUE(pointsNear(bulged.CentrePointList(), { RVector(5, 0) }));
    EXPECT_TRUE(pointsNear(bulged.MidPointList(), { RVector(5, 5) }));
    EXPECT_NEAR(bulged.Length(), 5 * kPi, 1e-9);
    EXPECT_NEAR(bulged.StartDirection(), kHalfPi, 1e-9);
    // The end direction looks back into the path from its end. The arc arrives at (10, 0) going
    // down, so looking back is up.
    EXPECT_NEAR(bulged.EndDirection(), kHalfPi, 1e-9);
}

} // namespace
