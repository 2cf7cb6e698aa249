/*
 * Drives exporters that write their output calls into a list of strings and compares that list
 * with the expected one, so both the geometry and the order of calls are checked. The first tests
 * feed bare shapes to a RecordingExporter without a document. The later ones use WalkRecorder,
 * which also logs table, entity, colour and triangle steps, mostly on WalkedDocument, a small
 * drawing whose ids and draw orders are known. Coordinates are compared as printed, rounded text.
 * The list only grows, so a test takes a new exporter or clears the calls before its next check.
 */
#include "cad/RecordingExporter.h"
#include "cad/document/RBlock.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RStorage.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/RArcEntity.h"
#include "cad/entities/RLineEntity.h"
#include "cad/import_export/RExporter.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RSpline.h"
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <numbers>

namespace {

// Passed as the offset where no starting place in the pattern is given; such lines are recorded
// with "offset nan".
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Positive entries are dashes and negative ones gaps: { 2.5, -2.5 } draws 2.5, skips 2.5 and
// repeats every 5.
RDashPattern pattern(const std::vector<double>& dashes)
{
    RDashPattern result;
    result.SetDashes(dashes);
    return result;
}

TEST(RExporter, LinePatternPieces)
{
    struct Case {
        const char* name;
        std::vector<double> dashes;
        RLine line;
        // Shifts the pattern along the line and is reduced by whole patterns. Offset 7 with a
        // pattern of 5 gives 7 - 2 * 5 = -3: that dash ends at -0.5, before the line, the gap
        // reaches 2, and the next dash is the visible piece from 2 to 4.5.
        double offset;
        std::vector<std::string> segments;
        // NaN in the rows where no pattern is applied, whether the line goes out whole or not at
        // all.
        double result;
    };
    const double nan = kNaN;
    // The length limit is passed by a single pattern: 10.02 / 0.02 = 501 repeats, just over 500.
    // In the second row the dash fills 0 to 5 and the gap 5 to 10, so the next dash would start
    // exactly on the end point and shrinks to a piece of length 0.
    const Case cases[] = {
        { "a single dash draws the line whole", { 5 }, RLine(0, 0, 10, 0), 0,
            { "segment (0,0)(10,0)" }, nan },
        { "a gap that ends on the line's end is followed by a dot there", { 5, -5 },
            RLine(0, 0, 10, 0), 0, { "segment (0,0)(5,0)", "segment (10,0)(10,0)" }, 15 },
        { "offset 7 on a pattern of 5 starts it at -3", { 2.5, -2.5 }, RLine(0, 0, 6, 0), 7,
            { "segment (2,0)(4.5,0)" }, std::numeric_limits<double>::infinity() },
        { "a line over 500 patterns long goes out whole", { 0.01, -0.01 },
            RLine(0, 0, 10.02, 0), 0, { "segment (0,0)(10.02,0)" }, nan },
        { "a too short line exports nothing", { 5, -5 }, RLine(0, 0, 1e-10, 0), 0, {}, nan },
    };
    for (const auto& c : cases) {
        RecordingExporter exporter(nullptr);
        exporter.SetLinetypePattern(pattern(c.dashes));
        const double result = exporter.ExportLine(c.line, c.offset);
        EXPECT_EQ(exporter.callsStartingWith("segment"), c.segments) << c.name;
        // NaN compares unequal even to itself, so EXPECT_EQ could not match it; infinity does
        // equal itself and takes the other branch.
        if (std::isnan(c.result)) {
            EXPECT_TRUE(std::isnan(result)) << c.name;
        } else {
            EXPECT_EQ(result, c.result) << c.name;
        }
    }
}

// An arc is cut into equal-angle steps and the count is rounded up, so the number of chords shows
// which step size was picked for the radius.
TEST(RExporter, ArcChordCounts)
{
    struct Case {
        const char* name;
        RArc arc;
        // Lets an arc whose start and end angles coincide go out as a single chord from a point to
        // itself.
        bool allowForZeroLength;
        std::size_t chords;
    };
    const double halfPi = std::numbers::pi / 2;
    // A quarter turn in steps of 0.1 rad is 1.5708 / 0.1 = 15.7, hence 16 chords. A quarter degree
    // is 0.00436 rad, so 0.1 rad at radius 1000 takes 22.9, hence 23. Running clockwise from 0 to
    // 3/2 pi also sweeps only a quarter turn, which is why the reversed row expects 16 and not 48.
    const Case cases[] = {
        { "radius 10 steps 0.1 rad", RArc(0, 0, 10, 0, halfPi, false), false, 16 },
        { "a tiny radius steps 0.1 rad", RArc(0, 0, 0.0005, 0, halfPi, false), false, 16 },
        { "a large radius steps a quarter degree", RArc(0, 0, 1000, 0, 0.1, false), false, 23 },
        { "reversed runs clockwise", RArc(0, 0, 10, 0, 3 * halfPi, true), false, 16 },
        { "a full circle may be one zero-length line", RArc(0, 0, 10, 1, 1, false), true, 1 },
    };
    for (const auto& c : cases) {
        RecordingExporter exporter(nullptr);
        exporter.ExportArcSegment(c.arc, c.allowForZeroLength);
        EXPECT_EQ(exporter.callsStartingWith("segment").size(), c.chords) << c.name;
    }

    // The clockwise arc's first chord heads below the x axis.
    RecordingExporter exporter(nullptr);
    // The count alone cannot tell the direction, so the first end point is checked: at -0.1 rad it
    // is (10 cos 0.1, -10 sin 0.1) = (9.95, -0.9983).
    exporter.ExportArcSegment(RArc(0, 0, 10, 0, 3 * halfPi, true), false);
    EXPECT_EQ(exporter.calls.front(), "segment (10,0)(9.95,-0.9983)");
}

// The parameter advances by 0.05 from the start, and a shorter last step lands exactly on the end
// point. Checking the count with the first and last piece therefore fixes step size, direction and
// closing.
TEST(RExporter, EllipseGoesOutAsOnePolylineOfPointsEveryTwentiethRadian)
{
    struct Case {
        const char* name;
        REllipse ellipse;
        std::size_t segments;
        // Null in the rows that expect no segments; the loop leaves such rows before comparing the
        // ends.
        const char* first;
        const char* last;
    };
    const double halfPi = std::numbers::pi / 2;
    const RVector centre(3, -2);
    // A full turn is 6.2832 / 0.05 = 125.7 steps: 125 whole ones reach 6.25, where the point is
    // (12.99, -2.166), and the 126th piece closes the ellipse at (13, -2). A quarter turn gives
    // 31.4, hence 32 pieces, the last one starting at 1.55.
    const Case cases[] = {
        { "full ellipse: 126 steps and the closing piece", REllipse(centre, RVector(10, 0),
              0.5, 0, 2 * std::numbers::pi, false), 126, "segment (13,-2)(12.99,-1.75)",
            "segment (12.99,-2.166)(13,-2)" },
        { "quarter arc ends on the minor axis",
            REllipse(centre, RVector(10, 0), 0.5, 0, halfPi, false), 32,
            "segment (13,-2)(12.99,-1.75)", "segment (3.208,2.999)(3,3)" },
        { "reversed arc runs clockwise", REllipse(centre, RVector(10, 0), 0.5, 0, 3 * halfPi,
                                              true), 32,
            "segment (13,-2)(12.99,-2.25)", "segment (3.208,-6.999)(3,-7)" },
        { "turned with its major axis", REllipse(centre, RVector(0, 4), 0.25, 0, halfPi, false),
            32, "segment (3,2)(2.95,1.995)", "segment (2,-1.917)(2,-2)" },
        { "minor radius 0 exports nothing", REllipse(centre, RVector(10, 0), 0, 0, halfPi, false),
            0, nullptr, nullptr },
        { "a parameter that is no number exports nothing",
            REllipse(centre, RVector(10, 0), 0.5, 0, kNaN, false), 0, nullptr, nullptr },
    };
    for (const auto& c : cases) {
        RecordingExporter exporter(nullptr);
        exporter.ExportEllipse(c.ellipse, kNaN);
        const auto segments = exporter.callsStartingWith("segment");
        // Has to stop the test on a mismatch, because front() and back() below are undefined on an
        // empty vector. The rows after a failing one are then not run.
        ASSERT_EQ(segments.size(), c.segments) << c.name;
        if (c.segments == 0)
            continue;
        // However many pieces there are, they belong to one polyline and not to one per piece.
        EXPECT_EQ(exporter.callsStartingWith("polyline").size(), 1u) << c.name;
        EXPECT_EQ(segments.front(), c.first) << c.name;
        EXPECT_EQ(segments.back(), c.last) << c.name;
    }
}

// The null pointer is passed over without ending the list, and the point leaves no trace in the
// record. The line shows two entries because the line call in turn puts out its solid segment.
TEST(RExporter, ShapesDispatchByKind)
{
    RecordingExporter exporter(nullptr);
    exporter.ExportShapes({ std::make_shared<RLine>(0, 0, 1, 0), nullptr,
        std::make_shared<RTriangle>(RVector(0, 0), RVector(1, 0), RVector(0, 1)),
        std::make_shared<RPoint>(RVector(1, 1)) });
    EXPECT_EQ(exporter.calls,
        (std::vector<std::string> { "line (0,0)(1,0) offset nan", "segment (0,0)(1,0)",
            "triangle" }));
}

TEST(RExporter, EntityExportOutsideTheCurrentBlockNeedsAllBlocks)
{
    auto document = makeTestDocument();
    auto block = std::make_shared<RBlock>(document.get(), "Other", RVector(0, 0));
    // Stored before the line is built, as the line refers to its block by id.
    document->GetStorage()->saveObject(block, false);
    RLineData data(RVector(0, 0), RVector(1, 0));
    data.setBlockId(block->getId());
    data.setLayerId(document->GetLayerId("0"));
    const RLineEntity line(document.get(), data);

    RecordingExporter exporter(document.get());
    // Only the second flag differs between the two calls: with false an entity outside the current
    // block is dropped before any call is made, with true it is started as a top-level entity.
    exporter.ExportEntity(line, false, false, false);
    EXPECT_TRUE(exporter.calls.empty());
    exporter.ExportEntity(line, false, true, false);
    EXPECT_EQ(exporter.calls.front(), "start top");
    // The current entity is set only while it is being exported and is null again once the call
    // returns.
    EXPECT_EQ(exporter.GetEntity(), nullptr);
}

TEST(RExporter, ReportsMisuse)
{
    // Has to exist before the first misuse so that it collects the failures. Asking for a document
    // that is not there, a lineweight of -1 and a pattern without dashes make up the 3 expected;
    // none of them stops the test.
    InternalCheck::Capture capture;
    RecordingExporter exporter(nullptr);
    EXPECT_EQ(exporter.GetDocument(), nullptr);
    exporter.SetLineweight(-1);
    exporter.SetLinetypePattern(RDashPattern());
    EXPECT_EQ(capture.failures().size(), 3u);
}

} // namespace

