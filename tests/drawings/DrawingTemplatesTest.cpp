/*
 * Checks the drawing files in the built program folder against what the drawing code looks up in
 * them. The first test only asks whether each draft's front and side views exist, the second
 * imports one draft per family of names and inspects layers and dimensions, and the third measures
 * the sheet frames and their texts. The fixture installs the stroke fonts and starts the CAD
 * library before each test and shuts it down afterwards.
 */
#include "DrawingFiles.h"
#include "DrawingTexts.h"

#include "drawings/CDrawingProcessor.h"
#include "drawings/CDxfGView.h"
#include "drawings/DxfFileList.h"

#include "cad/document/REntity.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/graphic/CVGPGraphic.h"
#include "cad/graphic/CadLibrary.h"
#include "catalogue/builtin/BuiltinCatalogue.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

namespace {

// Ends in a slash because the relative paths of the catalogue are appended to it directly.
const std::string programFolder = KVX_PROGRAM_FOLDER "/";

/// The rotated dimensions of `layer`, by whether they are horizontal.
std::pair<int, int> dimensions(const CVGPGraphic& drawing, const std::string& layer)
{
    int horizontal = 0;
    int other = 0;
    // The query is limited to rotated dimensions, which is why the cast below is used without a
    // null check.
    for (int id : drawing.QueryAllEntities(false, false, REntity::TypeDimRotated)) {
        const auto dimension = std::dynamic_pointer_cast<RDimRotatedEntity>(drawing.QueryEntityDirect(id));
        if (dimension->getData().getLayerName() != layer)
            continue;
        // Only a rotation of about zero counts as horizontal; a dimension turned by half a circle
        // would be counted in the second number.
        ++(std::fabs(dimension->getData().getRotation()) < 1e-5 ? horizontal : other);
    }
    return { horizontal, other };
}

/// The drawing templates and sheet frames the build writes beside the program, read with the
/// program's own importer.
class DrawingTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        DrawingFiles::installStrokeFonts();
        InitCadLibrary();
    }
    void TearDown() override { ShutdownCadLibrary(); }
};

TEST_F(DrawingTemplates, EveryDraftsTemplatesStandBesideTheProgram)
{
    int drafts = 0;
    for (const DraftRecord& draft : BuiltinCatalogue::generated().DraftCatalogue) {
        const std::string path = draft.DxfPath;
        if (path.empty())
            continue;
        // Counts only drafts that name a template, so the lower bound at the end fails if the
        // catalogue is nearly empty and the loop had little to check.
        ++drafts;
        const std::string front = programFolder + path;
        for (const std::string& file : { front, CDrawingProcessor::GetSideTemplatePath(front),
                 CDrawingProcessor::GetSideTemplatePath(CDxfGView::GetDepthVariantPath(front)) })
            EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(file))) << file;
    }
    EXPECT_GT(drafts, 1900);
}

TEST_F(DrawingTemplates, FrontAndSideViewsCarryTheLayersTheDrawingReliesOn)
{
    // One draft of every family of names (the numbers of a name left out).
    std::set<QString> families;
    // Names that differ only in their numbers fall into one family: "a12x30" and "a6x120" both
    // become "aNxN". Importing one file for each keeps the test short.
    const QRegularExpression number(QStringLiteral("[0-9]+"));
    for (const DraftRecord& draft : BuiltinCatalogue::generated().DraftCatalogue) {
        const QString path = QString::fromUtf8(draft.DxfPath);
        // replace changes the string in place, so it works on a copy and path keeps its real
        // numbers for the import. The insert fails for a family already seen, which skips the
        // draft.
        if (path.isEmpty() || !families.insert(QString(path).replace(number, QStringLiteral("N"))).second)
            continue;
        SCOPED_TRACE(path.toStdString());
        const std::string front = programFolder + path.toStdString();
        const bool round = draft.ApertureDiamMax > 0;
        CVGPGraphic view;
        ASSERT_TRUE(view.ImportFile(front, "standard"));
        EXPECT_GT(dimensions(view, "AM_DIM").first, 0);
        const std::set<std::string> layers = view.GetLayerNames();
        // Either layer of each pair is enough, since frames and sleeves go through the same
        // checks.
        EXPECT_TRUE(layers.contains("AM_3") || layers.contains("SL_HID"));
        EXPECT_TRUE(layers.contains("VS_INVIS") || layers.contains("VS_SL_INVIS"));
        // A rectangular frame's packing area starts at the origin.
        const RBoundingBox box = view.GetBoundingBox(true, false);
        if (!round) {
            // Something must therefore be drawn to the left of the origin, outside the packing
            // area. Round drafts are exempt.
            EXPECT_LT(box.GetMinimum().GetX(), 0);
        }

        for (const std::string& sideFile : { CDrawingProcessor::GetSideTemplatePath(front),
                 CDrawingProcessor::GetSideTemplatePath(CDxfGView::GetDepthVariantPath(front)) }) {
            CVGPGraphic side;
            ASSERT_TRUE(side.ImportFile(sideFile, "standard")) << sideFile;
            // Each side view has exactly one dimension on either layer: a horizontal one on
            // AM_DIM_EXT1 and one that is not horizontal on AM_DIM_EXT2. A second one, or one
            // turned the other way, fails.
            EXPECT_EQ(dimensions(side, "AM_DIM_EXT1"), std::make_pair(1, 0)) << sideFile;
            EXPECT_EQ(dimensions(side, "AM_DIM_EXT2"), std::make_pair(0, 1)) << sideFile;
        }
    }
    EXPECT_GT(families.size(), 50u);
}

