// Reading geometry, splines, leaders, hatches and images.

#include "cad/dxf/DxfImportFixture.h"
#include "cad/AngleConstants.h"
#include "cad/entities/RArcData.h"
#include "cad/entities/REllipseData.h"
#include "cad/entities/RHatchData.h"
#include "cad/entities/RImageData.h"
#include "cad/entities/RLeaderData.h"
#include "cad/entities/RPolylineData.h"
#include "cad/entities/RSolidData.h"
#include "cad/entities/RSplineData.h"
#include "cad/entities/RTraceData.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RSpline.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>

namespace {

/// A number as a file spells it, every digit kept.
std::string number(double value)
{
    // The longest result has 24 characters, a sign, 17 digits, a point and an exponent such as
    // e-308, so 32 leave room for the closing null. Seventeen significant digits are enough to
    // read back the same double.
    char text[32];
    std::snprintf(text, sizeof text, "%.17g", value);
    return text;
}

/// The groups of a point: codes 10 + i and 20 + i.
DxfGroups at(int i, double x, double y)
{
    // Here i picks the point within a record: at(1, ...) gives codes 11 and 21. Calling at(0, ...)
    // repeatedly writes successive vertices of one polyline. No z group is written; a test that
    // needs one adds it.
    return { { 10 + i, number(x) }, { 20 + i, number(y) } };
}

// Solids, traces and leaders are passed to this as well, so their corners can be compared in the
// same way as those of polylines.
std::vector<RVector> vertices(const RPolyline& polyline)
{
    std::vector<RVector> found;
    for (int i = 0; i < polyline.VertexCount(); ++i)
        found.push_back(polyline.GetVertexAt(i));
    return found;
}

TEST(RDxfImporter, SingleRecordGeometry)
{
    // Each code 0 starts a new record, so the order of the pieces matters: the z groups 30 to 33
    // must stand before the TRACE record to belong to the solid.
    const DxfImport dxf(DxfEntities(DxfGroups { { 0, "ARC" } } + at(0, 1, 2)
        + DxfGroups { { 40, "3" }, { 50, "90" }, { 51, "180" } } + DxfGroups { { 0, "SOLID" } }
        + at(0, 0, 0) + DxfGroups { { 30, "7" } } + at(1, 1, 0) + DxfGroups { { 31, "7" } }
        + at(2, 0, 1) + DxfGroups { { 32, "7" } } + at(3, 0, 1) + DxfGroups { { 33, "7" } }
        + DxfGroups { { 0, "TRACE" } } + at(0, 0, 0) + at(1, 1, 0) + at(2, 0, 1) + at(3, 0, 1)
        + DxfGroups { { 0, "ELLIPSE" } } + at(0, 5, 5) + at(1, 10, 0)
        + DxfGroups { { 40, "0.5" }, { 41, "0.25" }, { 42, "3" } } + DxfGroups { { 0, "3DFACE" } }
        + at(0, 0, 0) + at(1, 1, 0) + at(2, 1, 1) + at(3, 0, 1)));
    ASSERT_TRUE(dxf.read);
    const auto& arc = dxf.OnlyData<RArcData>(REntity::TypeArc);
    EXPECT_TRUE(arc.GetCenter() == RVector(1, 2, 0));
    EXPECT_DOUBLE_EQ(arc.GetRadius(), 3);
    // Groups 50 and 51 of an arc are in degrees and the entity holds radians, so 90 becomes π/2.
    // The ellipse's parameters 41 and 42 are radians already and are taken as they are.
    EXPECT_NEAR(arc.GetStartAngle(), kPi / 2, 1e-12);
    EXPECT_NEAR(arc.GetEndAngle(), kPi, 1e-12);
    EXPECT_FALSE(arc.IsReversed());
    // A solid whose last two corners meet has three; a trace always four. Corners keep z.
    const auto solid = vertices(dxf.OnlyData<RSolidData>(REntity::TypeSolid));
    // Corners 2 and 3 of the solid are both (0, 1, 7), so only one of them is kept. The trace
    // repeats its last corner in the same way but keeps all four.
    ASSERT_EQ(solid.size(), 3u);
    EXPECT_TRUE(solid[2] == RVector(0, 1, 7));
    EXPECT_EQ(vertices(dxf.OnlyData<RTraceData>(REntity::TypeTrace)).size(), 4u);
    const auto& ellipse = dxf.OnlyData<REllipseData>(REntity::TypeEllipse);
    // The major point is relative to the centre: it stays (10, 0) and does not become (15, 5).
    EXPECT_TRUE(ellipse.GetMajorPoint() == RVector(10, 0, 0));
    EXPECT_DOUBLE_EQ(ellipse.GetStartParam(), 0.25);
    // Five records were written, but the 3DFACE gives no entity, which leaves the arc, solid,
    // trace and ellipse.
    EXPECT_EQ(dxf.document->QueryAllEntities(false, true, 0).size(), 4u);
}

TEST(RDxfImporter, PolylinesAndLeaders)
{
    // Flags 129 are 1 (closed) plus 128 (linetype pattern runs on through the vertices). Group 42
    // belongs to the vertex before it, so the bulge of 0.5 is that of the first vertex.
    const DxfImport dxf(DxfEntities(DxfGroups { { 0, "LWPOLYLINE" }, { 90, "3" }, { 70, "129" } }
        + at(0, 0, 0) + DxfGroups { { 42, "0.5" } } + at(0, 10, 0) + at(0, 10, 5)
        + DxfGroups { { 0, "LWPOLYLINE" }, { 90, "1" }, { 70, "0" } } + at(0, 3, 3)
        + DxfGroups { { 0, "POLYLINE" }, { 66, "1" }, { 70, "0" }, { 0, "VERTEX" } }
        + at(0, -1, -1) + DxfGroups { { 0, "VERTEX" } } + at(0, -2, -1)
        + DxfGroups { { 0, "SEQEND" }, { 0, "LEADER" }, { 71, "0" }, { 76, "2" } } + at(0, 60, 40)
        + at(0, 75, 55)));
    ASSERT_TRUE(dxf.read);
    const auto polylines = dxf.Entities(REntity::TypePolyline);
    // Three polylines were written; the one with a single vertex is dropped, so the old-style one
    // with VERTEX records comes second.
    ASSERT_EQ(polylines.size(), 2u);
    const auto& closed = static_cast<const RPolylineData&>(polylines[0]->getData());
    EXPECT_TRUE(closed.IsClosed());
    EXPECT_TRUE(closed.getPolylineGen());
    ASSERT_EQ(closed.VertexCount(), 3);
    EXPECT_DOUBLE_EQ(closed.GetBulgeAt(0), 0.5);
    // A vertex without a group 42 is straight and must not take over the bulge of the vertex
    // before it.
    EXPECT_DOUBLE_EQ(closed.GetBulgeAt(1), 0);
    const auto& open = static_cast<const RPolylineData&>(polylines[1]->getData());
    EXPECT_FALSE(open.IsClosed());
    EXPECT_EQ(vertices(open), (std::vector<RVector> { RVector(-1, -1), RVector(-2, -1) }));
    const auto& leader = dxf.OnlyData<RLeaderData>(REntity::TypeLeader);
    EXPECT_FALSE(leader.hasArrowHead());
    EXPECT_EQ(vertices(leader), (std::vector<RVector> { RVector(60, 40), RVector(75, 55) }));
}

// Group 90 normally announces the number of vertices. Without it the second polyline must still
// get both of its own, and none of the three read for the polyline before it.
TEST(RDxfImporter, ALightPolylineWithoutACountOfItsVerticesHoldsItsOwn)
{
    // The last one holds none, and is no polyline.
    const DxfImport dxf(DxfEntities(DxfGroups { { 0, "LWPOLYLINE" }, { 90, "3" }, { 70, "0" } } + at(0, 0, 0)
        + at(0, 10, 0) + at(0, 10, 5) + DxfGroups { { 0, "LWPOLYLINE" }, { 70, "0" } } + at(0, 3, 3) + at(0, 7, 1)
        + DxfGroups { { 0, "LWPOLYLINE" }, { 70, "0" } }));
    ASSERT_TRUE(dxf.read);
    const auto polylines = dxf.Entities(REntity::TypePolyline);
    ASSERT_EQ(polylines.size(), 2u);
    EXPECT_EQ(vertices(static_cast<const RPolylineData&>(polylines[1]->getData())),
        (std::vector<RVector> { RVector(3, 3), RVector(7, 1) }));
}

// Builds a SPLINE record whose counts 72, 73 and 74 come from the lists themselves, so they match
// what follows. Control points use codes 10 and 20, fit points 11 and 21. Flag 2 marks a periodic
// spline, flag 8 a planar one.
DxfGroups spline(int degree, int flags, const std::vector<double>& knots,
    const std::vector<RVector>& controlPoints, const std::vector<RVector>& fitPoints)
{
    DxfGroups groups { { 0, "SPLINE" }, { 70, std::to_string(flags) },
        { 71, std::to_string(degree) }, { 72, std::to_string(knots.size()) },
        { 73, std::to_string(controlPoints.size()) }, { 74, std::to_string(fitPoints.size()) } };
    for (double knot : knots)
        groups.emplace_back(40, number(knot));
    for (const RVector& point : controlPoints)
        groups = groups + at(0, point.GetX(), point.GetY());
    for (const RVector& point : fitPoints)
        groups = groups + at(1, point.GetX(), point.GetY());
    return groups;
}

TEST(RDxfImporter, Splines)
{
    const std::vector<RVector> four { RVector(0, 0), RVector(10, 15), RVector(25, 12),
        RVector(33, 0) };
    const std::vector<RVector> closedFit { RVector(0, 0), RVector(1, 1), RVector(2, 0),
        RVector(0, 0) };
    // The last point misses the first by 0.001, so this list is not closed, although its spline is
    // written with the periodic flag.
    const std::vector<RVector> openFit { RVector(0, 0), RVector(1, 1), RVector(2, 0),
        RVector(0, 0.001) };
    // A spline of degree 5 and one of two points are passed over and leave nothing behind.
    const DxfImport dxf(DxfEntities(spline(3, 8, { 0, 0, 0, 0, 1, 1, 1, 1 }, four, {})
        + spline(5, 8, {}, four, {}) + spline(3, 8, {}, { RVector(7, 7), RVector(8, 8) }, {})
        + spline(3, 2, {}, {}, closedFit) + spline(2, 2, {}, {}, openFit)));
    ASSERT_TRUE(dxf.read);
    const auto splines = dxf.Entities(REntity::TypeSpline);
    ASSERT_EQ(splines.size(), 3u);
    const auto data = [&](std::size_t i) -> const RSplineData& {
        return static_cast<const RSplineData&>(splines[i]->getData());
    };
    EXPECT_EQ(data(0).GetDegree(), 3);
    // The file has control points + degree + 1 knots, 4 + 3 + 1 = 8. The entity leaves out the
    // first and the last, which makes 6.
    EXPECT_EQ(data(0).GetKnots(), (std::vector<double> { 0, 0, 0, 1, 1, 1 }));
    EXPECT_EQ(data(0).GetControlPoints(), four);
    EXPECT_TRUE(data(1).IsPeriodic());
    // In a periodic spline the end meets the start by itself, so the repeated last fit point is
    // left out and three of the four remain.
    EXPECT_EQ(data(1).GetFitPoints(),
        (std::vector<RVector>(closedFit.begin(), closedFit.end() - 1)));
    // The records before this one had control points, two of them in splines that were passed
    // over; none may turn up here.
    EXPECT_TRUE(data(1).GetControlPoints().empty());
    // The flag alone does not make a spline periodic: with the gap of 0.001 it is read as open and
    // keeps all four fit points.
    EXPECT_FALSE(data(2).IsPeriodic());
    EXPECT_EQ(data(2).GetDegree(), 2);
    EXPECT_EQ(data(2).GetFitPoints(), openFit);
}

TEST(RDxfImporter, SplineTangentsAboveTheirThreshold)
{
    // The two lengths lie on either side of the threshold: a start tangent of 1e-10 counts as none
    // and stays zero, one of 1e-8 is kept.
    for (const auto& [length, set] : { std::pair { 1e-10, false }, std::pair { 1e-8, true } }) {
        DxfGroups groups = spline(3, 0, {}, {}, { RVector(0, 0), RVector(1, 1), RVector(2, 0) });
        // Appended without a new code 0, these groups still belong to the spline; 12, 22 and 32
        // are the x, y and z of its start tangent.
        groups = groups + DxfGroups { { 12, number(length) }, { 22, "0" }, { 32, "0" } };
        const DxfImport dxf(DxfEntities(groups));
        ASSERT_TRUE(dxf.read);
        EXPECT_EQ(dxf.OnlyData<RSplineData>(REntity::TypeSpline).GetStartTangent().Length() > 0, set)
            << length;
    }
}

/// A hatch of one loop of the edges, with the extra groups before the loops.
DxfGroups hatch(const DxfGroups& extra, int edgeCount, const DxfGroups& edges)
{
    // Group 91 announces one loop and 93 its edges, so `edges` must hold exactly `edgeCount` of
    // them. Angle 52 is in degrees, and 41 is the scale of the pattern.
    return DxfGroups { { 0, "HATCH" }, { 2, "ANSI31" }, { 70, "0" }, { 71, "0" }, { 91, "1" },
               { 92, "1" }, { 93, std::to_string(edgeCount) } }
        + edges + DxfGroups { { 97, "0" }, { 75, "0" }, { 76, "1" }, { 52, "45" }, { 41, "2" } }
        + extra;
}

// An edge of type 2, a circular arc of radius 5 around the origin; the angles are in degrees and
// group 73 tells whether it runs counterclockwise.
DxfGroups arcEdge(double angle1, double angle2, bool ccw)
{
    return DxfGroups { { 72, "2" } } + at(0, 0, 0)
        + DxfGroups { { 40, "5" }, { 50, number(angle1) },
            { 51, number(angle2) }, { 73, ccw ? "1" : "0" } };
}

TEST(RDxfImporter, HatchArcEdgesTurnIntoArcs)
{
    struct Case {
        double angle1; // degrees, as the file has them
        double angle2;
        bool ccw;
        double start;
        double end;
        bool reversed;
    };
    // A full circle must keep its end at 2π and not shrink to nothing. A start of 7 radians, about
    // 401°, is brought back by one turn to 7 - 2π, about 0.717. The angles of a clockwise edge are
    // measured the other way round, so 90 and 180 become 360 - 90 = 270 and 360 - 180 = 180, and
    // the arc is reversed.
    const Case cases[] = {
        { 0, 360, true, 0, 2 * kPi, false },
        { 7 * 180 / kPi, 180 / kPi, true, 7 - 2 * kPi, 1, false },
        { 90, 180, false, 3 * kPi / 2, kPi, true },
        { 30, 60, true, kPi / 6, kPi / 3, false },
    };
    for (const Case& c : cases) {
        const DxfImport dxf(DxfEntities(hatch({}, 1, arcEdge(c.angle1, c.angle2, c.ccw))));
        ASSERT_TRUE(dxf.read);
        const auto& data = dxf.OnlyData<RHatchData>(REntity::TypeHatch);
        ASSERT_EQ(data.getLoopCount(), 1);
        const auto loop = data.getLoop(0);
        ASSERT_EQ(loop.size(), 1u);
        // The cast gives null if the edge became another shape, and the assertion below then stops
        // the test before the pointer is used.
        const auto* arc = dynamic_cast<const RArc*>(loop[0].get());
        ASSERT_NE(arc, nullptr);
        EXPECT_NEAR(arc->GetStartAngle(), c.start, 1e-9) << c.angle1 << " " << c.angle2;
        EXPECT_NEAR(arc->GetEndAngle(), c.end, 1e-9) << c.angle1 << " " << c.angle2;
        EXPECT_EQ(arc->IsReversed(), c.reversed);
    }
}

TEST(RDxfImporter, HatchPatternOriginAndSplineEdges)
{
    // An edge of type 4, a spline of degree 3. Its periodic flag 74 is 0 in each case, so a
    // periodic result must come from the points themselves.
    const auto splineEdge = [](const std::vector<double>& knots,
                                const std::vector<RVector>& points) {
        DxfGroups groups { { 72, "4" }, { 94, "3" }, { 73, "0" }, { 74, "0" },
            { 95, std::to_string(knots.size()) }, { 96, std::to_string(points.size()) } };
        for (double knot : knots)
            groups.emplace_back(40, number(knot));
        for (const RVector& point : points)
            groups = groups + at(0, point.GetX(), point.GetY());
        return groups;
    };
    const RVector p(0, 0), q(10, 0), r(10, 10), s(5, 15), t(0, 10);
    // Extended data, which `hatch` puts at the end of the record; 1010 and 1020 carry the origin
    // of the pattern.
    const DxfGroups origin { { 1001, "ACAD" }, { 1010, "5.0" }, { 1020, "7.0" }, { 1030, "0" } };
    const DxfImport dxf(DxfEntities(
        hatch(origin, 1, splineEdge({}, { p, q, r, s, t, p, q, r }))
        + hatch({}, 1, splineEdge({ 0, 0, 0, 0, 1, 1, 1, 1 }, { p, q, r, s }))
        // Too few control points for the degree: the edge is dropped, the hatch is empty.
        + hatch({}, 1, splineEdge({ 0, 0, 1, 1 }, { p, q }))));
    ASSERT_TRUE(dxf.read);
    const auto hatches = dxf.Entities(REntity::TypeHatch);
    ASSERT_EQ(hatches.size(), 3u);
    // Gives null both for a loop without shapes and for a shape that is no spline. The returned
    // pointer shares ownership, so the spline outlives the local copy of the loop.
    const auto edge = [&](std::size_t i) {
        const auto& data = static_cast<const RHatchData&>(hatches[i]->getData());
        const auto loop = data.getLoop(0);
        return loop.empty() ? nullptr : std::dynamic_pointer_cast<RSpline>(loop[0]);
    };
    const auto& first = static_cast<const RHatchData&>(hatches[0]->getData());
    EXPECT_TRUE(first.getOriginPoint() == RVector(5, 7, 0));
    EXPECT_EQ(first.getPatternName(), "ANSI31");
    EXPECT_NEAR(first.getPatternAngle(), kPi / 4, 1e-12);
    EXPECT_DOUBLE_EQ(first.getPatternScale(), 2);
    ASSERT_NE(edge(0), nullptr);
    EXPECT_TRUE(edge(0)->IsPeriodic());
    // Of the eight control points the last three, as many as the degree, repeat the first three.
    // This marks the spline as periodic, and only the five distinct points are kept.
    EXPECT_EQ(edge(0)->GetControlPoints(), (std::vector<RVector> { p, q, r, s, t }));
    // Without extended data the origin is zero; that of the hatch before must not carry over.
    EXPECT_TRUE(static_cast<const RHatchData&>(hatches[1]->getData()).getOriginPoint()
        == RVector(0, 0, 0));
    ASSERT_NE(edge(1), nullptr);
    EXPECT_FALSE(edge(1)->IsPeriodic());
    EXPECT_EQ(edge(1)->GetKnots(), (std::vector<double> { 0, 0, 0, 1, 1, 1 }));
    // Degree 3 needs at least four control points and this edge has two.
    EXPECT_EQ(edge(2), nullptr);
}

TEST(RDxfImporter, HatchPolylineBoundariesBecomeOneLoopOfTheirSides)
{
    // Bit 2 in the loop flags 7 says that the boundary is a polyline, so 72 now means "has
    // bulges", 73 "is closed" and 93 counts vertices instead of edges.
    const DxfImport dxf(DxfEntities(DxfGroups { { 0, "HATCH" }, { 2, "SOLID" }, { 70, "1" },
        { 71, "0" }, { 91, "1" }, { 92, "7" }, { 72, "1" }, { 73, "1" }, { 93, "3" } }
        + at(0, 0, 0) + DxfGroups { { 42, "0" } } + at(0, 10, 0) + DxfGroups { { 42, "1" } }
        + at(0, 10, 10) + DxfGroups { { 42, "0" }, { 97, "0" }, { 75, "0" }, { 76, "1" } }));
    ASSERT_TRUE(dxf.read);
    const auto& hatch = dxf.OnlyData<RHatchData>(REntity::TypeHatch);
    EXPECT_TRUE(hatch.isSolid());
    ASSERT_EQ(hatch.getLoopCount(), 1);
    // Three vertices give three sides because the closed loop returns from (10, 10) to (0, 0). The
    // bulge of 1 at the second vertex makes the side at index 1, from (10, 0) to (10, 10), a half
    // circle.
    EXPECT_EQ(hatch.getLoop(0).size(), 3u);
    EXPECT_NE(dynamic_cast<const RArc*>(hatch.getLoop(0)[1].get()), nullptr);
}

TEST(RDxfImporter, ImagesGetTheFileOfTheirDefinitionByHexadecimalHandle)
{
    // Group 340 names the definition by its handle, and the image record itself holds no file
    // name.
    const auto image = [](const std::string& reference, double x) {
        return DxfGroups { { 0, "IMAGE" } } + at(0, x, 0) + at(1, 0.25, 0) + at(2, 0, 0.25)
            + DxfGroups { { 13, "64" }, { 23, "48" }, { 340, reference }, { 281, "50" },
                { 282, "50" }, { 283, "0" } };
    };
    const auto definition = [](const std::string& handle, const std::string& file) {
        return DxfGroups { { 0, "IMAGEDEF" }, { 5, handle }, { 1, file }, { 10, "64" },
            { 20, "48" } };
    };
    // The definitions stand in a later section than the images, so the file names can be filled in
    // only once both are read. No definition has the handle 2B, and two share 2F.
    const DxfImport dxf(DxfEntities(image("2A", 0) + image("2B", 100) + image("2F", 200)
                            + image("2F", 300))
        + DxfSection("OBJECTS",
            definition("2A", "рамка.png") + definition("2F", "logo.png")
                + definition("2F", "other.png")));
    ASSERT_TRUE(dxf.read);
    std::vector<std::string> files;
    for (const auto& entity : dxf.Entities(REntity::TypeImage))
        files.push_back(static_cast<const RImageData&>(entity->getData()).getFileName());
    // The image without a definition stays, with an empty name. Both images of 2F get logo.png, as
    // the first definition of a handle wins. Handles read as decimal numbers up to the first
    // letter would all be 2, and the second image would wrongly get a file.
    EXPECT_EQ(files, (std::vector<std::string> { "рамка.png", "", "logo.png", "logo.png" }));
}

} // namespace