namespace {

// Records the walk's table and entity steps, colours, spline segments and triangle corners
// besides the shape calls.
class WalkRecorder : public RecordingExporter {
public:
    using RecordingExporter::RecordingExporter;

    // Makes StartExport return false, which has to end the walk right there.
    bool refuseStart = false;

    void PrepareExport() override { calls.push_back("prepare"); }
    bool StartExport() override
    {
        calls.push_back("start export");
        return !refuseStart;
    }
    void ExportLinetype(const RLinetype& linetype) override
    {
        calls.push_back("linetype " + linetype.GetPattern().GetName());
    }
    void ExportLayer(const RLayer& layer) override { calls.push_back("layer " + layer.getName()); }
    void ExportBlock(const RBlock* block) override
    {
        // Null arrives here when a block was asked for by an id that is not in the document.
        calls.push_back("block " + (block != nullptr ? block->getName() : std::string("none")));
    }
    void BeforeEntities() override { calls.push_back("entities"); }
    void StartEntity(bool topLevel) override
    {
        // The base call records the "start" entry, so "flagged" follows it and stands ahead of the
        // shapes of the same entity.
        RecordingExporter::StartEntity(topLevel);
        if (IsEntityFlagged())
            calls.push_back("flagged");
    }
    void EndExport() override { calls.push_back("end export"); }
    void UnexportEntity(int id) override { calls.push_back("unexport " + std::to_string(id)); }
    void SetColor(const RColor& color) override
    {
        // The cast compares only the colour value and leaves the mode out; a value equal to a
        // default-constructed one is written as "invalid".
        const bool valid = !(static_cast<const RColorValue&>(color) == RColorValue());
        calls.push_back("colour mode " + std::to_string(color.GetMode()) + " "
            + (valid ? std::to_string(color.GetRed()) + "," + std::to_string(color.GetGreen())
                    + "," + std::to_string(color.GetBlue())
                     : std::string("invalid")));
    }
    void ExportSplineSegment(const RSpline&) override { calls.push_back("spline segment"); }
    void ExportTriangle(const RTriangle& triangle) override
    {
        calls.push_back("triangle "
            + points({ triangle.GetCorner(0), triangle.GetCorner(1), triangle.GetCorner(2) }));
    }

