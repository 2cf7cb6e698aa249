// Region queries and export of drawings that hold the kinds drawing files bring (ellipses,
// hatches, leaders, images) against drawings of as many lines. Images read their pixel size
// from their file whenever their outline is needed, so their queries include that read.
#include "cad/document/TestEntities.h"
#include "cad/entities/REllipseEntity.h"
#include "cad/entities/RHatchEntity.h"
#include "cad/entities/RImageEntity.h"
#include "cad/entities/RLeaderEntity.h"
#include "cad/entities/RLineEntity.h"
#include "cad/import_export/RExporter.h"
#include "RandomRegions.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

namespace {

constexpr double kDrawingSize = 10000;
constexpr double kQuerySize = 50;
// Being a multiple of 200, the count gives 1,250 entities of each of the four mixed kinds and 100
// large ones.
constexpr int kEntities = 5000;

// The benchmarks cast their argument straight to this type, so the order here is tied to Arg(0)
// for lines and Arg(1) for the mixed drawing.
enum class Drawing { Lines, Mixed };

/// Counts the primitives an export reaches.
class CountingExporter : public RExporter {
public:
    using RExporter::RExporter;

    // The overrides only add one, so the time measured is that of breaking entities down into
    // primitives and not of writing any output.
    void ExportLineSegment(const RLine&, double) override { ++primitives; }
    void ExportXLine(const RXLine&) override { ++primitives; }
    void ExportRay(const RRay&) override { ++primitives; }
    void ExportPoint(const RPoint&) override { ++primitives; }
    void ExportTriangle(const RTriangle&) override { ++primitives; }

    std::int64_t primitives = 0;
};

/// A PNG header of 800 × 600 pixels in a folder of its own, which all images show.
class ImageFile {
public:
    // No pixel data follows the header: it is enough for reading a size, not for showing a
    // picture. The local QFile closes as the constructor ends, before a caller can ask for the
    // path.
    ImageFile()
    {
        QFile file(path());
        file.open(QIODevice::WriteOnly);
        const unsigned char header[] = { 0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13,
            'I', 'H', 'D', 'R', 0, 0, 0x03, 0x20, 0, 0, 0x02, 0x58, 8, 2, 0, 0, 0 };
        file.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    QString path() const { return m_folder.filePath(QStringLiteral("план.png")); }

private:
    QTemporaryDir m_folder;
};

std::shared_ptr<REntity> mixedEntity(
    RDocument& document, int i, const RVector& at, double size, const std::string& imagePath)
{
    switch (i % 4) {
    case 0:
        return std::make_shared<REllipseEntity>(&document,
            REllipseData(at, RVector(size, size / 3), 0.45, 0.2, 0.2 + size / 10, false));
    case 1: {
        RHatchData hatch(false, 1.5, 0.785, "ANSI31");
        hatch.newLoop();
        RPolyline square;
        // With size 20 at (100, 100) the corners are (100, 100), (120, 100), (120, 120) and (100,
        // 120); closing the polyline supplies the last side, so the first corner is not repeated.
        for (const RVector& step :
            { RVector(0, 0), RVector(size, 0), RVector(size, size), RVector(0, size) })
            square.AppendVertex(at.Plus(step), 0);
        square.SetClosed(true);
        hatch.addBoundary(std::make_shared<RPolyline>(square));
        return std::make_shared<RHatchEntity>(&document, hatch);
    }
    case 2: {
        RLeaderData leader;
        leader.AppendVertex(at, 0);
        leader.AppendVertex(at.Plus(RVector(size, size / 2)), 0);
        leader.AppendVertex(at.Plus(RVector(size * 1.5, size / 2)), 0);
        return std::make_shared<RLeaderEntity>(&document, leader);
    }
    default: {
        // The two vectors are the steps of one pixel, so the 800 × 600 image is as wide as size
        // and three quarters as high: size 40 gives 0.05 a pixel and 40 × 30 in the drawing.
        RImageEntity image(&document,
            RImageData(
                std::string(), at, RVector(size / 800, 0), RVector(0, size / 800), 50, 50, 0));
        image.getData().setFileName(imagePath);
        return std::make_shared<RImageEntity>(image);
    }
    }
}

/// A drawing of `kEntities` entities scattered over the drawing, a few of them large: lines,
/// or ellipses, hatches, leaders and images in turn.
std::unique_ptr<RDocument> makeDrawing(Drawing kind, const std::string& imagePath)
{
    auto document = makeTestDocument();
    // The fixed seed repeats the drawing from run to run. Place and size are drawn before the kind
    // is looked at, so entity i has the same ones among the lines and in the mixed drawing.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(0, kDrawingSize);
    std::uniform_real_distribution<double> extent(1, 40);
    const int layerId = document->GetLayerId("0");
    for (int i = 0; i < kEntities; ++i) {
        const RVector at(position(random), position(random));
        // Every fiftieth entity measures 20 to 800 instead of 1 to 40. Multiples of 50 are even,
        // so in the mixed drawing the large ones fall to cases 0 and 2, the ellipses and leaders.
        const double size = i % 50 == 0 ? 20 * extent(random) : extent(random);
        auto entity = kind == Drawing::Lines ? std::make_shared<RLineEntity>(
                          document.get(), RLineData(at, at.Plus(RVector(size, size / 2))))
                                             : mixedEntity(*document, i, at, size, imagePath);
        saveOnLayer(*document, entity, layerId);
    }
    document->RebuildSpatialIndex();
    return document;
}

void BM_RegionQueriesOfEntityKinds(benchmark::State& state)
{
    const auto kind = static_cast<Drawing>(state.range(0));
    // Declared before the document and so destroyed after it: the temporary folder goes with this
    // object, and the queries need the file in it for the images' size.
    const ImageFile image;
    const auto document = makeDrawing(kind, image.path().toStdString());
    const std::vector<RBoundingBox> regions = randomSquareRegions(kDrawingSize, kQuerySize);
    for (auto _ : state) {
        std::size_t found = 0;
        for (const RBoundingBox& region : regions)
            found += document->QueryIntersectedEntitiesXY(region, false, false, -1, {}).size();
        benchmark::DoNotOptimize(found);
    }
    state.SetLabel(kind == Drawing::Lines ? "lines" : "ellipses, hatches, leaders, images");
}
BENCHMARK(BM_RegionQueriesOfEntityKinds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ExportOfEntityKinds(benchmark::State& state)
{
    const auto kind = static_cast<Drawing>(state.range(0));
    const ImageFile image;
    const auto document = makeDrawing(kind, image.path().toStdString());
    const std::set<int> ids = document->QueryAllEntities(false, true, 0);
    std::int64_t primitives = 0;
    for (auto _ : state) {
        // A new exporter for each pass starts its count at zero, so the counter reports the
        // primitives of one pass, however many iterations run.
        CountingExporter exporter(document.get());
        for (const int id : ids) {
            if (const auto entity = document->QueryEntityDirect(id))
                exporter.ExportEntity(*entity, false, true, false);
        }
        primitives = exporter.primitives;
    }
    state.counters["primitives"] = double(primitives);
    state.SetLabel(kind == Drawing::Lines ? "lines" : "ellipses, hatches, leaders, images");
}
BENCHMARK(BM_ExportOfEntityKinds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