TEST_F(DrawingTemplates, SheetFramesCarryTheDrawingAreaTitleBlockAndBothLegends)
{
    const DxfFileList frames(QString::fromStdString(programFolder) + QStringLiteral("drawing_frames/"));
    EXPECT_TRUE(frames.GetNames().contains(frames.GetDefaultFrameName()));
    // Width by height in drawing units; A3 occurs in both orientations, so swapped sides would be
    // noticed.
    const std::pair<const char*, RVector> sizes[]
        = { { "A4.dxf", RVector(210, 297) }, { "A3.dxf", RVector(420, 297) },
              { "A3-upright.dxf", RVector(297, 420) }, { "A2.dxf", RVector(594, 420) } };
    for (const auto& [name, size] : sizes) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(frames.GetNames().contains(QString::fromLatin1(name)));
        CVGPGraphic sheet;
        ASSERT_TRUE(sheet.ImportFile(programFolder + "drawing_frames/" + name, "standard"));
        const RBoundingBox box = sheet.GetBoundingBox(true, false);
        EXPECT_NEAR(box.GetWidth(), size.GetX(), 1e-9);
        EXPECT_NEAR(box.GetHeight(), size.GetY(), 1e-9);
        // The layer's bounding box serves as the drawing area, and it has to lie within the sheet.
        const RBoundingBox area = sheet.GetLayerBoundingBox(sheet.GetLayerId("_DRAWING_RECTANGLE"));
        EXPECT_TRUE(box.ContainsBox(area));
        EXPECT_GT(area.GetWidth(), 180);
        for (const char* layer : { "_PROJECT_RECTANGLE", "_TRANSIT_RECTANGLE" })
            EXPECT_TRUE(sheet.GetLayerBoundingBox(sheet.GetLayerId(layer)).IsValid()) << layer;
        // A set, so a tag that occurs twice counts once and the 16 below are distinct texts.
        std::set<QString> tags;
        for (const DrawingText& text : textsOnLayer(sheet, "DATA_DRAWING"))
            tags.insert(text.text);
        EXPECT_EQ(tags.size(), 16u);
        for (const char* tag : { "PROJECT", "TRANSIT", "APPROVER_LBL", "FORMAT", "DATE", "WEIGHT", "SCALE" })
            EXPECT_TRUE(tags.contains(QString::fromLatin1(tag))) << tag;
        EXPECT_EQ(textsOnLayer(sheet, "DATA_DRAWING_LEGEND_RUS").size(), 1u);
        EXPECT_EQ(textsOnLayer(sheet, "DATA_DRAWING_LEGEND_ENU").size(), 1u);
        // The frame's own texts stand outside the drawing area, where nothing is placed.
        for (int id : sheet.QueryAllEntities(false, false, 0)) {
            const auto entity = sheet.QueryEntityDirect(id);
            const std::string layer = entity->getData().getLayerName();
            // The prefix also matches both legend layers, so the legends are held to the same rule
            // as the title block texts.
            if (layer.starts_with("DATA_DRAWING")) {
                EXPECT_FALSE(area.Overlaps(entity->getBoundingBox(false))) << layer;
            }
        }
    }
}

} // namespace
