/*
 * Checks how a hatch keeps its boundary and pattern. Edges go one by one into loops, and the tests
 * read them back as loop sizes, reference points or the edges themselves, which getLoop hands out
 * as shared pointers. An entity built from the data is also checked for what it leaves out:
 * shapes, box, distance and export. A loop has to be opened with newLoop before addBoundary keeps
 * an edge. Most tests start from the same square, whose corners have distinct coordinates, so a
 * moved or swapped corner shows in the text that RecordingExporter makes of points.
 */
#include "cad/AngleConstants.h"
#include "cad/RecordingExporter.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/RHatchEntity.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

namespace {

// Returns the base type, so that the result fits both addBoundary and the mixed edge lists of the
// case tables.
std::shared_ptr<RShape> line(const RVector& from, const RVector& to)
{
    return std::make_shared<RLine>(from, to);
}

// The edge counts of the hatch's loops, as "2 1".
std::string loopSizes(const RHatchData& hatch)
{
    // A hatch without loops gives the empty text, while a loop without edges would show as "0".
    std::string text;
    for (int i = 0; i < hatch.getLoopCount(); ++i)
        text += (i > 0 ? " " : "") + std::to_string(hatch.getLoop(i).size());
    return text;
}

// A hatch of one square loop of side 12.5 at (3, 4), made of four lines.
RHatchData squareHatch()
{
    // Scale 0.75 and angle 0.3 differ from the defaults 1 and 0, so a copy or transform that falls
    // back to defaults is noticed.
    RHatchData hatch(false, 0.75, 0.3, "ANSI31");
    hatch.newLoop();
    // Each line starts exactly where the one before ends, which keeps all four in one loop. The
    // last returns to a, so every corner belongs to two edges.
    const RVector a(3, 4), b(15.5, 4), c(15.5, 16.5), d(3, 16.5);
    hatch.addBoundary(line(a, b));
    hatch.addBoundary(line(b, c));
    hatch.addBoundary(line(c, d));
    hatch.addBoundary(line(d, a));
    return hatch;
}

TEST(HatchEntity, NewHatchIsSolidWithoutLoopsAndInert)
{
    const RHatchData hatch;
    EXPECT_EQ(hatch.getPatternName(), "SOLID");
    EXPECT_TRUE(hatch.isSolid());
    EXPECT_EQ(hatch.getPatternScale(), 1.0);
    EXPECT_EQ(hatch.getPatternAngle(), 0.0);
    EXPECT_EQ(hatch.getOriginPoint(), RVector(0, 0, 0));
    EXPECT_EQ(hatch.getLoopCount(), 0);
    // Asking for a loop that does not exist gives an empty list, so callers may ask without
    // checking the count first.
    EXPECT_TRUE(hatch.getLoop(0).empty());

    // Even with edges a hatch has no shapes, no box, no distance and no export.
    auto document = makeTestDocument();
    const RHatchEntity entity(document.get(), squareHatch());
    EXPECT_TRUE(entity.getShapes(RBoundingBox(), false).empty());
    EXPECT_FALSE(entity.getBoundingBox(false).IsValid());
    // The point is a corner of the square, so a distance measured from the edges would be 0; the
    // hatch answers NaN, which must be tested with isnan because NaN equals nothing.
    EXPECT_TRUE(std::isnan(entity.getDistanceTo(RVector(3, 4), true, 1, false, 1e300)));
    // The diagonal does cross the square, entering at (4,4) and leaving at (15.5,15.5). The answer
    // is still false, because the entity offers no shapes to intersect.
    EXPECT_FALSE(entity.intersectsWith(RLine(0, 0, 20, 20)));
    EXPECT_EQ(entity.getPointOnEntity(), RVector(0, 0, 0));
    EXPECT_EQ(entity.getType(), REntity::TypeHatch);
    EXPECT_EQ(entity.getComplexity(), 0);
    RecordingExporter exporter(document.get());
    exporter.ExportEntity(entity, false, true, false);
    // The exporter notes the start of the entity and then nothing, since there are no shapes to
    // pass on.
    EXPECT_EQ(exporter.calls, std::vector<std::string> { "start top" });
}

TEST(HatchEntity, EdgesFormLoopsWhereTheyJoin)
{
    // With openLoop false the edges are added without any newLoop call before them.
    struct Case {
        const char* name;
        bool openLoop;
        std::vector<std::shared_ptr<RShape>> edges;
        const char* loops;
    };
    const RVector origin(0, 0);
    // An edge joins the current loop when its start matches the end of the previous edge in each
    // coordinate by itself, within less than 0.001. The case with 0.0009 in x, y and z tells this
    // from a distance test: the points lie about 0.00156 apart in space and still join. A z
    // difference counts as much as one in x. A break makes addBoundary open the next loop by
    // itself, as in "2 1", where (20,20) does not meet (10,10).
    const Case cases[] = {
        { "an edge before any loop is dropped", false, { line(RVector(0, 0), RVector(1, 0)) }, "" },
        { "a break opens a second loop", true,
            { line(RVector(0, 0), RVector(10, 0)), line(RVector(10, 0), RVector(10, 10)),
                line(RVector(20, 20), RVector(30, 20)) },
            "2 1" },
        { "0.0009 apart in every coordinate still joins", true,
            { line(RVector(7.5, 2), origin),
                line(RVector(0.0009, 0.0009, 0.0009), RVector(-4, 6)) },
            "2" },
        { "0.001 apart in x breaks", true,
            { line(RVector(7.5, 2), origin), line(RVector(0.001, 0), RVector(-4, 6)) }, "1 1" },
        { "0.001 apart in z breaks", true,
            { line(RVector(7.5, 2), origin), line(RVector(0, 0, 0.001), RVector(-4, 6)) }, "1 1" },
        { "circles have no ends and stay together", true,
            { std::make_shared<RCircle>(RVector(5, 5), 2.25),
                std::make_shared<RCircle>(RVector(40, -3), 1.5) },
            "2" },
    };
    for (const auto& c : cases) {
        RHatchData hatch;
        if (c.openLoop)
            hatch.newLoop();
        for (const auto& edge : c.edges)
            hatch.addBoundary(edge);
        EXPECT_EQ(loopSizes(hatch), c.loops) << c.name;
    }
}

TEST(HatchEntity, APolylineGoesInAsItsSegments)
{
    RPolyline square;
    square.AppendVertex(RVector(0, 0), 0);
    square.AppendVertex(RVector(8, 0), 0);
    // The bulge belongs to the segment that starts at this vertex, here from (8,8) to (0,8). It is
    // the tangent of a quarter of the arc's angle, so 0.4142 is a quarter circle.
    square.AppendVertex(RVector(8, 8), 0.4142);
    square.AppendVertex(RVector(0, 8), 0);
    // Closing adds the fourth segment, from (0,8) back to (0,0); without it the loop would have
    // three edges.
    square.SetClosed(true);
    RHatchData hatch;
    hatch.newLoop();
    hatch.addBoundary(std::make_shared<RPolyline>(square));
    const auto loop = hatch.getLoop(0);
    // Stops the test on a wrong count, because loop[2] is read below.
    ASSERT_EQ(loop.size(), 4u);
    int lines = 0;
    int arcs = 0;
    for (const auto& edge : loop) {
        // Each comparison adds 1 when the edge is of that class and 0 otherwise.
        lines += dynamic_cast<RLine*>(edge.get()) != nullptr;
        arcs += dynamic_cast<RArc*>(edge.get()) != nullptr;
    }
    EXPECT_EQ(lines, 3);
    EXPECT_EQ(arcs, 1);
    // Segments keep the order of the vertices, so the arc from the third vertex is the third edge.
    EXPECT_NE(dynamic_cast<RArc*>(loop[2].get()), nullptr);
}

TEST(HatchEntity, CopiesCloneEveryEdge)
{
    RHatchData source = squareHatch();
    source.newLoop();
    RSpline spline;
    for (const RVector& p : { RVector(30, 0), RVector(32, 5), RVector(36, -1), RVector(40, 2) })
        spline.AppendControlPoint(p);
    // Four control points and eight knots are the counts of a cubic curve: 4 + 3 + 1 = 8.
    spline.SetKnots({ 0, 0, 0, 0, 1, 1, 1, 1 });
    spline.AppendFitPoint(RVector(30, 0));
    source.addBoundary(std::make_shared<RSpline>(spline));
    // A kind a hatch does not copy: left out of every copy.
    source.addBoundary(std::make_shared<RRay>(RVector(30, 0), RVector(1, 1)));
    source.setOriginPoint(RVector(1.5, -2));

    auto document = makeTestDocument();
    const RHatchEntity entity(document.get(), source);
    auto clone = entity.clone();
    // The four ways to get a copy: the plain copy constructor, the one that takes a document, the
    // data held by an entity, and the data of a cloned entity. All must give the same result.
    const RHatchData copies[] = { RHatchData(source), RHatchData(document.get(), source),
        entity.getData(), static_cast<RHatchEntity&>(*clone).getData() };
    for (const RHatchData& copy : copies) {
        EXPECT_EQ(loopSizes(copy), "4 1");
        EXPECT_EQ(copy.getPatternName(), "ANSI31");
        EXPECT_EQ(copy.getPatternScale(), 0.75);
        EXPECT_EQ(copy.getOriginPoint(), RVector(1.5, -2));
        for (int i = 0; i < copy.getLoopCount(); ++i) {
            // Compares the pointers, not the geometry: a copy that shared an edge with the source
            // would fail here. The indexes of both sides agree because the ray, which the copies
            // lack, was added last.
            for (std::size_t j = 0; j < copy.getLoop(i).size(); ++j)
                EXPECT_NE(copy.getLoop(i)[j], source.getLoop(i)[j]);
        }
        const auto* copiedSpline = dynamic_cast<RSpline*>(copy.getLoop(1).front().get());
        ASSERT_NE(copiedSpline, nullptr);
        EXPECT_EQ(RecordingExporter::points(copiedSpline->GetControlPoints()),
            RecordingExporter::points(spline.GetControlPoints()));
        EXPECT_EQ(copiedSpline->GetKnots(), spline.GetKnots());
        EXPECT_EQ(RecordingExporter::points(copiedSpline->GetFitPoints()), "(30,0)");
    }
    // The source was given no linetype; inside the entity it refers to BYLAYER of the entity's
    // document.
    EXPECT_EQ(entity.getData().getLinetypeId(), document->GetLinetypeId("BYLAYER"));

    // Changing the copy's edge leaves the source as it was.
    RHatchData copy(source);
    // getLoop gives access to the hatch's own edges, so this changes the copy itself and would
    // reach the source if the two shared the line.
    static_cast<RLine&>(*copy.getLoop(0).front()).SetStartPoint(RVector(-9, -9));
    // The first five characters are the first corner, which must still be (3,4).
    EXPECT_EQ(RecordingExporter::points(source.getReferencePoints(0)).substr(0, 5), "(3,4)");
}

TEST(HatchEntity, ReferencePointsPerEdgeKind)
{
    // Four lines have eight ends, but each shared corner is listed once.
    EXPECT_EQ(RecordingExporter::points(squareHatch().getReferencePoints(0)),
        "(3,4)(15.5,4)(15.5,16.5)(3,16.5)");

    RHatchData hatch;
    hatch.newLoop();
    hatch.addBoundary(std::make_shared<RCircle>(RVector(5, 5), 2.25));
    hatch.newLoop();
    hatch.addBoundary(
        std::make_shared<REllipse>(RVector(-4, 1), RVector(6, 0), 0.5, 0, 2 * kPi, false));
    hatch.newLoop();
    // This ellipse runs from a quarter to half a turn. Its half axes are 6 and 6 * 0.5 = 3, so it
    // starts at (0,3) and ends at (-6,0).
    hatch.addBoundary(
        std::make_shared<REllipse>(RVector(0, 0), RVector(6, 0), 0.5, kPi / 2, kPi, false));
    hatch.newLoop();
    RSpline spline;
    spline.AppendControlPoint(RVector(1, 1));
    spline.AppendControlPoint(RVector(2, 3));
    spline.AppendFitPoint(RVector(1, 1));
    spline.AppendFitPoint(RVector(4, 4));
    hatch.addBoundary(std::make_shared<RSpline>(spline));
    // The points of all loops come in one list, in loop order. A circle and a full ellipse give
    // their centre, the elliptic arc gives its start (0,3), and a spline with fit points gives
    // those instead of its control points, so (2,3) does not appear.
    EXPECT_EQ(RecordingExporter::points(hatch.getReferencePoints(0)), "(5,5)(-4,1)(0,3)(1,1)(4,4)");

    // A fit point moves nothing unless a control point lies there too.
    EXPECT_FALSE(hatch.moveReferencePoint(RVector(4, 4), RVector(6, 6)));
    // A control point and a fit point both lie at (1,1). The control point is what makes the move
    // succeed, and it goes to (0,2) while (2,3) stays.
    EXPECT_TRUE(hatch.moveReferencePoint(RVector(1, 1), RVector(0, 2)));
    EXPECT_EQ(RecordingExporter::points(
                  static_cast<RSpline&>(*hatch.getLoop(3).front()).GetControlPoints()),
        "(0,2)(2,3)");
}

TEST(HatchEntity, MovingASharedCornerMovesBothEdges)
{
    RHatchData hatch = squareHatch();
    // (15.5,4) is the end of the first line and the start of the second. Both have to follow, or
    // the loop would come apart at that corner.
    EXPECT_TRUE(hatch.moveReferencePoint(RVector(15.5, 4), RVector(17, 2.5)));
    const auto loop = hatch.getLoop(0);
    EXPECT_EQ(RecordingExporter::point(static_cast<RLine&>(*loop[0]).EndPoint()), "(17,2.5)");
    EXPECT_EQ(RecordingExporter::point(static_cast<RLine&>(*loop[1]).StartPoint()), "(17,2.5)");
    // The point lies inside the square but on none of its corners, so nothing is moved and the
    // result is false.
    EXPECT_FALSE(hatch.moveReferencePoint(RVector(9, 9), RVector(0, 0)));
}

TEST(HatchEntity, TransformsMoveTheEdgesAndAdjustThePattern)
{
    struct Case {
        const char* name;
        std::function<bool(RHatchData&)> transform;
        double angle;
        double scale;
        const char* firstCorner;
    };
    // Expected values follow from the square's first corner (3,4), angle 0.3 and scale 0.75.
    // Scaling by (2,3) takes the corner to (6,12) but the pattern scale only to 0.75 * 2 = 1.5,
    // because a pattern has a single factor. Mirroring at the line y = x swaps the coordinates to
    // (4,3) and turns the direction 0.3 into pi/2 - 0.3. Rotating about the first corner leaves
    // that corner in place.
    const Case cases[] = {
        { "move leaves the pattern", [](RHatchData& h) { return h.move(RVector(-3, 6)); }, 0.3,
            0.75, "(0,10)" },
        { "rotate adds the angle", [](RHatchData& h) { return h.rotate(kPi / 2, RVector(3, 4)); },
            0.3 + kPi / 2, 0.75, "(3,4)" },
        { "scale takes the x factor",
            [](RHatchData& h) { return h.scale(RVector(2, 3, 1), RVector(0, 0)); }, 0.3, 1.5,
            "(6,12)" },
        { "mirror gives the pattern the edges' reflected direction",
            [](RHatchData& h) { return h.mirror(RLine(RVector(0, 0), RVector(1, 1))); },
            kPi / 2 - 0.3, 0.75, "(4,3)" },
    };
    for (const auto& c : cases) {
        RHatchData hatch = squareHatch();
        hatch.setOriginPoint(RVector(2, 2));
        EXPECT_TRUE(c.transform(hatch)) << c.name;
        EXPECT_NEAR(hatch.getPatternAngle(), c.angle, 1e-12) << c.name;
        EXPECT_EQ(hatch.getPatternScale(), c.scale) << c.name;
        EXPECT_EQ(RecordingExporter::point(hatch.getReferencePoints(0).front()), c.firstCorner)
            << c.name;
        // No transform touches the pattern's origin: after the move by (-3,6) it is still (2,2),
        // not (-1,8).
        EXPECT_EQ(hatch.getOriginPoint(), RVector(2, 2)) << c.name;
    }

    // Three quarters of a turn and a quarter more come round to 0.
    RHatchData turned(true, 1, 3 * kPi / 2, "SOLID");
    // The sum is 2 pi, a full turn, and the angle is expected as exactly 0, so it is brought back
    // into one turn and not left at 2 pi.
    turned.rotate(kPi / 2, RVector(11, -7));
    EXPECT_EQ(turned.getPatternAngle(), 0);
}

TEST(HatchEntity, StretchMovesTheCornersInsideTheArea)
{
    RPolyline area;
    for (const RVector& p : { RVector(10, 0), RVector(20, 0), RVector(20, 10), RVector(10, 10) })
        area.AppendVertex(p, 0);
    area.SetClosed(true);
    RHatchData hatch = squareHatch();
    // Of the four corners only (15.5,4) lies within x 10 to 20 and y 0 to 10. It moves to (17.5,4)
    // while the others stay, so the square is deformed and not shifted.
    EXPECT_TRUE(hatch.stretch(area, RVector(2, 0)));
    EXPECT_EQ(
        RecordingExporter::points(hatch.getReferencePoints(0)), "(3,4)(17.5,4)(15.5,16.5)(3,16.5)");

    RPolyline elsewhere;
    for (const RVector& p : { RVector(50, 50), RVector(60, 50), RVector(60, 60) })
        elsewhere.AppendVertex(p, 0);
    elsewhere.SetClosed(true);
    // With no corner inside the area nothing changes, and the result says so.
    EXPECT_FALSE(hatch.stretch(elsewhere, RVector(2, 0)));
}

} // namespace
