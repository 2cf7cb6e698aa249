// Drawing sheets of transits designed by the program's auto-design on the built-in catalogue,
// on the templates and sheet frames the project generates: one framed sheet, and the stacked
// drawing of 20 transits, each against reading every sheet's templates (front view, side
// view, sheet frame) alone, turn about (counter "ratio": the build's time over the
// reading's). What the build adds is the packing plan, the table, the notes, the title block,
// the scaling and the merges; a drawing run reads each side-view template, first front-view
// template and sheet frame once and copies it for the sheets after the first, and reads a
// front-view part added onto a drawn one (the sleeve) at every build.
#include "BuiltinCatalogueDatabase.h"
#include "DrawingTemplates.h"
#include "GeneratedProject.h"
#include "NoDocument.h"
#include "SecondsOf.h"

#include "cad/graphic/CVGPGraphic.h"
#include "cad/graphic/CadLibrary.h"
#include "catalogue/CatalogueCaches.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/CDRNStorage.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "drawings/CDrawingProcessor.h"
#include "drawings/CDxfSpecificConstructor.h"
#include "drawings/DxfFileList.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/ProgramFolder.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int TransitCount = 20;

/// A designed project on its database in a program folder of its own holding the fonts, the
/// sheet frames and the templates of the project's frames; made once per run.
class DrawnProject {
public:
    DrawnProject()
    {
        qputenv("KVX_HOME", m_folder.path().toLocal8Bit());
        const QString fonts = programFolder() + QStringLiteral("fonts/");
        QDir().mkpath(fonts);
        for (const QString& name : QDir(QStringLiteral(KVX_RESOURCES_DIR "fonts")).entryList(QDir::Files))
            QFile::copy(QStringLiteral(KVX_RESOURCES_DIR "fonts/") + name, fonts + name);
        InitCadLibrary();
        GeneratedFrameClass frameClass;
        if (!m_database.isCreated() || !chooseGeneratedFrameClass(storage(), frameClass))
            return;
        m_project = generateProject(frameClass.diameters, TransitCount, 3, 30);
        DatabaseDesignSteps steps(storage());
        NoDocument document;
        std::recursive_mutex modelLock;
        ProjectAutoDesigner designer(*m_project, frameClass.choice, steps, document, modelLock);
        CatalogueCaches::CacheSpecialClassIds(storage());
        CatalogueCaches::CacheWallSleeveIds(storage());
        std::set<std::string> wanted;
        for (int i = 0; i < m_project->GetTransits().GetCount(); ++i) {
            CJBSTransit& transit = *m_project->GetTransits().GetAt(i);
            designer.AutoDesignTransit(transit);
            transit.GetUIConfig().SetShowSpecTable(true);
            const std::string front = CJBSTransit_Serializator(storage(), &transit).GetFrameDxfPath().toStdString();
            wanted.insert({ front, CDrawingProcessor::GetSideTemplatePath(front) });
        }
        const std::string folder = programFolder().toStdString();
        for (const DrawingTemplate& drawing : drawingTemplates(BuiltinCatalogue::current())) {
            if (wanted.contains(drawing.path))
                writeDrawingTemplate(drawing, folder);
        }
        for (const SheetFrame& frame : sheetFrames())
            writeSheetFrame(frame, folder);
        m_frames = std::make_unique<DxfFileList>();
    }

    bool ready() const { return m_project != nullptr; }
    CDRNStorage* storage() { return m_database.storage(); }
    CJBSTransit& transit(int i) { return *m_project->GetTransits().GetAt(i); }

    /// A new builder of the program's kind.
    std::unique_ptr<CDxfSpecificConstructor> builder()
    {
        return std::make_unique<CDxfSpecificConstructor>(storage(), m_frames.get(), &m_defaults);
    }

    /// Reads the templates the build of transit `i` reads: front view, side view twice, sheet
    /// frame.
    void readTemplates(int i)
    {
        const std::string folder = programFolder().toStdString();
        const std::string front = folder + CJBSTransit_Serializator(storage(), &transit(i)).GetFrameDxfPath().toStdString();
        const std::string side = CDrawingProcessor::GetSideTemplatePath(front);
        for (const std::string& path :
            { front, side, side, folder + "drawing_frames/" + m_frames->GetDefaultFrameName().toStdString() }) {
            CVGPGraphic drawing;
            drawing.ImportFile(path, "standard");
        }
    }

private:
    QTemporaryDir m_folder;
    BuiltinCatalogueDatabase m_database;
    std::unique_ptr<CJBSProject> m_project;
    std::unique_ptr<DxfFileList> m_frames;
    CJBSTransitUIConfig m_defaults;
};

DrawnProject& drawnProject()
{
    static DrawnProject project;
    return project;
}

/// Times `build` against `read` turn about, on the drawn project.
template <typename Build, typename Read>
void compare(benchmark::State& state, Build build, Read read)
{
    if (!drawnProject().ready()) {
        state.SkipWithError("no designed project");
        return;
    }
    double program = 0;
    double plain = 0;
    for (auto _ : state) {
        const double time = secondsOf(build);
        plain += secondsOf(read);
        program += time;
        state.SetIterationTime(time);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["templates_ms"] = plain * 1000 / iterations;
    state.counters["ratio"] = plain > 0 ? program / plain : 0;
}

void BM_FramedSheet(benchmark::State& state)
{
    DrawnProject& project = drawnProject();
    compare(
        state,
        [&] {
            auto builder = project.builder();
            builder->BuildTransitDrawing(&project.transit(0), false, true, true);
        },
        [&] { project.readTemplates(0); });
}
BENCHMARK(BM_FramedSheet)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StackedSheets(benchmark::State& state)
{
    DrawnProject& project = drawnProject();
    compare(
        state,
        [&] {
            auto builder = project.builder();
            builder->GetProcessor().SetTransitCount(TransitCount);
            for (int i = 0; i < TransitCount; ++i)
                builder->BuildTransitDrawing(&project.transit(i), true, true, i == 0);
        },
        [&] {
            for (int i = 0; i < TransitCount; ++i)
                project.readTemplates(i);
        });
}
BENCHMARK(BM_StackedSheets)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
