/*
 * Sets up a self-contained program folder with fonts, drawing templates and sheet frames, fills a
 * project with generated transits and auto-designs them, so that drawings can be built from it and
 * timed. The constructor does all the setup in a fixed order; the other methods only use its
 * result. The builders and the plain template reading share one sheet frame list, made at the end
 * of that setup. When setup stops early, the project pointer stays null, so ready() must be
 * checked before the other methods.
 */
#include "DrawnProject.h"

#include "DrawingTemplates.h"
#include "GeneratedProject.h"
#include "NoDocument.h"

#include "cad/graphic/CVGPGraphic.h"
#include "cad/graphic/CadLibrary.h"
#include "catalogue/CatalogueCaches.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "drawings/CDrawingProcessor.h"
#include "drawings/CDxfSpecificConstructor.h"
#include "drawings/DxfFileList.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include <mutex>
#include <set>
#include <string>

DrawnProject::DrawnProject(int transitCount, int fewestCables, int mostCables)
{
    // Must precede the first programFolder() call, so that the files below go to the temporary
    // folder.
    qputenv("KVX_HOME", m_folder.path().toLocal8Bit());
    const QString fonts = programFolder() + QStringLiteral("fonts/");
    QDir().mkpath(fonts);
    for (const QString& name : QDir(QStringLiteral(KVX_RESOURCES_DIR "fonts")).entryList(QDir::Files))
        QFile::copy(QStringLiteral(KVX_RESOURCES_DIR "fonts/") + name, fonts + name);
    InitCadLibrary();
    GeneratedFrameClass frameClass;
    // The short circuit keeps the storage from being queried when the database was not created.
    if (!m_database.isCreated() || !chooseGeneratedFrameClass(storage(), frameClass))
        return;
    m_project = generateProject(frameClass.diameters, transitCount, fewestCables, mostCables);
    DatabaseDesignSteps steps(storage());
    NoDocument document;
    std::recursive_mutex modelLock;
    ProjectAutoDesigner designer(*m_project, frameClass.choice, steps, document, modelLock);
    CatalogueCaches::CacheSpecialClassIds(storage());
    CatalogueCaches::CacheWallSleeveIds(storage());
    // A set, because transits with the same frame share templates; the paths are relative to the
    // program folder, as they are compared with drawing.path.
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

// Defined here, where the types held by the unique_ptr members are complete; the header only
// declares them.
DrawnProject::~DrawnProject() = default;

CJBSTransit& DrawnProject::transit(int i)
{
    return *m_project->GetTransits().GetAt(i);
}

int DrawnProject::transitCount() const
{
    return m_project->GetTransits().GetCount();
}

QString DrawnProject::folder() const
{
    return programFolder();
}

// The caller owns the builder, while the frame list and the defaults stay owned by this object.
std::unique_ptr<CDxfSpecificConstructor> DrawnProject::builder()
{
    return std::make_unique<CDxfSpecificConstructor>(storage(), m_frames.get(), &m_defaults);
}

void DrawnProject::readTemplates(int i)
{
    const std::string folder = programFolder().toStdString();
    const std::string front = folder + CJBSTransit_Serializator(storage(), &transit(i)).GetFrameDxfPath().toStdString();
    const std::string side = CDrawingProcessor::GetSideTemplatePath(front);
    // The side view is listed twice, so one call makes four imports and 20 transits make 80.
    for (const std::string& path :
        { front, side, side, folder + "drawing_frames/" + m_frames->GetDefaultFrameName().toStdString() }) {
        // A fresh drawing for each path keeps entities from piling up between reads.
        CVGPGraphic drawing;
        drawing.ImportFile(path, "standard");
    }
}
