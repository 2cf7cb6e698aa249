/*
 * Makes one pseudo-random drawing in two matching forms, a document of the program's own entities
 * and a plain list of shapes with their layer names, and writes the second form to a DXF file. The
 * drawing is built on the first request and shared from then on. The writer takes only the layer
 * names and shapes, never the document, so its output does not depend on the program's exporter
 * code for entities. The two forms agree only as long as each kind of shape is built from the same
 * numbers in both.
 */
#include "GeneratedDxfDrawing.h"

#include "cad/document/RLayer.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/document/RStorage.h"
#include "cad/dxf/DxfFileWriter.h"
#include "cad/entities/RArcEntity.h"
#include "cad/entities/RCircleEntity.h"
#include "cad/entities/RLineEntity.h"
#include "cad/entities/RPolylineEntity.h"
#include "cad/entities/RTextEntity.h"

#include <dxflib/dl_dxf.h>

#include <random>

namespace {

// There are five layers and five kinds, both picked by i modulo 5, so each layer holds 2,000
// entities of a single kind: lines on the first, texts on the last.
constexpr int kEntities = 10000;
constexpr double kSheet = 1189;

} // namespace

const GeneratedDrawing& GeneratedDxfDrawing()
{
    // Initialised once, even if several threads ask together, and kept until the program ends. The
    // const does not reach through the pointer to the document, so a caller that changes the
    // document changes it for all later callers.
    static const GeneratedDrawing drawing = [] {
        GeneratedDrawing made;
        made.document = std::make_unique<RDocument>(
            std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
        made.layers = { "AM_0", "AM_3", "Кабели", "Модули", "Размеры" };
        RDocument& document = *made.document;
        std::vector<int> layerIds;
        for (const std::string& name : made.layers) {
            auto layer = std::make_shared<RLayer>(&document, name, false, false,
                RColor(RColor::ByLayer), document.GetLinetypeId("CONTINUOUS"), 25);
            document.GetStorage()->saveObject(layer, false);
            // Ids are collected in the order of the names, so one index serves both layerIds and
            // made.layers below.
            layerIds.push_back(layer->getId());
        }
        std::mt19937 random(20261213);
        std::uniform_real_distribution<double> place(0, kSheet);
        std::uniform_real_distribution<double> size(2, 60);
        std::uniform_real_distribution<double> angle(0, 6.28);
        for (int i = 0; i < kEntities; ++i) {
            const int layer = i % static_cast<int>(layerIds.size());
            // Drawn in separate statements to fix their order. An arc draws one number more, so
            // adding or removing a draw anywhere changes all the entities after it.
            const double x = place(random);
            const double y = place(random);
            const double s = size(random);
            std::shared_ptr<REntity> entity;
            GeneratedShape shape;
            switch (i % 5) {
            case 0:
                shape = GeneratedLine { x, y, x + s, y + s / 3 };
                entity = std::make_shared<RLineEntity>(
                    &document, RLineData(RVector(x, y), RVector(x + s, y + s / 3)));
                break;
            case 1: {
                const double a = angle(random);
                shape = GeneratedArc { x, y, s, a, a + 1.5 };
                entity = std::make_shared<RArcEntity>(&document, RArcData(RVector(x, y), s, a, a + 1.5, false));
                break;
            }
            case 2:
                shape = GeneratedCircle { x, y, s / 2 };
                entity = std::make_shared<RCircleEntity>(&document, RCircleData(RVector(x, y), s / 2));
                break;
            case 3: {
                shape = GeneratedRectangle { x, y, s, s / 2 };
                RPolyline outline;
                outline.AppendVertex(RVector(x, y), 0);
                outline.AppendVertex(RVector(x + s, y), 0);
                outline.AppendVertex(RVector(x + s, y + s / 2), 0);
                outline.AppendVertex(RVector(x, y + s / 2), 0);
                outline.SetClosed(true);
                entity = std::make_shared<RPolylineEntity>(&document, RPolylineData(outline));
                break;
            }
            default: {
                // The number in the text is the entity's index, so no two texts are alike; the
                // size is cut to a whole number, 37.9 becoming 37.
                const std::string text = "Кабель " + std::to_string(i) + " ⌀" + std::to_string(int(s));
                shape = GeneratedText { x, y, 2.5, text };
                entity = std::make_shared<RTextEntity>(&document,
                    RTextData(RVector(x, y), RVector(x, y), 2.5, 0, RTextBasedData::VAlignBase,
                        RTextBasedData::HAlignLeft, 1, 1, 1.0, text, "standard", false, false, 0,
                        true, false));
                break;
            }
            }
            // Layer and block are set before the save, so that the entity is stored already
            // belonging to its layer and the model space.
            entity->getData().setLayerId(layerIds[layer]);
            entity->getData().setBlockId(document.GetModelSpaceBlockId());
            document.GetStorage()->saveObject(entity, false);
            made.shapes.emplace_back(made.layers[layer], shape);
        }
        return made;
    }();
    return drawing;
}

// Returns false when the file cannot be opened for writing; an existing file at the path is
// replaced.
bool WriteWithDxflib(const GeneratedDrawing& drawing, const std::string& path)
{
    DL_Dxf dxf;
    // The library's calls take their version from the writer it opens; that one is replaced
    // at once, as the exporter replaces it.
    std::unique_ptr<DL_WriterA>(dxf.out(path.c_str(), DL_Codes::AC1015)).reset();
    auto dw = std::make_unique<DxfFileWriter>(path.c_str(), DL_Codes::AC1015);
    if (dw->openFailed())
        return false;
    dxf.writeHeader(*dw);
    // The library leaves the header section open for further variables, so it is closed here
    // before the tables begin.
    dw->sectionEnd();
    dw->sectionTables();
    dxf.writeVPort(*dw);
    dw->tableLayers(static_cast<int>(drawing.layers.size()));
    for (const std::string& layer : drawing.layers)
        dxf.writeLayer(*dw, DL_LayerData(layer, 0), DL_Attributes("", 7, 25, "CONTINUOUS", 1.0));
    dw->tableEnd();
    dw->sectionEnd();
    dw->sectionEntities();
    // A shape that matches no branch is passed over silently, so a new kind of shape needs a
    // branch here as well as a case in the generator.
    for (const auto& [layer, shape] : drawing.shapes) {
        const DL_Attributes attributes(layer, 256, -1, "BYLAYER", 1.0);
        if (const auto* line = std::get_if<GeneratedLine>(&shape)) {
            dxf.writeLine(*dw, DL_LineData(line->x1, line->y1, 0, line->x2, line->y2, 0), attributes);
        } else if (const auto* arc = std::get_if<GeneratedArc>(&shape)) {
            // Shapes keep angles in radians and DXF wants degrees: an arc from 1 to 2.5 is written
            // as about 57.3 to 143.2.
            dxf.writeArc(*dw,
                DL_ArcData(arc->x, arc->y, 0, arc->radius, arc->start * 57.29577951308232,
                    arc->end * 57.29577951308232),
                attributes);
        } else if (const auto* circle = std::get_if<GeneratedCircle>(&shape)) {
            dxf.writeCircle(*dw, DL_CircleData(circle->x, circle->y, 0, circle->radius), attributes);
        } else if (const auto* rectangle = std::get_if<GeneratedRectangle>(&shape)) {
            // The vertex count is announced before the vertices, so the 4 has to agree with the
            // loop. A rectangle at (10, 20), 30 by 15, gives (10, 20), (40, 20), (40, 35) and (10,
            // 35), the same order as the document's outline.
            dxf.writePolyline(*dw, DL_PolylineData(4, 0, 0, 1), attributes);
            const double xs[] = { 0, rectangle->width, rectangle->width, 0 };
            const double ys[] = { 0, 0, rectangle->height, rectangle->height };
            for (int i = 0; i < 4; ++i)
                dxf.writeVertex(*dw, DL_VertexData(rectangle->x + xs[i], rectangle->y + ys[i], 0, 0));
            dxf.writePolylineEnd(*dw);
        } else if (const auto* text = std::get_if<GeneratedText>(&shape)) {
            dxf.writeText(*dw,
                DL_TextData(text->x, text->y, 0, text->x, text->y, 0, text->height, 1.0, 0, 0, 0,
                    text->text, "Standard", 0),
                attributes);
        }
    }
    dw->sectionEnd();
    dw->dxfEOF();
    // Closed before returning, so that a caller can read the whole file at once.
    dw->close();
    return true;
}