    /// The recorded calls without the solid pieces and entity starts.
    std::vector<std::string> steps() const
    {
        std::vector<std::string> result;
        for (const auto& call : calls) {
            // rfind with position 0 matches only at the beginning of the text, so "spline segment"
            // is kept while "segment (0,0)(1,0)" is dropped.
            if (call.rfind("segment", 0) != 0 && call != "start top" && call != "start nested")
                result.push_back(call);
        }
        return result;
    }
};

// A drawing with two more layers, a block holding one line and three model-space lines whose
// draw order runs against their ids; the middle one is flagged.
struct WalkedDocument {
    std::unique_ptr<RDocument> document = makeTestDocument();
    // Ids in order of creation: [0] lies at y = 7.25, [1] at -3.5 and is the flagged one, [2] at
    // 11.
    std::vector<int> lines;
    int blockLine = RObject::InvalidId;

    // The draw orders become 10, 9 and 8 for the three lines and 20 for the one in the block.
    // Drawing order is thus y = 11, -3.5, 7.25 and then the block's line, while ascending ids give
    // 7.25, -3.5, 11. The two orders differ, so a test can tell which one was used.
    WalkedDocument()
    {
        saveLayer(*document, "Трасса");
        saveLayer(*document, "a");
        auto block = std::make_shared<RBlock>(document.get(), "Узел", RVector(0, 0));
        document->GetStorage()->saveObject(block, false);
        const double ys[] = { 7.25, -3.5, 11.0 };
        for (int i = 0; i < 3; ++i) {
            auto line = std::make_shared<RLineEntity>(
                document.get(), RLineData(RVector(0.5, ys[i]), RVector(4.75, ys[i])));
            line->getData().setFlag(i == 1);
            saveOnLayer(*document, line, document->GetLayerId("a"));
            // A new entity is drawn last: the order is set once it is stored.
            line->getData().setDrawOrder(10 - i);
            // Saving a second time stores the changed draw order under the id the line already
            // has.
            document->GetStorage()->saveObject(line, false);
            lines.push_back(line->getId());
        }
        auto inBlock = std::make_shared<RLineEntity>(
            document.get(), RLineData(RVector(1, 1), RVector(2, 2.5)));
        inBlock->getData().setLayerId(document->GetLayerId("0"));
        inBlock->getData().setBlockId(block->getId());
        document->GetStorage()->saveObject(inBlock, false);
        inBlock->getData().setDrawOrder(20);
        document->GetStorage()->saveObject(inBlock, false);
        blockLine = inBlock->getId();
        // Comes after the last save so that the index covers all four lines; the selection by box
        // depends on positions.
        document->RebuildSpatialIndex();
    }
};

// Also fixes that the layers come in the order they were saved and that the line inside the block
// is included, last because of its draw order of 20.
TEST(RExporter, DocumentWalkVisitsTablesThenEveryEntityInDrawOrder)
{
    WalkedDocument drawing;
    WalkRecorder exporter(drawing.document.get());
    EXPECT_TRUE(exporter.ExportDocument());
    EXPECT_EQ(exporter.steps(),
        (std::vector<std::string> { "prepare", "start export", "linetype BYLAYER",
            "linetype BYBLOCK", "linetype CONTINUOUS", "layer 0", "layer Трасса", "layer a",
            "block *Model_Space", "block Узел", "entities",
            "line (0.5,11)(4.75,11) offset nan", "flagged",
            "line (0.5,-3.5)(4.75,-3.5) offset nan", "line (0.5,7.25)(4.75,7.25) offset nan",
            "line (1,1)(2,2.5) offset nan", "end export" }));
    EXPECT_EQ(exporter.GetEntity(), nullptr);
}

// Even without entities the walk announces them once and is properly ended. When the start is
// refused, ExportDocument returns false and neither a table nor "end export" follows.
TEST(RExporter, DocumentWalkOfAnEmptyDrawingPassesThroughTheTablesAndStopsWhenRefused)
{
    auto document = makeTestDocument();
    WalkRecorder exporter(document.get());
    EXPECT_TRUE(exporter.ExportDocument());
    EXPECT_EQ(exporter.steps().front(), "prepare");
    EXPECT_EQ(exporter.steps().back(), "end export");
    EXPECT_EQ(exporter.callsStartingWith("entities").size(), 1u);
    EXPECT_EQ(exporter.callsStartingWith("layer").size(), 1u);

    WalkRecorder refused(document.get());
    refused.refuseStart = true;
    EXPECT_FALSE(refused.ExportDocument());
    EXPECT_EQ(refused.calls, (std::vector<std::string> { "prepare", "start export" }));
}

TEST(RExporter, EntitiesChosenByIdsByBoxAndById)
{
    WalkedDocument drawing;
    // Lies well beyond the last id given out, so no object answers to it.
    const int missing = drawing.blockLine + 100;
    struct Case {
        const char* name;
        std::function<void(RExporter&)> choose;
        std::vector<std::string> steps;
    };
    // The box spans x from -1 to 1 and y from -4 to 8, which the lines at 7.25 and -3.5 reach with
    // their left ends at x = 0.5 and the one at 11 does not. The block's line starts at (1,1),
    // inside the box, and is left out only because its block is not the current one. The matches
    // come by ascending id here, not by draw order.
    const Case cases[] = {
        { "ids ascending, whatever the draw order, a missing one unexported",
            [&](RExporter& e) { e.ExportEntityIds({ drawing.lines[2], missing,
                                    drawing.lines[0] }, false); },
            { "line (0.5,7.25)(4.75,7.25) offset nan", "line (0.5,11)(4.75,11) offset nan",
                "unexport " + std::to_string(missing) } },
        { "without all blocks an entity of another block is left out",
            [&](RExporter& e) { e.ExportEntityById(drawing.blockLine, false, false); }, {} },
        { "with all blocks it goes out",
            [&](RExporter& e) { e.ExportEntityById(drawing.blockLine, true, false); },
            { "line (1,1)(2,2.5) offset nan" } },
        { "a box takes the current block's entities it meets",
            [&](RExporter& e) { e.ExportIntersectedEntities(RBoundingBox(RVector(-1, -4),
                                    RVector(1, 8))); },
            { "line (0.5,7.25)(4.75,7.25) offset nan", "flagged",
                "line (0.5,-3.5)(4.75,-3.5) offset nan" } },
        { "undone entities only when asked for", [&](RExporter& e) {
             // Changes the stored entity itself, so the exporter sees the mark without another
             // save. The first export then yields two lines, the second all three of the model
             // space.
             drawing.document->QueryEntityDirect(drawing.lines[0])->setUndone(true);
             e.ExportEntities(false, false);
             e.ExportEntities(false, true);
             // The drawing is shared by the rows, so the mark is taken back for whatever runs
             // after this one.
             drawing.document->QueryEntityDirect(drawing.lines[0])->setUndone(false);
         },
            { "line (0.5,11)(4.75,11) offset nan", "flagged",
                "line (0.5,-3.5)(4.75,-3.5) offset nan", "line (0.5,11)(4.75,11) offset nan",
                "flagged", "line (0.5,-3.5)(4.75,-3.5) offset nan",
                "line (0.5,7.25)(4.75,7.25) offset nan" } },
    };
    for (const auto& c : cases) {
        // A new recorder for each row keeps its steps apart, although the drawing stays the same.
        WalkRecorder exporter(drawing.document.get());
        c.choose(exporter);
        EXPECT_EQ(exporter.steps(), c.steps) << c.name;
    }
}

// A frozen block is skipped without a call, whereas an unknown id still reaches ExportBlock, with
// null. Hence three requests leave two entries.
TEST(RExporter, FrozenAndUnknownBlocksById)
{
    auto document = makeTestDocument();
    auto frozen = std::make_shared<RBlock>(document.get(), "Скрытый", RVector(0, 0));
    frozen->setFrozen(true);
    document->GetStorage()->saveObject(frozen, false);
    WalkRecorder exporter(document.get());
    exporter.ExportBlockById(frozen->getId());
    exporter.ExportBlockById(document->GetModelSpaceBlockId());
    exporter.ExportBlockById(frozen->getId() + 50);
    EXPECT_EQ(exporter.calls, (std::vector<std::string> { "block *Model_Space", "block none" }));
}

// Components from 0 to 1 are scaled to 255 and rounded: 0.5 gives 127.5 and so 128. One component
// out of range, here 1.5, makes the whole colour invalid instead of being clamped.
TEST(RExporter, ColourFromUnitComponents)
{
    WalkRecorder exporter(nullptr);
    exporter.SetColorRgba(1.0f, 0.5f, 0.0f, 1.0f);
    exporter.SetColorRgba(0.2f, 1.5f, 0.0f, 1.0f);
    EXPECT_EQ(exporter.calls,
        (std::vector<std::string> { "colour mode 2 255,128,0", "colour mode 2 invalid" }));
    EXPECT_FALSE(exporter.IsEntityFlagged());
}

// A pattern is set but must not show: the line, 3 long, would otherwise fall into dashes of 0.25.
// The 17 segments are 1 for the line and 16 for the quarter arc; the spline has its own call, and
// the circle is not taken as a segment and adds nothing.
TEST(RExporter, ShapeSegmentsGoOutWithoutPattern)
{
    WalkRecorder exporter(nullptr);
    exporter.SetLinetypePattern(pattern({ 0.25, -0.25 }));
    exporter.ExportShapeSegment(std::make_shared<RLine>(0, 0, 3, 0));
    exporter.ExportShapeSegment(std::make_shared<RArc>(0, 0, 10, 0, std::numbers::pi / 2, false));
    exporter.ExportShapeSegment(std::make_shared<RSpline>());
    exporter.ExportShapeSegment(std::make_shared<RCircle>(RVector(0, 0), 2));
    const auto segments = exporter.callsStartingWith("segment");
    ASSERT_EQ(segments.size(), 17u);
    EXPECT_EQ(segments.front(), "segment (0,0)(3,0)");
    EXPECT_EQ(segments.back(), "segment (0.7074,9.975)(0,10)");
    EXPECT_EQ(exporter.steps(), (std::vector<std::string> { "spline segment" }));
}

// A rectangle becomes two triangles sharing the diagonal from (0,0) to (2,1), both running the
// same way round. A box has six faces of two triangles each, hence 12.
TEST(RExporter, SurfacesAsTriangles)
{
    WalkRecorder exporter(nullptr);
    exporter.ExportRectangle(RVector(0, 0), RVector(2, 1));
    EXPECT_EQ(exporter.calls,
        (std::vector<std::string> { "triangle (0,0)(2,0)(2,1)", "triangle (2,1)(0,1)(0,0)" }));

    exporter.calls.clear();
    exporter.ExportVerticalQuad(RVector(1, 2, 0.5), RVector(4, 6, 0.5), 3);
    ASSERT_EQ(exporter.calls.size(), 2u);
    exporter.calls.clear();
    exporter.ExportBox(RBoundingBox(RVector(0, 0, 0), RVector(1.5, 2.5, 3.5)));
    EXPECT_EQ(exporter.calls.size(), 12u);
}

// A spline whose approximating segments are given, standing in for curve evaluation.
class SampledSpline : public RSpline {
public:
    explicit SampledSpline(std::vector<std::shared_ptr<RShape>> segments)
        : m_segments(std::move(segments))
    {
    }
    // Ignores the requested count and hands out the same shared shapes every time, so the expected
    // pieces do not depend on any curve calculation.
    std::vector<std::shared_ptr<RShape>> SplitIntoSegments(int) const override
    {
        return m_segments;
    }

private:
    std::vector<std::shared_ptr<RShape>> m_segments;
};

TEST(RExporter, PatternRunsOnAcrossTheSegmentsOfExplodableShapes)
{
    // 3 long, then 4 up: the gap of (2, -2) that ends at 4 runs 1 into the second segment.
    RPolyline polyline;
    polyline.AppendVertex(RVector(0, 0), 0);
    polyline.AppendVertex(RVector(3, 0), 0);
    polyline.AppendVertex(RVector(3, 4), 0);
    const SampledSpline spline({ std::make_shared<RLine>(0, 0, 3, 0),
        std::make_shared<RLine>(3, 0, 3, 4) });
    // Measured along the whole path, dashes cover 0 to 2 and 4 to 6. The second segment begins at
    // 3, so its dash runs from 4 - 3 = 1 to 6 - 3 = 3; the rest up to 7 is gap.
    const std::vector<std::string> carried { "segment (0,0)(2,0)", "segment (3,1)(3,3)" };

    WalkRecorder exporter(nullptr);
    exporter.SetLinetypePattern(pattern({ 2, -2 }));
    exporter.ExportPolyline(polyline, true, 0);
    EXPECT_EQ(exporter.callsStartingWith("segment"), carried);

    exporter.calls.clear();
    exporter.ExportSpline(spline, 0);
    EXPECT_EQ(exporter.callsStartingWith("segment"), carried);

    // Without the pattern running on, each segment starts it afresh.
    exporter.calls.clear();
    exporter.ExportPolyline(polyline, false, 0);
    EXPECT_EQ(exporter.callsStartingWith("line"),
        (std::vector<std::string> { "line (0,0)(3,0) offset nan", "line (3,0)(3,4) offset nan" }));
}

// The measure of the drawn dashes of (dash, -gap), started at `offset`, within [0, length].
double dashedMeasure(double dash, double gap, double offset, double length)
{
    double measure = 0;
    for (double from = offset - std::ceil(offset / (dash + gap)) * (dash + gap); from < length;
         from += dash + gap)
        measure += std::max(0.0, std::min(from + dash, length) - std::max(from, 0.0));
    return measure;
}

// The pattern comes from the entity's own linetype. As dash positions are hard to predict on
// chords, the test checks that the chords join up from start to end, that the pieces lie near the
// circle, and that their total length is right.
TEST(RExporter, PatternedArcOfAnEntityGoesOutAsChordsCarryingThePattern)
{
    auto document = makeTestDocument();
    auto dashed = std::make_shared<RLinetype>(document.get(),
        RDashPattern(true, "ШТРИХ", "", std::vector<double> { 1.7, -0.9 }));
    document->GetStorage()->saveObject(dashed, false);

    struct Case {
        const char* name;
        RArc arc;
    };
    // The second arc runs clockwise from 0.4 through 0 to 5.9, a sweep of 0.4 + (6.283 - 5.9) =
    // 0.78 rad, so its angles wrap around.
    const Case cases[] = {
        { "counter-clockwise, radius 6.35", RArc(2, -1, 6.35, 0.3, 2.2, false) },
        { "clockwise through the x axis, radius 23.8", RArc(-4, 5, 23.8, 0.4, 5.9, true) },
    };
    for (const auto& c : cases) {
        RArcEntity entity(document.get(),
            RArcData(c.arc.GetCenter(), c.arc.GetRadius(), c.arc.GetStartAngle(),
                c.arc.GetEndAngle(), c.arc.IsReversed()));
        entity.getData().setLinetypeId(dashed->getId());
        entity.getData().setLayerId(document->GetLayerId("0"));
        entity.getData().setBlockId(document->GetModelSpaceBlockId());
        WalkRecorder exporter(document.get());
        exporter.ExportEntity(entity, false, true, false);

        // Each chord is one line of the pattern, the offset falling by the chord's length.
        const auto lines = exporter.callsStartingWith("line");
        std::vector<RLine> chords;
        RVector previous = c.arc.StartPoint();
        double polylineLength = 0;
        for (const auto& call : lines) {
            double x1, y1, x2, y2;
            // Reads only the coordinates; the offset text after them is left unread. A result of 4
            // means that no number was missing.
            ASSERT_EQ(std::sscanf(call.c_str(), "line (%lf,%lf)(%lf,%lf)", &x1, &y1, &x2, &y2), 4);
            // The recorded coordinates carry four digits.
            EXPECT_NEAR(RVector(x1, y1).DistanceTo(previous), 0, 0.01) << c.name;
            previous = RVector(x2, y2);
            polylineLength += RVector(x1, y1).DistanceTo(previous);
        }
        EXPECT_NEAR(previous.DistanceTo(c.arc.EndPoint()), 0, 0.01) << c.name;
        // Keeps the checks from passing on an arc that went out as very few chords.
        ASSERT_GT(lines.size(), 5u) << c.name;

        // The drawn pieces lie on the chords and measure as much as the pattern draws along
        // the whole, centred as on one line.
        double drawn = 0;
        for (const auto& call : exporter.callsStartingWith("segment")) {
            double x1, y1, x2, y2;
            ASSERT_EQ(std::sscanf(call.c_str(), "segment (%lf,%lf)(%lf,%lf)", &x1, &y1, &x2, &y2), 4);
            // A piece may start in the middle of a chord, slightly inside the circle: for a chord
            // of 0.1 rad at radius 23.8 the dip is 23.8 * (1 - cos 0.05), about 0.03, within the
            // 0.05 allowed.
            EXPECT_NEAR(RVector(x1, y1).DistanceTo(c.arc.GetCenter()), c.arc.GetRadius(), 0.05);
            drawn += RVector(x1, y1).DistanceTo(RVector(x2, y2));
        }
        RDashPattern dashes(true, "", "", std::vector<double> { 1.7, -0.9 });
        // The start offset is worked out from the true arc length, while the dashes are measured
        // along the slightly shorter sum of the chords.
        const double offset = dashes.BestStartOffset(c.arc.Length());
        EXPECT_NEAR(drawn, dashedMeasure(1.7, 0.9, offset, polylineLength), 0.02) << c.name;
    }

    // Without an entity the pattern does not apply to arcs: they go out solid.
    WalkRecorder loose(document.get());
    loose.SetLinetypePattern(pattern({ 1.7, -0.9 }));
    loose.ExportArc(RArc(0, 0, 10, 0, std::numbers::pi / 2, false), kNaN);
    EXPECT_EQ(loose.callsStartingWith("segment").size(), 16u);
    EXPECT_TRUE(loose.callsStartingWith("line").empty());
}

} // namespace
