/*
 * Checks a leader, a polyline that can carry an arrow head at its first vertex. The arrow is a
 * triangle worked out from the direction in which the first segment starts and from the arrow size
 * of the document's style, so it follows when vertices move. Box, shapes and export combine this
 * triangle with the polyline, or use the polyline alone when the flag is off. Most checks compare
 * the triangle's base, the midpoint of its two wing corners, with a point one arrow size along the
 * segment.
 */
#include "cad/RecordingExporter.h"
#include "cad/document/RHeaderVariable.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/RLeaderEntity.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

namespace {

// Half the width of an arrow 2.5 long whose sides open by 0.165 radians from its axis, about
// 0.416.
const double kWing = 2.5 * std::tan(0.165);

RLeaderData leader(std::initializer_list<RVector> vertices, bool arrowHead = true)
{
    RLeaderData data;
    data.setArrowHead(arrowHead);
    // Bulge 0 makes every segment straight.
    for (const RVector& vertex : vertices)
        data.AppendVertex(vertex, 0);
    return data;
}

void expectNear(const RVector& actual, const RVector& expected, const char* what)
{
    // Compares x and y only; z is not checked.
    EXPECT_NEAR(actual.GetX(), expected.GetX(), 1e-9) << what;
    EXPECT_NEAR(actual.GetY(), expected.GetY(), 1e-9) << what;
}

TEST(LeaderEntity, ArrowHeadCornersAndBox)
{
    auto document = makeTestDocument();
    const RLeaderEntity entity(
        document.get(), leader({ RVector(0, 0), RVector(10, 0), RVector(10, 5) }));
    const RTriangle arrow = entity.getData().getArrowHead();
    // Corner 0 is the tip, on the first vertex. The other two lie 2.5 along the segment, one on
    // each side.
    expectNear(arrow.GetCorner(0), RVector(0, 0), "tip");
    expectNear(arrow.GetCorner(1), RVector(2.5, kWing), "one wing");
    expectNear(arrow.GetCorner(2), RVector(2.5, -kWing), "other wing");

    const RBoundingBox box = entity.getBoundingBox(false);
    // The lower edge comes from the wing below the line, the right and upper edges from the
    // polyline, so the box has to cover both.
    expectNear(box.GetMinimum(), RVector(0, -kWing), "box minimum");
    expectNear(box.GetMaximum(), RVector(10, 5), "box maximum");

    // Without the arrow head the box is the polyline's.
    const RLeaderData bare = leader({ RVector(0, 0), RVector(10, 0), RVector(10, 5) }, false);
    EXPECT_EQ(bare.getShapes(RBoundingBox(), false).size(), 1u);
    expectNear(bare.getBoundingBox(false).GetMinimum(), RVector(0, 0), "bare minimum");
}

TEST(LeaderEntity, ArrowSizeIsTheStyleArrowSizeWithoutDimensionScale)
{
    auto plain = makeTestDocument();
    auto scaled = makeTestDocument();
    // If DIMSCALE counted, the size would be 0.18 * 10 = 1.8 instead of 0.18.
    scaled->SetKnownVariable(RHeaderVariable::DIMASZ, RVariant(0.18));
    scaled->SetKnownVariable(RHeaderVariable::DIMSCALE, RVariant(10.0));
    struct Case {
        const char* name;
        RDocument* document;
        double size;
    };
    const Case cases[] = {
        { "no document", nullptr, 2.5 },
        { "a new document's style", plain.get(), 2.5 },
        { "DIMASZ 0.18 under DIMSCALE 10", scaled.get(), 0.18 },
    };
    for (const auto& c : cases) {
        const RLeaderEntity entity(c.document, leader({ RVector(1, 1), RVector(4, 5) }));
        EXPECT_DOUBLE_EQ(entity.getData().getArrowSize(), c.size) << c.name;
        // The body is that long along the first segment, (0.6, 0.8).
        const RTriangle arrow = entity.getData().getArrowHead();
        // The sideways offsets of the two wings cancel out, which leaves the middle of the base.
        // From (1,1) to (4,5) the direction is (3,4) / 5, so size 2.5 puts it at (2.5,3).
        const RVector base = arrow.GetCorner(1).Plus(arrow.GetCorner(2)).Scaled(0.5);
        expectNear(base, RVector(1 + 0.6 * c.size, 1 + 0.8 * c.size), c.name);
    }
}

TEST(LeaderEntity, ArrowFollowsTheFirstSegment)
{
    RLeaderData data = leader({ RVector(0, 0), RVector(10, 0), RVector(10, 5) });
    EXPECT_TRUE(data.moveReferencePoint(RVector(10, 0), RVector(10, 2)));
    EXPECT_EQ(RecordingExporter::point(data.GetVertexAt(1)), "(10,2)");
    // Moving the second vertex turns the first segment, and the arrow with it, so the base is now
    // at about (2.451,0.490).
    const RVector axis = RVector(10, 2).UnitVector().Scaled(2.5);
    const RTriangle arrow = data.getArrowHead();
    expectNear(arrow.GetCorner(1).Plus(arrow.GetCorner(2)).Scaled(0.5), axis, "turned base");
    EXPECT_FALSE(data.moveReferencePoint(RVector(3, 3), RVector(0, 0)));

    // A first segment bulged into a half circle leaves its start straight up.
    RLeaderData bulged;
    // Bulge -1 is a half circle run clockwise, here over the top from (0,0) to (8,0). The arrow
    // follows the tangent at the start, so its base is at (0,2.5); along the chord it would be at
    // (2.5,0).
    bulged.AppendVertex(RVector(0, 0), -1);
    bulged.AppendVertex(RVector(8, 0), 0);
    const RTriangle up = bulged.getArrowHead();
    expectNear(up.GetCorner(1).Plus(up.GetCorner(2)).Scaled(0.5), RVector(0, 2.5), "arc start");
}

TEST(LeaderEntity, ExportHandsTheArrowThenTheWholePolyline)
{
    auto document = makeTestDocument();
    struct Case {
        const char* name;
        RLeaderData data;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        { "arrow then polyline", leader({ RVector(0, 0), RVector(10, 0), RVector(10, 5) }),
            { "triangle", "polyline(0,0)(10,0)(10,5) open gen offset nan" } },
        { "no arrow head", leader({ RVector(0, 0), RVector(10, 0) }, false),
            { "polyline(0,0)(10,0) open gen offset nan" } },
        { "one vertex exports nothing", leader({ RVector(0, 0) }), {} },
    };
    for (const auto& c : cases) {
        const RLeaderEntity entity(document.get(), c.data);
        RecordingExporter exporter(document.get());
        entity.exportEntity(exporter, false, false);
        std::vector<std::string> calls;
        for (const auto& call : exporter.calls) {
            // Leaves out the calls for single pieces, so that just the whole shapes are compared.
            // The search tests the start of the text alone, so "polyline" is not dropped for
            // containing "line".
            if (call.rfind("segment", 0) != 0 && call.rfind("line", 0) != 0)
                calls.push_back(call);
        }
        EXPECT_EQ(calls, c.calls) << c.name;
    }
}

TEST(LeaderEntity, CopiesKeepVerticesAndFlag)
{
    auto document = makeTestDocument();
    RLeaderData data = leader({ RVector(2, 3), RVector(7.25, -1) }, false);
    // Set to something other than BYLAYER, to show below that the entity's copy of the data does
    // not take over this linetype.
    data.setLinetypeId(document->GetLinetypeId("CONTINUOUS"));
    const RLeaderEntity entity(document.get(), data);
    auto clone = entity.clone();
    const auto& copy = static_cast<RLeaderEntity&>(*clone).getData();
    EXPECT_FALSE(copy.hasArrowHead());
    EXPECT_EQ(copy.VertexCount(), 2);
    EXPECT_EQ(RecordingExporter::point(copy.GetVertexAt(1)), "(7.25,-1)");
    EXPECT_EQ(copy.getLinetypeId(), document->GetLinetypeId("BYLAYER"));
    EXPECT_EQ(entity.getType(), REntity::TypeLeader);
}

} // namespace
