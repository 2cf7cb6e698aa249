#include "cad/document/RDocument.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RArcEntity.h"
#include "cad/entities/RCircleEntity.h"
#include "cad/entities/RLineEntity.h"
#include "cad/gui/CVGPPainter.h"
#include "cad/gui/RGraphicView.h"

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>

#include <memory>

namespace {

/// A full-HD view painting into an image.
class ImageView : public RGraphicView {
public:
    ImageView() : image(1920, 1080, QImage::Format_RGB32) {}
    int GetViewWidth() const override { return image.width(); }
    int GetViewHeight() const override { return image.height(); }
    void Repaint() override {}
    RPainter* CreatePainter() override {
        auto painter = std::make_unique<CVGPPainter>();
        painter->SetDeviceContext(device);
        m_painter = std::move(painter);
        return m_painter.get();
    }

    QImage image;
    QPainter* device = nullptr;
};

/// 5,000 lines, circles and arcs on a 100 x 50 grid.
void FillDocument(RDocument& document) {
    document.Init();
    const int layer = document.GetLayerId("0");
    const int block = document.GetCurrentBlockId();
    for (int i = 0; i < 5000; ++i) {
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
        entity->getData().setLayerId(layer);
        entity->getData().setBlockId(block);
        document.GetStorage()->saveObject(entity, false);
    }
}

void PaintDocument(benchmark::State& state) {
    RDocument document(std::make_shared<RMemoryStorage>(),
                       std::make_shared<RSpatialIndexSimple>());
    FillDocument(document);
    ImageView view;
    view.SetDocument(&document);
    view.FitToWindow(false, true);
    if (state.range(0) > 1)
        view.ZoomAbout(static_cast<double>(state.range(0)), RVector(0, 0, 0, false));
    for (auto _ : state) {
        view.image.fill(Qt::white);
        QPainter device(&view.image);
        view.device = &device;
        view.DrawAllEntities();
    }
}
BENCHMARK(PaintDocument)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace
