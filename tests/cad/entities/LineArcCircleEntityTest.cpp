/*
 * Checks how line, arc and circle data list their grip points, react when one is dragged, take a
 * linetype from a document and hand their shapes to an exporter. The grip and shape tests work on
 * bare data objects; the linetype and export tests wrap such data in entities of a test document.
 * Points and exporter calls are compared as text produced by RecordingExporter, so their order
 * counts as much as their values.
 */
#include "cad/AngleConstants.h"
#include "cad/RecordingExporter.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/RArcEntity.h"
#include "cad/entities/RCircleEntity.h"
#include "cad/entities/RLineEntity.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>

namespace {

// An arc lists centre, start and end, then those of the points at 0, 90, 180 and 270 degrees that
// lie on it. A point that is both an end and a quadrant appears twice, as (10,0) does for the
// quarter arc. Reversing that arc leaves start and end in place but makes it run the other way
// round, which adds 180 and 270 degrees.
TEST(LineArcCircleEntity, ReferencePointsFollowTheFixedOrder)
{
    struct Case {
        const char* name;
        std::function<std::vector<RVector>()> grips;
        const char* expected;
    };
    const Case cases[] = {
        { "line with coinciding ends lists the point twice",
            [] { return RLineData(RVector(2, 3), RVector(2, 3)).getReferencePoints(0); },
            "(2,3)(2,3)" },
        { "circle: centre, then 0, 90, 180, 270 degrees",
            [] { return RCircleData(RVector(1, 1), 2).getReferencePoints(0); },
            "(1,1)(3,1)(1,3)(-1,1)(1,-1)" },
        { "quarter arc keeps the quadrants on it, ends included",
            [] { return RArcData(RVector(0, 0), 10, 0, kHalfPi, false).getReferencePoints(0); },
            "(0,0)(10,0)(0,10)(10,0)(0,10)" },
        { "arc from 180 to 270 degrees keeps those two quadrants",
            [] {
                // Start (-1,0) and end (0,-1) come first, then the same two points again as the
                // quadrants at 180 and 270 degrees.
                return RArcData(RVector(0, 0), 1, std::numbers::pi, 3 * kHalfPi, false)
                    .getReferencePoints(0);
            },
            "(0,0)(-1,0)(0,-1)(-1,0)(0,-1)" },
        { "reversed quarter arc covers all quadrants, listed unreordered",
            [] { return RArcData(RVector(0, 0), 10, 0, kHalfPi, true).getReferencePoints(0); },
            "(0,0)(10,0)(0,10)(10,0)(0,10)(-10,0)(0,-10)" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RecordingExporter::points(c.grips()), c.expected) << c.name;
}

TEST(LineArcCircleEntity, MovingReferencePoints)
{
    // `gripsAfter` is also given for refused moves, so that a false answer has to go with
    // unchanged data. A null `gripsAfter` skips that check.
    struct Case {
        const char* name;
        std::function<std::unique_ptr<REntityData>()> make;
        RVector reference;
        RVector target;
        bool moved;
        const char* gripsAfter;
    };
    // Builds a new quarter arc for each row that uses it, since a move alters the data.
    auto arc = [] { return std::make_unique<RArcData>(RVector(0, 0), 10, 0, kHalfPi, false); };
    const Case cases[] = {
        { "line with coinciding ends moves both", [] {
             // Both ends match the reference point, so both must follow it; moving one alone would
             // pull the line open to (5,5)(2,3).
             return std::make_unique<RLineData>(RVector(2, 3), RVector(2, 3)); },
            RVector(2, 3), RVector(5, 5), true, "(5,5)(5,5)" },
        { "line end", [] { return std::make_unique<RLineData>(RVector(0, 0), RVector(4, 0)); },
            RVector(4, 0), RVector(4, 4), true, "(0,0)(4,4)" },
        { "line: no match changes nothing", [] {
             return std::make_unique<RLineData>(RVector(0, 0), RVector(4, 0)); },
            RVector(2, 0), RVector(9, 9), false, "(0,0)(4,0)" },
        { "circle quadrant at 90 degrees sets the radius", [] {
             // The new radius is the distance from the centre to the target: (3,4) lies 5 away
             // from (0,0). The direction of the target doesn't matter and the centre stays.
             return std::make_unique<RCircleData>(RVector(0, 0), 2); },
            RVector(0, 2), RVector(3, 4), true, "(0,0)(5,0)(0,5)(-5,0)(0,-5)" },
        { "circle centre moves the circle", [] {
             return std::make_unique<RCircleData>(RVector(0, 0), 2); },
            RVector(0, 0), RVector(1, 1), true, "(1,1)(3,1)(1,3)(-1,1)(1,-1)" },
        { "circle: no match", [] { return std::make_unique<RCircleData>(RVector(0, 0), 2); },
            RVector(1, 1), RVector(3, 3), false, "(0,0)(2,0)(0,2)(-2,0)(0,-2)" },
        { "arc: the start rule wins over the quadrant at 0 degrees", arc, RVector(10, 0),
            RVector(20, 0), true, nullptr },
        { "arc: a quadrant off the arc still sets the radius", arc, RVector(-10, 0),
            RVector(-5, 0), true, "(0,0)(5,0)(0,5)(5,0)(0,5)" },
        { "arc centre moves the arc", arc, RVector(0, 0), RVector(1, 0), true,
            "(1,0)(11,0)(1,10)(11,0)(1,10)" },
        { "arc: no match", arc, RVector(3, 3), RVector(9, 9), false,
            "(0,0)(10,0)(0,10)(10,0)(0,10)" },
    };
    for (const auto& c : cases) {
        auto data = c.make();
        EXPECT_EQ(data->moveReferencePoint(c.reference, c.target), c.moved) << c.name;
        if (c.gripsAfter != nullptr) {
            EXPECT_EQ(RecordingExporter::points(data->getReferencePoints(0)), c.gripsAfter) << c.name;
        }
    }

    // The start point moved as an end: the arc's other end stays where it was.
    RArcData moved(RVector(0, 0), 10, 0, kHalfPi, false);
    // Under the quadrant rule the radius would become 20 and the end would move to (0,20). The end
    // staying at (0,10) tells the two rules apart.
    moved.moveReferencePoint(RVector(10, 0), RVector(20, 0));
    EXPECT_TRUE(moved.StartPoint().AlmostEquals(RVector(20, 0), 1e-9));
    EXPECT_TRUE(moved.EndPoint().AlmostEquals(RVector(0, 10), 1e-9));
}

TEST(LineArcCircleEntity, OnlyALineTakesTheByLayerLinetypeWhenPlacedInADocument)
{
    auto document = makeTestDocument();
    const int byLayer = document->GetLinetypeId("BYLAYER");
    const int continuous = document->GetLinetypeId("CONTINUOUS");

    // The three data objects start with the same explicit linetype, so a by-layer answer further
    // down can only come from placing the data in the document.
    RLineData line(RVector(0, 0), RVector(1, 0));
    line.setLinetypeId(continuous);
    RArcData arc(RVector(0, 0), 1, 0, 1, false);
    arc.setLinetypeId(continuous);
    RCircleData circle(RVector(0, 0), 1);
    circle.setLinetypeId(continuous);

    const RLineEntity lineEntity(document.get(), line);
    const RArcEntity arcEntity(document.get(), arc);
    const RCircleEntity circleEntity(document.get(), circle);
    EXPECT_EQ(lineEntity.getData().getLinetypeId(), byLayer);
    EXPECT_EQ(arcEntity.getData().getLinetypeId(), continuous);
    EXPECT_EQ(circleEntity.getData().getLinetypeId(), continuous);
    EXPECT_EQ(lineEntity.getData().getDocument(), document.get());
    // Without a document there is no by-layer linetype to look up, so the line keeps the one it
    // had.
    EXPECT_EQ(RLineEntity(nullptr, line).getData().getLinetypeId(), continuous);

    // The linetype is replaced once, when the data is placed. One set afterwards stays, and
    // cloning must not replace it again.
    RLineEntity withOwnLinetype(document.get(), line);
    withOwnLinetype.getData().setLinetypeId(continuous);
    auto clone = withOwnLinetype.clone();
    EXPECT_EQ(static_cast<RLineEntity&>(*clone).getData().getLinetypeId(), continuous);
}

TEST(LineArcCircleEntity, ShapesAreFreshCopies)
{
    RCircleData circle(RVector(1, 2), 3);
    auto shapes = circle.getShapes(RBoundingBox(), false);
    ASSERT_EQ(shapes.size(), 1u);
    // If the returned shape shared state with the data, this would move the circle's own centre as
    // well.
    static_cast<RCircle&>(*shapes.front()).SetCenter(RVector(9, 9));
    EXPECT_EQ(circle.GetCenter(), RVector(1, 2));
    // `shapes` still holds the first copy, so the second one can't be given the same address by
    // chance.
    EXPECT_NE(circle.getShapes(RBoundingBox(), false).front(), shapes.front());
}

TEST(LineArcCircleEntity, ExportHandsTheShapeOnWithoutOffset)
{
    auto document = makeTestDocument();
    const RLineEntity line(document.get(), RLineData(RVector(0, 0), RVector(3, 4)));
    const RArcEntity arc(document.get(), RArcData(RVector(1, 1), 2, 0, 1, false));
    const RCircleEntity circle(document.get(), RCircleData(RVector(5, 5), 1));

    RecordingExporter exporter(document.get());
    line.exportEntity(exporter, false, false);
    arc.exportEntity(exporter, false, false);
    circle.exportEntity(exporter, false, false);
    // The circle is recorded twice, as a circle and as an arc with the same centre and radius.
    const std::vector<std::string> expected { "line (0,0)(3,4) offset nan",
        "arc (1,1) r 2 offset nan", "circle (5,5) r 1", "arc (5,5) r 1 offset nan" };
    std::vector<std::string> shapeCalls;
    // Searching backwards from position 0 is a prefix test: calls starting with "segment" are left
    // out, so the comparison covers whole shapes.
    for (const auto& call : exporter.calls) {
        if (call.rfind("segment", 0) != 0)
            shapeCalls.push_back(call);
    }
    EXPECT_EQ(shapeCalls, expected);
}

} // namespace
