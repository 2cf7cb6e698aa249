// Writes the drawing templates the built-in catalogue names and the sheet frames into the
// folder given on the command line, from the catalogue's own sizes:
// kvx_drawing_templates <program folder>.
#include "DrawingTemplates.h"

#include "cad/graphic/CadLibrary.h"
#include "catalogue/builtin/BuiltinCatalogue.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvx_drawing_templates <program folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    InitCadLibrary();
    const std::vector<DrawingTemplate> templates = drawingTemplates(BuiltinCatalogue::generated());
    for (const DrawingTemplate& drawing : templates) {
        if (!writeDrawingTemplate(drawing, folder)) {
            std::fprintf(stderr, "%s%s: cannot be written\n", folder.c_str(), drawing.path.c_str());
            return 1;
        }
    }
    for (const SheetFrame& frame : sheetFrames()) {
        if (!writeSheetFrame(frame, folder)) {
            std::fprintf(stderr, "%sdrawing_frames/%s: cannot be written\n", folder.c_str(), frame.name.c_str());
            return 1;
        }
    }
    ShutdownCadLibrary();
    std::printf("%zu drawing templates and %zu sheet frames written\n", templates.size(), sheetFrames().size());
    return 0;
}
