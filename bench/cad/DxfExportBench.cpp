// Saving a generated drawing of 10,000 entities (lines, arcs, circles, closed polylines and
// texts on five layers) as DXF through the exporter, against the DXF library writing the same
// entities straight from a list prepared beforehand, turn about in the same folder (counter
// "ratio"). The exporter's extra work is the walk of the document, the tables it fills from
// it and the temporary file it flushes to the disk, checks and renames.
//
// Saving a drawing of many block references that carry two attributes each (a title block
// placed on every sheet of a set): the time per reference ("us_per_insert") is to stay the
// same whatever the number of references.
#include "GeneratedDxfDrawing.h"
#include "SecondsOf.h"

#include "cad/document/RBlock.h"
#include "cad/document/RBlockReferenceData.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/document/RStorage.h"
#include "cad/dxf/RDxfExporter.h"
#include "cad/entities/RAttributeEntity.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "cad/entities/RLineEntity.h"
#include "cad/entities/RTextData.h"
#include "cad/variant/RTextHelpers.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

void BM_ExportFile(benchmark::State& state)
{
    const GeneratedDrawing& drawing = GeneratedDxfDrawing();
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("чертёж.dxf")).toStdString();
    const std::string plainPath = folder.filePath(QStringLiteral("прямо.dxf")).toStdString();
    double program = 0;
    double plain = 0;
    for (auto _ : state) {
        bool written = true;
        RDxfExporter exporter(drawing.document.get());
        const double time = secondsOf([&] { written = exporter.ExportFile(path, "", false); });
        plain += secondsOf([&] { written = WriteWithDxflib(drawing, plainPath) && written; });
        if (!written)
            state.SkipWithError("a file was not written");
        program += time;
        state.SetIterationTime(time);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["ratio"] = plain > 0 ? program / plain : 0;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_ExportFile)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Stores `entity` on layer 0 in `blockId`, by layer; its id.
int store(RDocument& document, const std::shared_ptr<REntity>& entity, int blockId)
{
    REntityData& data = entity->getData();
    data.setLayerId(document.GetLayerId("0"));
    data.setBlockId(blockId);
    data.setColor(RColor(RColor::ByLayer));
    data.setLinetypeId(document.GetLinetypeId("BYLAYER"));
    data.setLineweight(REntityData::LineweightByLayer);
    document.GetStorage()->saveObject(entity, false);
    return entity->getId();
}

/// A frame block of one line, placed `inserts` times in the model space, each reference with
/// the sheet's number and designation as attributes.
std::unique_ptr<RDocument> sheetSet(int inserts)
{
    auto document = std::make_unique<RDocument>(
        std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
    RDocument& d = *document;
    auto frame = std::make_shared<RBlock>(&d, "рамка", RVector(0, 0));
    d.GetStorage()->saveObject(frame, false);
    store(d, std::make_shared<RLineEntity>(&d, RLineData(RVector(0, 0), RVector(185, 0))), frame->getId());
    const int model = d.GetModelSpaceBlockId();
    for (int i = 0; i < inserts; ++i) {
        const RVector place(i % 100 * 200.0, i / 100 * 300.0);
        const int insert = store(d,
            std::make_shared<RBlockReferenceEntity>(
                &d, RBlockReferenceData(frame->getId(), place, RVector(1, 1, 1), 0)),
            model);
        const std::pair<const char*, std::string> fields[] = { { "ЛИСТ", std::to_string(i + 1) },
            { "ОБОЗНАЧЕНИЕ", "КВХ." + std::to_string(400000 + i * 7) + ".001 СБ" } };
        double row = 5;
        for (const auto& [tag, value] : fields) {
            const RVector at = place.Plus(RVector(150, row));
            RTextData text(at, at, 2.5, 0, RTextBasedData::VAlignBase, RTextBasedData::HAlignLeft,
                1, 1, 1.0, EscapeTextForCad(QString::fromStdString(value).toStdU16String()),
                "standard", false, false, 0, true, false);
            store(d,
                std::make_shared<RAttributeEntity>(
                    &d, RAttributeData(text, insert, EscapeTextForCad(QString(tag).toStdU16String()))),
                model);
            row += 8;
        }
    }
    return document;
}

void BM_ExportInsertsWithAttributes(benchmark::State& state)
{
    const auto inserts = static_cast<int>(state.range(0));
    const auto document = sheetSet(inserts);
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("листы.dxf")).toStdString();
    double total = 0;
    for (auto _ : state) {
        bool written = true;
        RDxfExporter exporter(document.get());
        const double time = secondsOf([&] { written = exporter.ExportFile(path, "", false); });
        if (!written)
            state.SkipWithError("the file was not written");
        total += time;
        state.SetIterationTime(time);
    }
    state.counters["us_per_insert"]
        = total * 1e6 / static_cast<double>(state.iterations()) / static_cast<double>(inserts);
}
BENCHMARK(BM_ExportInsertsWithAttributes)
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace
