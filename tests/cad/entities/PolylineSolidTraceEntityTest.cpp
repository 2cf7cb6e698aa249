/*
 * Checks polylines, solids and traces: how they split into segments, where they intersect, how
 * their vertices move and what reaches an exporter. A solid keeps its corners in stored order for
 * grips and shapes but exports them in outline order, and a trace exports the same way; separate
 * tests pin the two orders. Most tests run on bare data or on entities with a null document. A
 * test document comes in where storage or linetypes matter.
 */
#include "cad/RecordingExporter.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/RLineData.h"
#include "cad/entities/RPolylineEntity.h"
#include "cad/entities/RSolidEntity.h"
#include "cad/entities/RTraceEntity.h"
#include "cad/shapes/RCircle.h"

#include <gtest/gtest.h>

#include <initializer_list>

namespace {

// The vertices keep the order of the list, with 0 passed as the second value for each. Closing
// adds no vertex; it only sets the flag.
RPolyline polyline(std::initializer_list<RVector> vertices, bool closed)
{
    RPolyline result;
    for (const RVector& vertex : vertices)
        result.AppendVertex(vertex, 0);
    result.SetClosed(closed);
    return result;
}

// Complexity follows the number of segments: four vertices give 4 when closed and 3 when open. An
// open polyline without vertices answers -1, one less than its vertex count, while its lists of
// boxes and segments are simply empty.
TEST(PolylineEntity, SegmentsBoxesAndComplexity)
{
    const RPolyline square = polyline({ { 0, 0 }, { 1, 0 }, { 1, 1 }, { 0, 1 } }, true);
    // Same four vertices as the closed square, so the difference of one in each count comes from
    // the closing segment alone.
    RPolyline openSquare = square;
    openSquare.SetClosed(false);
    struct Case {
        const char* name;
        RPolyline shape;
        int complexity;
        std::size_t boxes;
        std::size_t segments;
    };
    const Case cases[] = {
        { "closed square", square, 4, 4, 4 },
        { "open square", openSquare, 3, 3, 3 },
        { "single vertex", polyline({ { 1, 1 } }, false), 0, 0, 0 },
        { "empty open", RPolyline(), -1, 0, 0 },
    };
    for (const auto& c : cases) {
        const RPolylineEntity entity(nullptr, RPolylineData(c.shape));
        EXPECT_EQ(entity.getComplexity(), c.complexity) << c.name;
        EXPECT_EQ(entity.getData().getBoundingBoxes(false).size(), c.boxes) << c.name;
        EXPECT_EQ(entity.getData().getShapes(RBoundingBox(), true).size(), c.segments) << c.name;
        // Unsplit, a polyline is handed out as one shape even when it has no segment or no vertex
        // at all.
        EXPECT_EQ(entity.getData().getShapes(RBoundingBox(), false).size(), 1u) << c.name;
        EXPECT_TRUE(entity.getData().getPolylineGen()) << c.name;
    }
}

TEST(PolylineEntity, SelfIntersectionReportsOnlyTheCrossing)
{
    // The segments (0,0)-(1,1) and (1,0)-(0,1) cross in the middle. Neighbouring segments also
    // meet, at the four vertices, and those meetings must not be reported.
    const RPolylineData bowtie(polyline({ { 0, 0 }, { 1, 1 }, { 1, 0 }, { 0, 1 } }, true));
    EXPECT_EQ(RecordingExporter::points(bowtie.getIntersectionPoints(bowtie, true, true, RBoundingBox(), false)),
        "(0.5,0.5)");

    // Through a stored entity, as the document asks an entity about itself.
    auto document = makeTestDocument();
    auto entity = saveOnLayer(*document, std::make_shared<RPolylineEntity>(document.get(), bowtie),
        document->GetLayerId("0"));
    EXPECT_EQ(RecordingExporter::points(entity->getIntersectionPoints(*entity, true, RBoundingBox(), false)),
        "(0.5,0.5)");
}

TEST(PolylineEntity, IntersectionsWithOtherDataFollowTheSegments)
{
    // The chain lies on y = 0.5 and meets the unit circle at x = ±sqrt(1 - 0.25) = ±0.866. One hit
    // falls on each segment, and the points come out in segment order.
    const RPolylineData chain(polyline({ { -2, 0.5 }, { 0, 0.5 }, { 2, 0.5 } }, false));
    // A minimal kind of data with a circle as its shape. It shows that a polyline can be
    // intersected with data it has no special knowledge of.
    struct CircleData : REntityData, RCircle {
        CircleData() : REntityData(nullptr), RCircle(RVector(0, 0), 1) { }
        RShapeList getShapes(const RBoundingBox&, bool) const override
        {
            // The query box and the split flag are ignored: the whole circle is returned as a new
            // shape each time.
            return { std::make_shared<RCircle>(GetCenter(), GetRadius()) };
        }
        std::vector<RVector> getReferencePoints(int) const override { return {}; }
        bool moveReferencePoint(const RVector&, const RVector&) override { return false; }
    };
    EXPECT_EQ(RecordingExporter::points(chain.getIntersectionPoints(CircleData(), true, false, RBoundingBox(),
                  false)),
        "(-0.866,0.5)(0.866,0.5)");

    // A box meeting only the last segment keeps the other segment out.
    const RPolylineData corner(polyline({ { 0, 0 }, { 10, 0 }, { 10, 10 } }, false));
    // The diagonal y = x touches the first segment at (0,0) and the last one at (10,10).
    const RLineData diagonal(RVector(-1, -1), RVector(11, 11));
    EXPECT_EQ(RecordingExporter::points(corner.getIntersectionPoints(diagonal, true, false, RBoundingBox(), false)),
        "(0,0)(10,10)");
    // The box spans y from 5 to 11, so the first segment on y = 0 stays out and its hit at (0,0)
    // disappears. The last segment on x = 10 runs through the box.
    EXPECT_EQ(RecordingExporter::points(corner.getIntersectionPoints(diagonal, true, false,
                  RBoundingBox(RVector(9, 5), RVector(11, 11)), false)),
        "(10,10)");
}

TEST(PolylineEntity, MovingAVertexMovesEveryVertexThere)
{
    // First and last vertex coincide although the polyline is open. Moving just one of them would
    // tear the shape apart at that point.
    RPolylineData data(polyline({ { 0, 0 }, { 1, 0 }, { 0, 0 } }, false));
    EXPECT_TRUE(data.moveReferencePoint(RVector(0, 0), RVector(5, 5)));
    EXPECT_EQ(RecordingExporter::points(data.getReferencePoints(0)), "(5,5)(1,0)(5,5)");
    EXPECT_FALSE(data.moveReferencePoint(RVector(7, 7), RVector(0, 0)));
}

TEST(SolidEntity, ExportDrawsTheCornersInOutlineOrder)
{
    // In stored order a, b, c, d the outline would cross itself, because b-c and d-a are the two
    // diagonals of the square. Going a, b, d, c instead follows its edges.
    const RVector a(0, 0), b(1, 0), c(0, 1), d(1, 1);
    struct Case {
        const char* name;
        std::shared_ptr<REntity> entity;
        const char* exported;
    };
    const Case cases[] = {
        { "four corners go out 1-2-4-3",
            std::make_shared<RSolidEntity>(nullptr, RSolidData(a, b, c, d)),
            "polyline(0,0)(1,0)(1,1)(0,1) closed gen offset nan" },
        { "three corners go out as stored",
            std::make_shared<RSolidEntity>(nullptr, RSolidData(a, b, c)),
            "polyline(0,0)(1,0)(0,1) closed gen offset nan" },
        { "a trace exports as a solid",
            std::make_shared<RTraceEntity>(nullptr, RTraceData(a, b, c, d)),
            "polyline(0,0)(1,0)(1,1)(0,1) closed gen offset nan" },
    };
    // Each case gets its own exporter, so the first recorded call belongs to that entity. The
    // assertion stops the test before `front()` is called on an empty list.
    for (const auto& c : cases) {
        RecordingExporter exporter(nullptr);
        c.entity->exportEntity(exporter, false, false);
        ASSERT_FALSE(exporter.calls.empty()) << c.name;
        EXPECT_EQ(exporter.calls.front(), c.exported) << c.name;
    }

    RecordingExporter exporter(nullptr);
    RSolidEntity(nullptr, RSolidData()).exportEntity(exporter, false, false);
    EXPECT_TRUE(exporter.calls.empty()) << "a solid without corners has no outline";
}

TEST(SolidEntity, ShapesAndGripsKeepTheStoredOrder)
{
    RSolidData solid(RVector(0, 0), RVector(1, 0), RVector(0, 1), RVector(1, 1));
    EXPECT_EQ(RecordingExporter::points(solid.getReferencePoints(0)), "(0,0)(1,0)(0,1)(1,1)");
    // Unlike the export, the shape keeps the corners in stored order, even though it is a closed
    // polyline.
    const auto shapes = solid.getShapes(RBoundingBox(), true);
    ASSERT_EQ(shapes.size(), 1u);
    const auto& outline = static_cast<const RPolyline&>(*shapes.front());
    EXPECT_TRUE(outline.IsClosed());
    // Wrapping the outline in polyline data makes its vertices readable as grips, in vertex order.
    EXPECT_EQ(RecordingExporter::points(RPolylineData(outline).getReferencePoints(0)), "(0,0)(1,0)(0,1)(1,1)");

    EXPECT_TRUE(solid.moveReferencePoint(RVector(1, 1), RVector(2, 2)));
    EXPECT_EQ(RecordingExporter::points(solid.getReferencePoints(0)), "(0,0)(1,0)(0,1)(2,2)");
    // Without corners there is nothing the reference point could match, so the move is refused.
    EXPECT_FALSE(RSolidData().moveReferencePoint(RVector(0, 0), RVector(1, 1)));
}

TEST(PolylineSolidTraceEntity, TypesAndByLayerLinetypeInADocument)
{
    auto document = makeTestDocument();
    const int byLayer = document->GetLinetypeId("BYLAYER");
    const int continuous = document->GetLinetypeId("CONTINUOUS");
    // The data objects start with an explicit linetype, so the by-layer ids expected below must
    // come from placing them in the document. Turning the polyline flag off beforehand shows that
    // placing the data replaces the linetype but keeps this flag.
    RPolylineData polylineData(polyline({ { 0, 0 }, { 1, 0 } }, false));
    polylineData.setLinetypeId(continuous);
    polylineData.setPolylineGen(false);
    RSolidData solidData(RVector(0, 0), RVector(1, 0), RVector(0, 1));
    solidData.setLinetypeId(continuous);
    RTraceData traceData(RVector(0, 0), RVector(1, 0), RVector(0, 1), RVector(1, 1));
    traceData.setLinetypeId(continuous);

    const RPolylineEntity polylineEntity(document.get(), polylineData);
    const RSolidEntity solidEntity(document.get(), solidData);
    const RTraceEntity traceEntity(document.get(), traceData);
    EXPECT_EQ(polylineEntity.getType(), REntity::TypePolyline);
    EXPECT_EQ(solidEntity.getType(), REntity::TypeSolid);
    EXPECT_EQ(traceEntity.getType(), REntity::TypeTrace);
    EXPECT_EQ(polylineEntity.getData().getLinetypeId(), byLayer);
    EXPECT_EQ(solidEntity.getData().getLinetypeId(), byLayer);
    EXPECT_EQ(traceEntity.getData().getLinetypeId(), byLayer);
    EXPECT_FALSE(polylineEntity.getData().getPolylineGen());
    EXPECT_EQ(traceEntity.getData().VertexCount(), 4);

    // Without polylineGen the exporter gets the segments one by one.
    RecordingExporter exporter(document.get());
    polylineEntity.exportEntity(exporter, false, false);
    // The polyline call still comes, now marked "segments", and the single segment follows as a
    // line call. The prefix "line" doesn't match "polyline", so the two checks stay separate.
    EXPECT_EQ(exporter.callsStartingWith("polyline"),
        std::vector<std::string> { "polyline(0,0)(1,0) open segments offset nan" });
    EXPECT_EQ(exporter.callsStartingWith("line"),
        std::vector<std::string> { "line (0,0)(1,0) offset nan" });
}

} // namespace
