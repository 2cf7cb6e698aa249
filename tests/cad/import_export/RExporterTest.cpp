#include "cad/RecordingExporter.h"
#include "cad/document/RBlock.h"
#include "cad/document/RLinetype.h"
#include "cad/document/RStorage.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/RLineEntity.h"
#include "cad/import_export/RExporter.h"
#include "cad/shapes/REllipse.h"
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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
        double offset;
        std::vector<std::string> segments;
        double result;
    };
    const double nan = kNaN;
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
        if (std::isnan(c.result)) {
            EXPECT_TRUE(std::isnan(result)) << c.name;
        } else {
            EXPECT_EQ(result, c.result) << c.name;
        }
    }
}

TEST(RExporter, ArcChordCounts)
{
    struct Case {
        const char* name;
        RArc arc;
        bool allowForZeroLength;
        std::size_t chords;
    };
    const double halfPi = std::numbers::pi / 2;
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
    exporter.ExportArcSegment(RArc(0, 0, 10, 0, 3 * halfPi, true), false);
    EXPECT_EQ(exporter.calls.front(), "segment (10,0)(9.95,-0.9983)");
}

TEST(RExporter, EllipseGoesOutAsOnePolylineOfPointsEveryTwentiethRadian)
{
    struct Case {
        const char* name;
        REllipse ellipse;
        std::size_t segments;
        const char* first;
        const char* last;
    };
    const double halfPi = std::numbers::pi / 2;
    const RVector centre(3, -2);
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
        ASSERT_EQ(segments.size(), c.segments) << c.name;
        if (c.segments == 0)
            continue;
        EXPECT_EQ(exporter.callsStartingWith("polyline").size(), 1u) << c.name;
        EXPECT_EQ(segments.front(), c.first) << c.name;
        EXPECT_EQ(segments.back(), c.last) << c.name;
    }
}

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
    document->GetStorage()->saveObject(block, false);
    RLineData data(RVector(0, 0), RVector(1, 0));
    data.setBlockId(block->getId());
    data.setLayerId(document->GetLayerId("0"));
    const RLineEntity line(document.get(), data);

    RecordingExporter exporter(document.get());
    exporter.ExportEntity(line, false, false, false);
    EXPECT_TRUE(exporter.calls.empty());
    exporter.ExportEntity(line, false, true, false);
    EXPECT_EQ(exporter.calls.front(), "start top");
    EXPECT_EQ(exporter.GetEntity(), nullptr);
}

TEST(RExporter, ReportsMisuse)
{
    InternalCheck::Capture capture;
    RecordingExporter exporter(nullptr);
    EXPECT_EQ(exporter.GetDocument(), nullptr);
    exporter.SetLineweight(-1);
    exporter.SetLinetypePattern(RDashPattern());
    EXPECT_EQ(capture.failures().size(), 3u);
}

} // namespace
