// Repainting the packing-plan sheet of a 200-module plan at three zooms: with the decoded
// and the scaled pictures kept, against decoding and scaling every picture on every paint.
// The second benchmark of each zoom prints how many times slower it is ("ratio").
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "picture/CJpegDrawing.h"
#include "picture/JpegWriter.h"
#include "ui/views/CDrawingSheetDC.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <ctime>
#include <algorithm>
#include <map>
#include <memory>
#include <vector>

namespace {

const double zooms[] = { 1.0, 0.5, 0.2 };
/// Screen pixels per millimetre at 100 %.
const double screenPerMm = 96.0 / 25.4;

void writePicture(const QString& path, int shade)
{
    std::vector<uint8_t> rows;
    for (int y = 0; y < 96; ++y) {
        for (int x = 0; x < 96; ++x)
            rows.insert(rows.end(), { uint8_t(shade), uint8_t((x * 2 + shade) & 0xff), uint8_t(y * 2) });
    }
    const std::vector<uint8_t> bytes = writeJpeg(96, 96, 3, rows, 85);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(reinterpret_cast<const char*>(bytes.data()), qint64(bytes.size()));
}

/// A plan of 20 x 10 modules of 60 x 60 mm in ten picture kinds, every third turned, each
/// carrying two cables, in a packing area of 1200 x 600 in sections of 120 x 120.
struct Plan {
    Plan()
    {
        qputenv("KVX_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath(QStringLiteral("qel_img"));
        for (int kind = 0; kind < 10; ++kind)
            writePicture(home.filePath(QStringLiteral("qel_img/module_%1.jpg").arg(kind)), kind * 25);
        writePicture(home.filePath(QStringLiteral("qel_img/cable.jpg")), 90);
        for (int i = 0; i < 200; ++i) {
            CJBSSealedModule* module = transit.NewSealedModule(CDatabaseId(100 + i % 10), true);
            module->SetExternalSize(60, 60);
            module->SetImage(QStringLiteral("qel_img/module_%1.jpg").arg(i % 10));
            module->SetCablesPlacesNum(2);
            if (i % 3 == 0)
                module->SetRotation(1, true);
            for (int c = 0; c < 2; ++c) {
                cables.push_back(std::make_unique<CJBSProjectCablePipe>());
                cables.back()->SetDiameter(8.5 + (i * 7 + c * 3) % 17);
                module->AddCable(cables.back().get());
            }
            module->SetPosition((i % 20) * 60, 600 - (i / 20) * 60);
        }
    }

    QTemporaryDir home;
    std::vector<std::unique_ptr<CJBSProjectCablePipe>> cables;
    CJBSTransit transit;
};

Plan& plan()
{
    static Plan shared;
    return shared;
}

/// The screen sheet without its caches: every picture is decoded from its JPEG bytes and
/// scaled anew on every paint.
class UncachedSheet : public CDrawingSheetDC {
protected:
    void OutputPicture(QPainter& painter, const CJpegDrawing& picture, const QString&,
        const QRect& rect, double angle, QColor colour) override
    {
        if (colour != QColor(255, 255, 255)) {
            painter.fillRect(rect, colour);
            return;
        }
        CJpegDrawing decoded;
        if (!decoded.Decode(picture.GetJpegBytes()))
            return;
        if (angle == 0.0)
            decoded.Draw(painter, rect);
        else
            decoded.DrawStretched(painter, angle, rect);
    }
};

std::map<int, double>& cachedSeconds()
{
    static std::map<int, double> seconds;
    return seconds;
}

/// Repaints the whole sheet at the state's zoom; the processor seconds one repaint took, the
/// first one (which decodes and scales) left out. Processor time, not the wall clock, so that
/// the ratio holds on a busy machine.
double repaint(benchmark::State& state, CDrawingSheetDC& sheet)
{
    const double perMm = screenPerMm * zooms[state.range(0)];
    sheet.Init(&plan().transit.GetSealedObjects(), 1200, 600, 120, 120, false);
    sheet.PrepareBlankSheetDC(perMm, 0, 0);
    const PlanRect full = sheet.GetFullRect();
    const QSize viewport(int(full.width() * perMm), int(full.height() * perMm));
    sheet.DrawSheet(viewport, QRect());
    const std::clock_t start = std::clock();
    for (auto _ : state) {
        sheet.DrawSheet(viewport, QRect());
        benchmark::DoNotOptimize(sheet.GetBackBuffer().constBits());
    }
    state.counters["zoom_percent"] = zooms[state.range(0)] * 100;
    return double(std::clock() - start) / CLOCKS_PER_SEC
        / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
}

void BM_RepaintWithCaches(benchmark::State& state)
{
    CDrawingSheetDC sheet;
    cachedSeconds()[int(state.range(0))] = repaint(state, sheet);
}

void BM_RepaintDecodingAndScaling(benchmark::State& state)
{
    UncachedSheet sheet;
    const double seconds = repaint(state, sheet);
    const auto cached = cachedSeconds().find(int(state.range(0)));
    if (cached != cachedSeconds().end() && cached->second > 0)
        state.counters["ratio"] = seconds / cached->second;
}

} // namespace

BENCHMARK(BM_RepaintWithCaches)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintDecodingAndScaling)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
