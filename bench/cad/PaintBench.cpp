/*
 * Times drawing whole documents into an off-screen image through the real view and painter
 * classes. One benchmark paints a mixed drawing at two zoom levels; the other paints a thousand
 * entities of a single kind, so the kinds can be compared. Both fill an in-memory document, attach
 * a view and fit it before timing starts. Each timed pass then clears the image, opens a QPainter
 * on it, hands that to the view and draws.
 */
#include "cad/document/RDocument.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RArcEntity.h"
#include "cad/entities/RCircleEntity.h"
#include "cad/entities/RDimAlignedEntity.h"
#include "cad/entities/RDimAngularEntity.h"
#include "cad/entities/RDimDiametricEntity.h"
#include "cad/entities/RDimOrdinateEntity.h"
#include "cad/entities/RDimRadialEntity.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/entities/RLineEntity.h"
#include "cad/entities/RTextEntity.h"
#include "cad/gui/CVGPPainter.h"
#include "cad/gui/RGraphicView.h"
#include "cad/text/RFontRegistry.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <functional>
#include <memory>

namespace {

/// A full-HD view painting into an image.
class ImageView : public RGraphicView {
public:
    ImageView() : image(1920, 1080, QImage::Format_RGB32) {}
    int GetViewWidth() const override { return image.width(); }
    int GetViewHeight() const override { return image.height(); }
    // Repaint requests from the view do nothing, so drawing happens just where the timed loops ask
    // for it.
    void Repaint() override {}
    // Binds the new painter to the device that is set at this moment, so the device must be
    // assigned first. The view keeps ownership through m_painter; the returned pointer is good
    // until the next call replaces the painter.
    RPainter* CreatePainter() override {
        auto painter = std::make_unique<CVGPPainter>();
        painter->SetDeviceContext(device);
        m_painter = std::move(painter);
        return m_painter.get();
    }

    QImage image;
    // Not owned. The timed loops point it at a QPainter that lives for a single iteration, so it
    // has to be set again before each drawing pass.
    QPainter* device = nullptr;
};

/// 5,000 lines, circles and arcs on a 100 x 50 grid.
void FillDocument(RDocument& document) {
    // Comes before the lookups below, which need the document's layer "0" and its current block to
    // exist.
    document.Init();
    const int layer = document.GetLayerId("0");
    const int block = document.GetCurrentBlockId();
    for (int i = 0; i < 5000; ++i) {
        // Entity 1234 goes to column 34, row 12, that is (340, 120). The shapes stay smaller than
        // the spacing of 10: lines span 8 by 6 and circles are 8 across.
        const RVector p((i % 100) * 10.0, (i / 100) * 10.0);
        std::shared_ptr<REntity> entity;
        switch (i % 3) {
        case 0:
            entity = std::make_shared<RLineEntity>(
                &document, RLineData(p, RVector(p.GetX() + 8, p.GetY() + 6)));
            break;
        case 1: entity = std::make_shared<RCircleEntity>(&document, RCircleData(p, 4)); break;
        default:
            entity = std::make_shared<RArcEntity>(&document, RArcData(p, 4, 0.5, 2.5, false));
            break;
        }
        // The layer and block are set before saving, so the storage receives an entity that
        // already knows where it belongs.
        entity->getData().setLayerId(layer);
        entity->getData().setBlockId(block);
        document.GetStorage()->saveObject(entity, false);
    }
}

void PaintDocument(benchmark::State& state) {
    RDocument document(std::make_shared<RMemoryStorage>(),
                       std::make_shared<RSpatialIndexSimple>());
    FillDocument(document);
    // Declared after the document, so it is destroyed first and its document pointer does not
    // outlive the document.
    ImageView view;
    view.SetDocument(&document);
    view.FitToWindow(false, true);
    // An argument of 1 keeps the fitted view of the whole drawing; 10 enlarges from there.
    if (state.range(0) > 1)
        view.ZoomAbout(static_cast<double>(state.range(0)), RVector(0, 0, 0, false));
    for (auto _ : state) {
        // Wipes the previous pass before a painter is open on the image. The fill and the
        // painter's setup count towards the measured time.
        view.image.fill(Qt::white);
        QPainter device(&view.image);
        view.device = &device;
        view.DrawAllEntities();
    }
}
BENCHMARK(PaintDocument)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Repaint of a drawing of 1,000 entities of one kind: each dimension kind against plain
// lines and texts. The rotated, radial and diametric kinds cache their shapes between
// repaints; the aligned, angular and ordinate kinds, which the view does not draw, rebuild
// their shapes for the box each repaint culls by.
using EntityMaker = std::function<std::shared_ptr<REntity>(RDocument*, const RVector&, int)>;

// The settings shared by the dimension kinds, so that their entities differ in geometry and not in
// formatting.
RDimensionData Base(const RVector& definitionPoint)
{
    return RDimensionData(definitionPoint, RVector::Invalid, 1, 4, 2, 1.0, "", "standard", 0);
}

RVector At(const RVector& p, double dx, double dy)
{
    return RVector(p.GetX() + dx, p.GetY() + dy);
}

// One maker per kind; each entity fits a 40 x 30 cell at p, measuring something that
// varies with i.
const EntityMaker kMakers[] = {
    [](RDocument* d, const RVector& p, int i) {
        // The end point's offset runs from 20 to 28 in x, so neighbouring entities differ in
        // length.
        return std::make_shared<RLineEntity>(d, RLineData(p, At(p, 20 + i % 9, 12)));
    },
    [](RDocument* d, const RVector& p, int i) {
        // Labels run from L100 to L999 and then start again, so 900 of the 1,000 texts are
        // distinct.
        return std::make_shared<RTextEntity>(d, RTextData(p, p, 2.5, 0, 0, 0, 1, 2, 1.0,
            "L" + std::to_string(100 + i % 900), "standard", false, false, 0, false, false));
    },
    [](RDocument* d, const RVector& p, int i) {
        return std::make_shared<RDimAlignedEntity>(
            d, RDimAlignedData(Base(At(p, 5, 12)), p, At(p, 20 + i % 9, 4)));
    },
    [](RDocument* d, const RVector& p, int i) {
        return std::make_shared<RDimRotatedEntity>(
            d, RDimRotatedData(Base(At(p, 0, 12)), p, At(p, 20 + i % 9, 4), 0));
    },
    [](RDocument* d, const RVector& p, int i) {
        // The distance from p to the second point runs from about 6.7 to 10.4 as i % 5 goes from 0
        // to 4.
        return std::make_shared<RDimRadialEntity>(d, RDimRadialData(Base(p), At(p, 6 + i % 5, 3)));
    },
    [](RDocument* d, const RVector& p, int i) {
        return std::make_shared<RDimDiametricEntity>(
            d, RDimDiametricData(Base(p), At(p, 12 + i % 5, 9)));
    },
    [](RDocument* d, const RVector& p, int i) {
        // Seen from p, the point at (10, 10 + i % 7) lies between 45 and about 58 degrees, which
        // varies the angle.
        return std::make_shared<RDimAngularEntity>(d,
            RDimAngularData(Base(p), At(p, 20, 0), p, At(p, 10, 10 + i % 7), At(p, 12, 6)));
    },
    [](RDocument* d, const RVector& p, int i) {
        // Unlike the other kinds, the definition point is the drawing's origin for every entity,
        // not a point in its own cell.
        auto ordinate = RDimOrdinateData(Base(RVector(0, 0)), At(p, 3, 20), At(p, 0, 2 + i % 5));
        ordinate.setMeasuresX(true);
        return std::make_shared<RDimOrdinateEntity>(d, ordinate);
    },
};

void RepaintKind(benchmark::State& state, int kind)
{
    // The shipped fonts, read from the source tree as the program folder's "fonts".
    setenv("KVX_HOME", KVX_RESOURCES_DIR, 1);
    // Must follow the setenv above, which decides where the fonts are found. The text and
    // dimension kinds need them for their labels.
    RFontRegistry::Init();
    RDocument document(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
    document.Init();
    const int layer = document.GetLayerId("0");
    const int block = document.GetCurrentBlockId();
    for (int i = 0; i < 1000; ++i) {
        // Cells fill 40 columns and 25 rows; the last entity, 999, sits at (1560, 720).
        auto entity = kMakers[kind](
            &document, RVector((i % 40) * 40.0, (i / 40) * 30.0), i);
        entity->getData().setLayerId(layer);
        entity->getData().setBlockId(block);
        document.GetStorage()->saveObject(entity, false);
    }
    ImageView view;
    view.SetDocument(&document);
    view.FitToWindow(false, true);
    for (auto _ : state) {
        view.image.fill(Qt::white);
        QPainter device(&view.image);
        view.device = &device;
        view.DrawAllEntities();
    }
    // Undoes the Init above, because this function runs again for the next kind and may be called
    // several times for one kind.
    RFontRegistry::Clear();
}
// The last argument is an index into kMakers, so inserting or reordering makers there means
// renumbering these registrations.
BENCHMARK_CAPTURE(RepaintKind, Lines, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintKind, Texts, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintKind, Aligned, 2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintKind, Rotated, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintKind, Radial, 4)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintKind, Diametric, 5)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintKind, Angular, 6)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RepaintKind, Ordinate, 7)->Unit(benchmark::kMillisecond);


} // namespace
