/*
 * Collects the drawing files that one transit needs and writes them below a program folder. The
 * front views of frame and sleeve are looked up in storage, the side views are derived from their
 * paths, and the resulting set is matched against the generated templates of the current
 * catalogue. Errors come back as text, and the first one ends the work, so files written before it
 * stay in place.
 */
#include "DrawingFiles.h"

#include "DrawingTemplates.h"

#include "cad/text/RFontRegistry.h"
#include "catalogue/CSleeves.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/CDRNStorage.h"
#include "drawings/CDrawingProcessor.h"
#include "drawings/CDxfGView.h"
#include "model/CJBSSealedSleeve.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include <set>

std::string DrawingFiles::write(CDRNStorage* storage, CJBSTransit& transit, const std::string& programFolder)
{
    // A set, so a frame and a sleeve that share one front view are handled once.
    std::set<std::string> fronts { CJBSTransit_Serializator(storage, &transit).GetFrameDxfPath().toStdString() };
    if (transit.GetSealedSleeve().GetTypeId().IsValid()) {
        CSleeves sleeves(storage);
        sleeves.OpenAllTypes();
        fronts.insert(sleeves.GetDxfPath(transit.GetSealedSleeve().GetTypeId()).toStdString());
    }
    std::set<std::string> wanted;
    for (const std::string& front : fronts) {
        if (front.empty())
            return "a frame or sleeve without template";
        wanted.insert({ front, CDrawingProcessor::GetSideTemplatePath(front),
            CDrawingProcessor::GetSideTemplatePath(CDxfGView::GetDepthVariantPath(front)) });
    }
    for (const DrawingTemplate& drawing : drawingTemplates(BuiltinCatalogue::current())) {
        // erase returns 1 only for a wanted path, so other templates are never written, and a path
        // listed twice is written once.
        if (wanted.erase(drawing.path) && !writeDrawingTemplate(drawing, programFolder))
            return "not written: " + drawing.path;
    }
    // Whatever is left was requested but matched no template; the first path in sort order is
    // reported.
    return wanted.empty() ? std::string() : "no drawing for " + *wanted.begin();
}

std::string DrawingFiles::writeSheetFrames(const std::string& programFolder)
{
    for (const SheetFrame& frame : sheetFrames()) {
        if (!writeSheetFrame(frame, programFolder))
            return "not written: " + frame.name;
    }
    return std::string();
}

void DrawingFiles::installStrokeFonts()
{
    const QString fonts = programFolder() + QStringLiteral("fonts");
    QDir().mkpath(fonts);
    // QFile::copy does not overwrite, so fonts already in the folder stay as they are on a
    // repeated call.
    for (const QString& name :
        QDir(QStringLiteral(KVX_TEST_FONTS_DIR)).entryList({ QStringLiteral("*.cxf") }))
        QFile::copy(QStringLiteral(KVX_TEST_FONTS_DIR "/") + name, fonts + QLatin1Char('/') + name);
    RFontRegistry::Clear();
    RFontRegistry::Init();
}
