/*
 * Builds drawings of designed transits and checks them through the entities of the graphic,
 * through printed pixels, and through exported DXF files read back by a Python reader. Sheet
 * frames and templates go into the program folder first; then a CDxfSpecificConstructor reads them
 * and puts views, table, notes and title block on the graphic reached through its processor. Tests
 * of a single part drive CDrawingProcessor, CFrameDrawingProcessor or CSpecTableProcessor
 * directly. When the Python reader is not available, a test that needs it skips from that point
 * on, after its earlier checks have run.
 */
#include "DesignedTransitFixture.h"
#include "DrawingTemplates.h"
#include "DrawingTexts.h"
#include "DxfReadBack.h"
#include "DrawingFiles.h"

#include "drawings/CDrawingProcessor.h"
#include "drawings/CDxfSpecificConstructor.h"
#include "drawings/CadText.h"
#include "drawings/DxfFileList.h"
#include "drawings/StackedDrawingsFile.h"
#include "drawings/CSpecTableProcessor.h"

#include "cad/document/REntity.h"
#include "cad/document/RLayer.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/entities/RTextEntity.h"
#include "cad/graphic/CadLibrary.h"
#include "cad/gui/CVGPPainter.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObject.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/NumberText.h"
#include "platform/ProgramFolder.h"
#include "support/DatabaseOnDisk.h"

#include <QFile>
#include <QImage>
#include <QPainter>

#include <algorithm>

#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

namespace {

// Counts by the layer name stored in each entity, so a layer that does not exist gives 0 rather
// than an error.
int entitiesOnLayer(const RDocument& drawing, const std::string& layer, int type)
{
    int count = 0;
    for (int id : drawing.QueryAllEntities(false, false, type)) {
        if (drawing.QueryEntityDirect(id)->getData().getLayerName() == layer)
            ++count;
    }
    return count;
}

/// Every layer of the drawing that holds an entity.
std::set<std::string> usedLayers(const RDocument& drawing)
{
    std::set<std::string> layers;
    // Type 0 asks for entities of every type. The names come from the entities and not from the
    // layer list, so a layer that exists but is empty is missing from the set.
    for (int id : drawing.QueryAllEntities(false, false, 0))
        layers.insert(drawing.QueryEntityDirect(id)->getData().getLayerName());
    return layers;
}

/// The layers of the sheet frame's own lines and texts.
const std::set<std::string> sheetFrameLayers
    = { "SHEET_FRAME", "DATA_DRAWING", "DATA_DRAWING_LEGEND_RUS", "DATA_DRAWING_LEGEND_ENU" };

/// `builder`'s sheet printed black on white at 4 pixels a millimetre, the way the program's
/// painter prints it; with `frameOnly` every layer but the sheet frame's is frozen for it.
QImage printedSheet(CDxfSpecificConstructor& builder, bool frameOnly)
{
    CVGPGraphic& sheet = *builder.GetProcessor().GetGraphic();
    // The sheet frame's layers keep the state they have. The others are set both ways, frozen for
    // a frame-only print and thawed for a full one, so a full print also shows layers that were
    // frozen before the call.
    for (const std::string& layer : sheet.GetLayerNames()) {
        if (!sheetFrameLayers.contains(layer))
            sheet.SetLayerFrozen(layer, frameOnly);
    }
    // An A3 sheet of 420 by 297 mm at 4 pixels a millimetre is 1680 by 1188 pixels, and 4000 dots
    // per metre tells the painter the same scale.
    QImage page(1680, 1188, QImage::Format_RGB32);
    page.setDotsPerMeterX(4000);
    page.setDotsPerMeterY(4000);
    page.fill(Qt::white);
    QPainter painter(&page);
    builder.PrepareDevice(&painter, nullptr, QPoint());
    EXPECT_TRUE(builder.PrintTo(&painter));
    // The builder outlives this function but the QPainter does not, so the builder's painter has
    // to let go of it before the return.
    builder.GetOrCreatePainter()->SetDeviceContext(nullptr);
    for (const std::string& layer : sheet.GetLayerNames())
        sheet.SetLayerFrozen(layer, false);
    return page;
}

/// The device rectangle of the drawing rectangle `box` as `builder` last painted.
QRect deviceRect(const CDxfSpecificConstructor& builder, const RBoundingBox& box)
{
    // The corners are ordered again after the conversion, because an axis that runs the other way
    // on the device swaps minimum and maximum. Rounding goes outward, down for the near corner and
    // up for the far one: a span from 10.4 to 19.2 becomes 10 to 20, and no partly covered pixel
    // is lost.
    const RVector a = builder.ModelToScreen(box.GetMinimum().GetX(), box.GetMinimum().GetY());
    const RVector b = builder.ModelToScreen(box.GetMaximum().GetX(), box.GetMaximum().GetY());
    return QRect(QPoint(int(std::floor(std::min(a.GetX(), b.GetX()))), int(std::floor(std::min(a.GetY(), b.GetY())))),
        QPoint(int(std::ceil(std::max(a.GetX(), b.GetX()))), int(std::ceil(std::max(a.GetY(), b.GetY())))));
}

/// Designed transits drawn on the templates and sheet frames the project generates, written
/// into the program folder for the transits' frames and sleeves.
class DrawingBuilderTest : public DesignedTransitFixture {
protected:
    void SetUp() override
    {
        DesignedTransitFixture::SetUp();
        // The CAD library runs for the length of one test. Builders and processors are locals of
        // the test bodies, so they are destroyed before TearDown shuts the library down; one kept
        // as a fixture member would outlive it.
        InitCadLibrary();
        ASSERT_EQ(DrawingFiles::writeSheetFrames(programFolder().toStdString()), "");
    }
    void TearDown() override { ShutdownCadLibrary(); }

    /// Writes the templates the builder reads for `transit`.
    void writeTemplatesOf(CJBSTransit& transit)
    {
        // The assertion needs a function without a result, which is why this step stands apart
        // from drawnTransit. A failure ends only this function and the calling test goes on,
        // already marked as failed.
        ASSERT_EQ(DrawingFiles::write(s_storage, transit, programFolder().toStdString()), "");
    }

    CJBSTransit& drawnTransit(const QString& name, int cables, int first = 0)
    {
        // The design comes first, because the templates written next are those of the frame the
        // transit has by then. The table and the legend are switched on in the transit's own
        // configuration, not in m_defaults.
        CJBSTransit& transit = designTransit(name, QStringLiteral("VA"), cables, first);
        writeTemplatesOf(transit);
        transit.GetUIConfig().SetShowSpecTable(true);
        transit.GetUIConfig().SetShowLegend(true);
        return transit;
    }

    // Builders get the address of this object, so a test can change an option after the builder is
    // made and see it take effect.
    CJBSTransitUIConfig m_defaults;
};

TEST_F(DrawingBuilderTest, AFramedSheetHoldsViewsTableNotesAndTitleBlockAndIsReadBackAsWritten)
{
    // The slash in the transit's name cannot stand in a file name, so the exported file below is
    // named with a hyphen instead.
    CJBSTransit& transit = drawnTransit(QStringLiteral("Ввод 4/А"), 7, 2);
    const DxfFileList frames;
    CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
    builder.BuildTransitDrawing(&transit, false, true, true);

    // The default sheet frame, A3 turned.
    EXPECT_EQ(builder.GetSheetFrameName(), frames.GetDefaultFrameName());
    EXPECT_EQ(builder.GetDrawingWidth(), 420);
    EXPECT_EQ(builder.GetDrawingHeight(), 297);
    CVGPGraphic& sheet = *builder.GetProcessor().GetGraphic();
    snapshotDrawing(sheet, QStringLiteral("transit-sheet"), 1680, 1188);
    // The merged sheet has to start at the origin and be exactly as wide as the format; a view or
    // note sticking out on the left, right or bottom would move the box and fail here.
    const RBoundingBox box = sheet.GetBoundingBox(true, false);
    EXPECT_NEAR(box.GetMinimum().GetX(), 0, 1e-9);
    EXPECT_NEAR(box.GetMinimum().GetY(), 0, 1e-9);
    EXPECT_NEAR(box.GetWidth(), 420, 1e-6);

    const std::set<std::string> layers = usedLayers(sheet);
    for (const char* layer : { "FRAME", "PACKING_PLAN", "PACKING_PLAN_TEXT", "SPEC_TABLE_LAYER",
             "NOTES_LAYER", "DATA_DRAWING", "AM_DIM_EXT1", "AM_DIM_EXT2", "AM_DIM" })
        EXPECT_TRUE(layers.contains(layer)) << layer;
    // Layers with a leading underscore, such as the sheet frame's _DRAWING_RECTANGLE, serve the
    // layout alone and must not bring entities into the finished sheet.
    for (const std::string& layer : layers)
        EXPECT_NE(layer.front(), '_') << layer;
    // The notes stand once, and the scale is a standard one.
    const std::vector<DrawingText> notes = textsOnLayer(sheet, "NOTES_LAYER");
    // The set refuses a position it already holds, so a note drawn twice at exactly the same point
    // fails on its second insertion.
    std::set<std::pair<double, double>> places;
    for (const DrawingText& note : notes)
        EXPECT_TRUE(places.insert({ note.x, note.y }).second) << note.text.toStdString();
    bool scaleShown = false;
    for (const DrawingText& field : textsOnLayer(sheet, "DATA_DRAWING"))
        scaleShown = scaleShown || field.text.startsWith(QStringLiteral("1:"));
    EXPECT_TRUE(scaleShown);

    const QString file = programFolder() + QStringLiteral("Ввод 4-А.dxf");
    ASSERT_TRUE(sheet.ExportFile(file.toStdString()));
    // The map is keyed by entity type, a tab and the layer name. It comes back empty when the
    // reader cannot run, which is taken as a reason to skip and not as an empty drawing.
    const std::map<std::string, int> read = readBack(file);
    if (read.empty())
        GTEST_SKIP() << "python3 with ezdxf is needed (scripts/bootstrap installs python3-ezdxf)";
    const auto expect = [&](const char* type, const char* layer, int entityType) {
        // A key missing from the file makes at() throw, which fails the test, so a layer lost in
        // the export cannot pass as a count of 0.
        EXPECT_EQ(read.at(std::string(type) + '\t' + layer), entitiesOnLayer(sheet, layer, entityType))
            << type << ' ' << layer;
    };
    expect("CIRCLE", "PACKING_PLAN", REntity::TypeCircle);
    expect("LINE", "PACKING_PLAN", REntity::TypeLine);
    expect("MTEXT", "PACKING_PLAN_TEXT", REntity::TypeText);
    expect("MTEXT", "SPEC_TABLE_LAYER", REntity::TypeText);
    expect("MTEXT", "NOTES_LAYER", REntity::TypeText);
    expect("MTEXT", "DATA_DRAWING", REntity::TypeText);
}

// Compares contents where the previous test compares counts: the plain texts and the measured
// values of the graphic against those an independent reader finds in the saved file, for transits
// of 7, 23 and 2 cables.
TEST_F(DrawingBuilderTest, SheetsSavedToDxfKeepEveryDimensionAndTextForAnIndependentReader)
{
    const DxfFileList frames;
    const struct {
        const char* name;
        int cables;
        int first;
    } transits[] = { { "Ввод 4/А", 7, 2 }, { "Проход Щ-12 «насосная»", 23, 5 }, { "К-1", 2, 0 } };
    for (const auto& t : transits) {
        CJBSTransit& transit = drawnTransit(QString::fromUtf8(t.name), t.cables, t.first);
        CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
        builder.BuildTransitDrawing(&transit, false, true, true);
        CVGPGraphic& sheet = *builder.GetProcessor().GetGraphic();
        // Each round overwrites the same file, so it has to be read before the next transit is
        // exported.
        const QString file = programFolder() + QStringLiteral("лист.dxf");
        ASSERT_TRUE(sheet.ExportFile(file.toStdString())) << t.name;

        bool available = false;
        const DxfTextsAndDimensions read = readTextsAndDimensions(file, available);
        if (!available)
            GTEST_SKIP() << "python3 with ezdxf is needed (scripts/bootstrap installs python3-ezdxf)";
        EXPECT_EQ(read.removed, std::vector<std::string>()) << t.name;

        std::vector<QString> texts;
        std::vector<double> measurements;
        for (int id : sheet.QueryAllEntities(false, false, 0)) {
            const auto entity = sheet.QueryEntityDirect(id);
            if (const auto* text = dynamic_cast<const RTextEntity*>(entity.get())) {
                // Texts flagged as simple stay out of the expected list. The others are stored
                // with CAD escapes and are decoded first, since the comparison is between plain
                // texts.
                if (!text->getData().isSimple())
                    texts.push_back(PlainCadText(text->getData().getText()));
            } else if (const auto* dimension = dynamic_cast<const RDimensionEntity*>(entity.get())) {
                measurements.push_back(dimension->getData().getMeasuredValue());
            }
        }
        // The order of entities in the graphic need not be the order in which the reader returns
        // them, so both lists are compared sorted; read.texts and read.measurements are expected
        // to arrive sorted already.
        std::sort(texts.begin(), texts.end());
        std::sort(measurements.begin(), measurements.end());
        EXPECT_EQ(read.texts, texts) << t.name;
        // The sizes must agree before the loop indexes both lists together. The check for more
        // than zero keeps the loop from passing on a drawing without dimensions.
        ASSERT_EQ(read.measurements.size(), measurements.size()) << t.name;
        EXPECT_GT(measurements.size(), 0u);
        for (std::size_t i = 0; i < measurements.size(); ++i)
            EXPECT_NEAR(read.measurements[i], measurements[i], 1e-6) << t.name;
    }
}

// With the sheet frame turned off, the build leaves out the table, the notes, the title block and
// the outer dimensions, although drawnTransit switched the table and the legend on for this
// transit.
TEST_F(DrawingBuilderTest, TheOneToOneDrawingIsThePackingPlanOnTheFrontViewAlone)
{
    CJBSTransit& transit = drawnTransit(QStringLiteral("Ввод 2"), 5);
    const DxfFileList frames;
    CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
    builder.BuildTransitDrawing(&transit, false, false, false);

    // A drawing width of 0 marks a drawing without a sheet frame; there is no format to report.
    EXPECT_EQ(builder.GetDrawingWidth(), 0);
    const std::set<std::string> layers = usedLayers(*builder.GetProcessor().GetGraphic());
    EXPECT_TRUE(layers.contains("PACKING_PLAN"));
    for (const char* absent : { "SPEC_TABLE_LAYER", "NOTES_LAYER", "DATA_DRAWING", "AM_DIM_EXT1" })
        EXPECT_FALSE(layers.contains(absent)) << absent;
    // On the front view the modules stand at their packing coordinates.
    const RBoundingBox plan = builder.GetProcessor().GetFrontView().GetGraphic()->GetLayerBoundingBox(
        builder.GetProcessor().GetFrontView().GetGraphic()->GetLayerId("PACKING_PLAN"));
    // An empty layer would give an invalid box, whose corners mean nothing, so validity is
    // asserted first. The small tolerance absorbs rounding at the frame's zero edge.
    ASSERT_TRUE(plan.IsValid());
    EXPECT_GE(plan.GetMinimum().GetX(), -1e-9);
    EXPECT_GE(plan.GetMinimum().GetY(), -1e-9);
}

// Sheets of one file are stacked upwards. The step from one bottom edge to the next is 350, or the
// sheet's height plus a gap of 10 where that is more. A3 needs 297 + 10 = 307, so the step stays
// 350 and the bottoms are 350, 700 and 1050. The upright sheet needs 420 + 10 = 430, which gives
// 350, 780 and 1210.
TEST_F(DrawingBuilderTest, StackedSheetsGoUpAPitchEachAndTallSheetsNeverOverlap)
{
    struct Case {
        const char* frame;
        double bottoms[3];
    };
    const Case cases[] = {
        { "A3.dxf", { 350, 700, 1050 } },
        // 420 high: each goes up by its height and the gap.
        { "A3-upright.dxf", { 350, 780, 1210 } },
    };
    // The array keeps addresses of transits held by the project, so adding the second and third
    // must not move the ones before. The same three serve both cases.
    CJBSTransit* transits[3] = { &drawnTransit(QStringLiteral("Ввод 1"), 3),
        &drawnTransit(QStringLiteral("Ввод 2"), 6, 1), &drawnTransit(QStringLiteral("Ввод 3"), 2, 4) };
    const DxfFileList frames;
    for (const Case& c : cases) {
        // A new builder for each case starts the stack again from the bottom. The number of
        // transits has to be set before the first build.
        CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
        builder.GetProcessor().SetTransitCount(3);
        for (int i = 0; i < 3; ++i) {
            // The format is chosen by the transit's own configuration, so it has to be set before
            // that transit is built.
            transits[i]->GetUIConfig().SetFrameBorder(QString::fromLatin1(c.frame));
            builder.BuildTransitDrawing(transits[i], true, true, i == 0);
            const RBoundingBox sheet
                = builder.GetProcessor().GetSheetFrame().GetGraphic()->GetBoundingBox(true, false);
            EXPECT_NEAR(sheet.GetMinimum().GetY(), c.bottoms[i], 1e-6) << c.frame << ' ' << i;
        }
        // After as many builds as were announced, the index is back at 0.
        EXPECT_EQ(builder.GetProcessor().GetTransitIndex(), 0);
        snapshotDrawing(*builder.GetProcessor().GetGraphic(),
            QStringLiteral("stacked-sheets-") + QString::fromLatin1(c.frame), 800, 1600);
    }
}

// Compares two ways to the same file: all three sheets built on one graphic and exported at once,
// against sheets added one at a time through StackedDrawingsFile. Entity counts, layer extents and
// text positions have to agree.
TEST_F(DrawingBuilderTest, SheetsWrittenIntoAFileOneByOneAreTheSheetsBuiltTogether)
{
    // The middle sheet is taller than the pitch: the one above it rises by the height of the
    // sheets written and taken out before it.
    CJBSTransit* transits[3] = { &drawnTransit(QStringLiteral("Ввод 1"), 3),
        &drawnTransit(QStringLiteral("Ввод 2"), 6, 1), &drawnTransit(QStringLiteral("Ввод 3"), 2, 4) };
    transits[1]->GetUIConfig().SetFrameBorder(QStringLiteral("A3-upright.dxf"));
    const DxfFileList frames;
    const QString together = programFolder() + QStringLiteral("вместе.dxf");
    {
        // The block ends the first builder before the second one starts, so the two files share
        // nothing but the transits, the sheet frame list and the defaults.
        CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
        builder.GetProcessor().SetTransitCount(3);
        for (int i = 0; i < 3; ++i)
            builder.BuildTransitDrawing(transits[i], true, true, i == 0);
        ASSERT_TRUE(builder.GetProcessor().GetGraphic()->ExportFile(together.toStdString()));
    }
    const QString oneByOne = programFolder() + QStringLiteral("по одному.dxf");
    CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
    // The file object works through the builder, so it is declared after it and destroyed before
    // it. The calls run in the order Begin, one Add for each of the three announced transits,
    // Finish.
    StackedDrawingsFile file(builder, 3);
    ASSERT_TRUE(file.Begin(oneByOne.toStdString()));
    // The first sheet is 297 high and takes the plain step, 350 + 350 = 700. The middle one is 420
    // high, so the third stands at 700 + 420 + 10 = 1130.
    const double bottoms[] = { 350, 700, 1130 };
    for (int i = 0; i < 3; ++i) {
        file.Add(*transits[i]);
        // The sheet frame of the transit just added can still be measured after Add, which lets
        // the position be checked sheet by sheet, before the file is finished.
        const RBoundingBox sheet = builder.GetProcessor().GetSheetFrame().GetGraphic()->GetBoundingBox(true, false);
        EXPECT_NEAR(sheet.GetMinimum().GetY(), bottoms[i], 1e-6) << i;
    }
    std::string refusal;
    ASSERT_EQ(file.Finish(refusal), StackedDrawingsFile::Result::Written) << refusal;

    const std::map<std::string, int> counts = readBack(oneByOne);
    if (counts.empty())
        GTEST_SKIP() << "python3 with ezdxf is needed (scripts/bootstrap installs python3-ezdxf)";
    EXPECT_EQ(counts, readBack(together));
    bool available = false;
    const DxfPlaces written = readPlaces(oneByOne, available);
    const DxfPlaces built = readPlaces(together, available);
    // Equal sizes together with at(), which throws for a missing layer, prove that both files hold
    // lines on the same layers.
    ASSERT_EQ(written.lines.size(), built.lines.size());
    for (const auto& [layer, box] : built.lines) {
        const DxfPlaces::Box& found = written.lines.at(layer);
        EXPECT_NEAR(found.minY, box.minY, 1e-9) << layer;
        EXPECT_NEAR(found.maxY, box.maxY, 1e-9) << layer;
        EXPECT_NEAR(found.minX, box.minX, 1e-9) << layer;
        EXPECT_NEAR(found.maxX, box.maxX, 1e-9) << layer;
    }
    ASSERT_EQ(written.texts.size(), built.texts.size());
    // Texts are matched by index, so the two files must also give them in the same order, not only
    // in the same places.
    for (std::size_t i = 0; i < built.texts.size(); ++i) {
        EXPECT_EQ(written.texts[i].text, built.texts[i].text) << i;
        EXPECT_NEAR(written.texts[i].y, built.texts[i].y, 1e-9) << i;
    }
}

// The option works against its name: SetShowHiddenLines(true) freezes the layers AM_3 and
// VS_INVIS, and false thaws them.
TEST_F(DrawingBuilderTest, HiddenLinesFollowTheProgramsOptionAtEveryPaint)
{
    CJBSTransit& transit = drawnTransit(QStringLiteral("Ввод 8"), 4);
    const DxfFileList frames;
    CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
    builder.BuildTransitDrawing(&transit, false, true, true);
    CVGPGraphic& sheet = *builder.GetProcessor().GetGraphic();
    // A template without this layer would leave the test nothing to look at, so its presence is
    // asserted before the layer is dereferenced.
    ASSERT_NE(sheet.GetLayerId("AM_3"), RObject::InvalidId);
    // The drawing is built once and only painted again. Going from true to false and back covers
    // the change in both directions and shows that the option is read at each paint, not kept from
    // the build.
    for (const bool hide : { true, false, true }) {
        m_defaults.SetShowHiddenLines(hide);
        // An empty rectangle is enough, since only the layer states set on the way to painting
        // matter here.
        builder.DrawInRect(0, 0, 0, 0);
        EXPECT_EQ(sheet.QueryLayer("AM_3")->isFrozen(), hide);
        EXPECT_EQ(sheet.QueryLayer("VS_INVIS")->isFrozen(), hide);
    }
}

// ReserveSpecTableArea decides whether the table stands beside the views or above them by the
// scale each choice leaves, and shrinks the given rectangle to the part left for the views.
TEST_F(DrawingBuilderTest, TheTableTakesTheSideThatLeavesTheLargerScale)
{
    CJBSTransit& transit = drawnTransit(QStringLiteral("Ввод 6"), 6);
    CDrawingProcessor processor(s_storage);
    processor.Init(&transit, QStringLiteral("standard"), true);
    processor.GetSpecTable().BuildTable(&transit, RVector(0, 0));
    const double width = processor.GetSpecTable().GetTableWidth();
    const double height = processor.GetSpecTable().GetTableHeight();
    // The expected rectangles below are written with a width of 185, so another width has to stop
    // the test here. The height depends on the number of rows and enters the cases as a variable.
    ASSERT_DOUBLE_EQ(width, 185);
    ASSERT_GT(height, 20);
    // The views measure 100 by 100, so a free area's smaller side divided by 100 is the scale it
    // allows.
    const RBoundingBox views(RVector(-40, -25), RVector(60, 75));
    struct Case {
        RBoundingBox rectangle;
        RBoundingBox reserved;
    };
    // Wide sheet: beside the table 615 by 300 is left, which allows 3; above, the height left is
    // under 280, which allows less than 2.8. Tall sheet: beside leaves a width of 15 and allows
    // 0.15, above leaves 200 and allows 2. Last case: beside leaves a width of 200 and above a
    // height of 200, both allowing 2. The reserved area reaches past the free one by 50 and 25 at
    // scale 3, and by 25 and 12.5 at scale 2.
    const Case cases[] = {
        // A wide sheet: the table beside the views, at scale 3 the margins negative.
        { RBoundingBox(RVector(0, 0), RVector(800, 300)),
            RBoundingBox(RVector(-50, -25), RVector(800 - 185 + 50, 325)) },
        // A tall sheet: the table above, at scale 2.
        { RBoundingBox(RVector(0, 0), RVector(200, 800)),
            RBoundingBox(RVector(-25, -12.5), RVector(225, 800 - height + 12.5)) },
        // Both give scale 2: the table goes above.
        { RBoundingBox(RVector(0, 0), RVector(385, 200 + height)),
            RBoundingBox(RVector(-25, -12.5), RVector(410, 212.5)) },
    };
    for (const Case& c : cases) {
        // The call changes its rectangle in place, and the case is constant, so it works on a
        // copy.
        RBoundingBox rectangle = c.rectangle;
        processor.ReserveSpecTableArea(rectangle, views);
        EXPECT_TRUE(rectangle.GetMinimum().AlmostEquals(c.reserved.GetMinimum(), 1e-9));
        EXPECT_TRUE(rectangle.GetMaximum().AlmostEquals(c.reserved.GetMaximum(), 1e-9));
    }
}

// Draws single objects straight onto an empty front view, without a template or a sheet, so that
// each line, label and circle counted comes from the object under test.
TEST_F(DrawingBuilderTest, CoverPlatesAreCrossedAndObjectsWithACutOutOnlyOutlined)
{
    CJBSTransit& transit = drawnTransit(QStringLiteral("Ввод 5"), 3);
    CJBSPackingPlan plan(&transit, s_storage);
    CFrameDrawingProcessor view(s_storage, nullptr);

    CJBSSealedObject plate(CJBSSealedObject::KindCoverPlate);
    plate.SetComponentId(plan.GetCoverPlateId());
    plate.SetExternalSize(60, 20);
    plate.SetPosition(30, 80);
    view.DrawSealedObject(&plate, plan, 1.0, RVector(0, 0, 0), false);
    // The expected label position is derived from the rectangle the plan itself gives for the
    // plate, so the check does not depend on how the plan turns positions into frame coordinates.
    CJBSPackingPlan::FrameRect rect;
    CJBSPackingPlan::FrameRect cutOut;
    int mask = 0;
    plan.GetObjectFrameRects(&plate, rect, cutOut, mask);
    // Two lines are the diagonals of the cross; the plate adds no outline of its own on this
    // layer.
    EXPECT_EQ(linesOnLayer(*view.GetGraphic(), "PACKING_PLAN"), 2);
    const std::vector<DrawingText> labels = textsOnLayer(*view.GetGraphic(), "PACKING_PLAN_TEXT");
    ASSERT_EQ(labels.size(), 1u);
    // The label starts three tenths of the way across. For a rectangle from 30 to 90 that is 30 +
    // 60 * 0.3 = 48.
    EXPECT_DOUBLE_EQ(labels[0].x, rect.left + (rect.right - rect.left) * 0.3);

    // The plate's lines and label are removed first, or they would be counted with the module's.
    view.GetGraphic()->Clear();
    CJBSSealedModule corner(&transit);
    corner.SetExternalSize(60, 60);
    corner.SetPosition(0, 60);
    // The cut-out of 30 by 20 inside the 60 by 60 module is what changes the drawing: although the
    // module has two cable places, it gets neither circles nor a label, only its outline. At least
    // four lines are asked for, because the outline may take more to go round the cut-out.
    corner.SetRect(0, 0, 30, 20);
    corner.SetCablesPlacesNum(2);
    view.DrawSealedObject(&corner, plan, 1.0, RVector(0, 0, 0), false);
    EXPECT_GE(linesOnLayer(*view.GetGraphic(), "PACKING_PLAN"), 4);
    EXPECT_TRUE(textsOnLayer(*view.GetGraphic(), "PACKING_PLAN_TEXT").empty());
    EXPECT_EQ(view.GetGraphic()->QueryAllEntities(false, false, REntity::TypeCircle).size(), 0u);
}

// The sleeve has to be chosen between the design and the writing of the templates, because the
// templates depend on it. That is why the transit comes from designTransit and not from
// drawnTransit, which does both in one step.
TEST_F(DrawingBuilderTest, ASleeveIsDrawnOverItsFrameWithOnlyItsOwnDimensions)
{
    // A round frame class whose frames take a sleeve or none.
    CJBSTransit& transit = designTransit(QStringLiteral("Ввод Г-1"), QStringLiteral("YG"), 2);
    const BuiltinCatalogue& catalogue = BuiltinCatalogue::current();
    // Stays -1 when no class is called YG, and the assertion below then stops the test before the
    // value is used as an index.
    int sleevePosition = -1;
    for (const ClassRecord& frameClass : catalogue.ClassCatalogue) {
        if (std::string(frameClass.Name) == "YG")
            sleevePosition = frameClass.SleevePositions[0];
    }
    ASSERT_GE(sleevePosition, 0);
    // The catalogue gives the sleeve's position in its own list, while the transit needs the
    // identifier the database gave it, so the sleeve's name is used to look that up.
    QString sleeveQuery;
    FormatSql(sleeveQuery, QStringLiteral("select SleeveId as n from Sleeves where Name = {*}"),
              {QString::fromUtf8(catalogue.SleeveCatalogue[sleevePosition].Name)});
    const CDatabaseId sleeveId(numberOf(*s_storage, sleeveQuery));
    ASSERT_TRUE(CJBSTransit_Serializator(s_storage, &transit).ChooseSleeve(transit.GetSealedFrame().GetClassId(), sleeveId));
    writeTemplatesOf(transit);
    transit.GetUIConfig().SetShowSpecTable(true);
    const DxfFileList frames;
    CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
    // The same builder makes both drawings. The table must be gone after the second, unframed
    // build, which also shows that nothing of the first is carried over.
    for (const bool framed : { true, false }) {
        builder.BuildTransitDrawing(&transit, false, framed, true);
        CVGPGraphic& front = *builder.GetProcessor().GetFrontView().GetGraphic();
        const std::set<std::string> layers = usedLayers(front);
        EXPECT_TRUE(layers.contains("SLEEVE"));
        EXPECT_TRUE(layers.contains("FRAME"));
        // Both templates are on the view, yet just one rotated dimension may remain on this layer.
        // A second one would mean that the frame's dimensions were kept beside the sleeve's.
        EXPECT_EQ(entitiesOnLayer(front, "AM_DIM", REntity::TypeDimRotated), 1);
        // The sleeve's hidden lines behind the frame are turned off by the build.
        EXPECT_TRUE(front.QueryLayer("VS_SL_INVIS")->isFrozen());
        EXPECT_EQ(usedLayers(*builder.GetProcessor().GetGraphic()).contains("SPEC_TABLE_LAYER"), framed);
    }
}

// Draws the second side view alone from the side template whose path is derived from the front
// template's path.
TEST_F(DrawingBuilderTest, TheSecondSideViewIsMirroredAndLabelledWithTheDepth)
{
    const std::string folder = programFolder().toStdString();
    const std::string front = "draw/va_2x1.dxf";
    // Only the side template is written. Should no generated drawing have that path, nothing is
    // written and the label check below fails on an empty list.
    for (const DrawingTemplate& drawing : drawingTemplates(BuiltinCatalogue::current())) {
        if (drawing.path == CDrawingProcessor::GetSideTemplatePath(front)) {
            ASSERT_TRUE(writeDrawingTemplate(drawing, folder));
        }
    }
    // A depth of 0 or less falls back to the label 60; a positive depth is shown as it is, so 100
    // gives "100" and 275 gives "275".
    const std::pair<int, const char*> cases[] = { { -1, "60" }, { 0, "60" }, { 100, "100" }, { 275, "275" } };
    for (const auto& [depth, label] : cases) {
        CDrawingProcessor processor(s_storage);
        processor.DrawSecondSideView(folder + front, true, depth);
        CVGPGraphic& side = *processor.GetSecondSideView().GetGraphic();
        std::vector<std::string> labels;
        for (int id : side.QueryAllEntities(false, false, REntity::TypeDimRotated)) {
            // The query returned rotated dimensions alone, so the cast cannot give null. The layer
            // name then picks out the dimension that carries the depth.
            const auto dimension = std::dynamic_pointer_cast<RDimRotatedEntity>(side.QueryEntityDirect(id));
            if (dimension->getData().getLayerName() == "AM_DIM_EXT1")
                labels.push_back(dimension->getData().getText());
        }
        EXPECT_EQ(labels, std::vector<std::string> { label }) << depth;
        // Mirrored about the y axis: the template from x = 0 on now ends there.
        side.ToggleLayersFrozenByPrefix("AM_DIM");
        // The dimension layers are frozen just before this, since dimensions standing off the
        // outline would widen the box. A body from 0 to 60 in the template runs from -60 to 0
        // after the mirroring, so its largest x is 0.
        EXPECT_NEAR(side.GetBoundingBox(true, false).GetMaximum().GetX(), 0, 1e-9);
    }
}

// One CDrawingProcessor stands for one drawing run. It has to keep each side template it has read,
// and keep it unchanged when a view gets its own depth label.
TEST_F(DrawingBuilderTest, ADrawingRunReadsEachSideTemplateOnce)
{
    const std::string folder = programFolder().toStdString();
    const std::string front = folder + "draw/va_2x1.dxf";
    const std::string side = CDrawingProcessor::GetSideTemplatePath(front);
    for (const DrawingTemplate& drawing : drawingTemplates(BuiltinCatalogue::current())) {
        if (folder + drawing.path == side) {
            ASSERT_TRUE(writeDrawingTemplate(drawing, folder));
        }
    }
    const auto depthLabels = [](CVGPGraphic& view) {
        std::vector<std::string> labels;
        for (int id : view.QueryAllEntities(false, false, REntity::TypeDimRotated)) {
            const auto dimension = std::dynamic_pointer_cast<RDimRotatedEntity>(view.QueryEntityDirect(id));
            if (dimension->getData().getLayerName() == "AM_DIM_EXT1")
                labels.push_back(dimension->getData().getText());
        }
        return labels;
    };
    CDrawingProcessor run(s_storage);
    // This reference is used across the calls of Init below, so Init has to empty and refill the
    // same graphic and not put another in its place.
    CVGPGraphic& view = *run.GetSecondSideView().GetGraphic();
    run.DrawSecondSideView(front, true, 100);
    // The count of the first build is the measure for the later ones: a view that was not emptied
    // would hold twice as many entities, and a template that could not be found would give none.
    const std::size_t entities = view.QueryAllEntities(false, false, 0).size();
    ASSERT_GT(entities, 0u);
    // Transits of one run, the template removed after the first two: each keeps its own
    // label, and the same label gives the same view again.
    const std::pair<int, const char*> builds[] = { { -1, "60" }, { 100, "100" }, { -1, "60" } };
    for (const auto& [depth, label] : builds) {
        run.Init(nullptr, QStringLiteral("standard"), true);
        run.DrawSecondSideView(front, true, depth);
        EXPECT_EQ(depthLabels(view), std::vector<std::string> { label }) << depth;
        EXPECT_EQ(view.QueryAllEntities(false, false, 0).size(), entities) << depth;
        // The file goes after the first round, so the second and third can only come from memory.
        // Removing a file that is already gone is no error and returns false.
        std::filesystem::remove(side);
    }
    // A new run reads the files again.
    CDrawingProcessor next(s_storage);
    next.DrawSecondSideView(front, true, 100);
    EXPECT_TRUE(next.GetSecondSideView().GetGraphic()->QueryAllEntities(false, false, 0).empty());
}

// Covers both sides of the keeping: a file read once serves the whole run, while a failed read is
// not remembered and is tried again at the next build.
TEST_F(DrawingBuilderTest, ADrawingRunReadsItsFrontTemplateAndSheetFrameOnceAndAFailedReadAtEveryBuild)
{
    CJBSTransit& transit = drawnTransit(QStringLiteral("Ввод 9/Б"), 6, 3);
    const std::string folder = programFolder().toStdString();
    const DxfFileList frames;
    const std::filesystem::path front
        = folder + CJBSTransit_Serializator(s_storage, &transit).GetFrameDxfPath().toStdString();
    const std::filesystem::path sheetFrame
        = folder + "drawing_frames/" + frames.GetDefaultFrameName().toStdString();
    // Both files emptied, which reads as no drawing, or put back as they were.
    const auto spoil = [&](bool spoilt) {
        // The originals are set aside under another name, so they can be put back byte for byte.
        // The unnamed ofstream creates the empty file and closes it at once.
        for (const std::filesystem::path& file : { front, sheetFrame }) {
            std::filesystem::path kept = file;
            kept += ".kept";
            if (spoilt) {
                std::filesystem::rename(file, kept);
                std::ofstream { file };
            } else {
                std::filesystem::rename(kept, file);
            }
        }
    };
    const QString file = programFolder() + QStringLiteral("sheet.dxf");
    // Sheets are compared by the bytes of their exported files, so the export has to be
    // repeatable. A file that cannot be opened gives an empty array, and the check that the first
    // one is not empty keeps two failures from counting as equal.
    const auto written = [&](CDxfSpecificConstructor& builder) {
        EXPECT_TRUE(builder.GetProcessor().GetGraphic()->ExportFile(file.toStdString()));
        QFile sheet(file);
        return sheet.open(QIODevice::ReadOnly) ? sheet.readAll() : QByteArray();
    };

    CDxfSpecificConstructor run(s_storage, &frames, &m_defaults);
    run.BuildTransitDrawing(&transit, false, true, true);
    ASSERT_TRUE(run.GetProcessor().GetMissing().empty());
    // The call returns a copy of the bytes, because the next call overwrites the same file.
    const QByteArray first = written(run);
    ASSERT_FALSE(first.isEmpty());
    // The files spoilt, the run builds the same sheet from what it read.
    spoil(true);
    run.BuildTransitDrawing(&transit, false, true, true);
    EXPECT_TRUE(run.GetProcessor().GetMissing().empty());
    EXPECT_EQ(written(run), first);

    // A new run cannot read them and says so at every build, until they are back.
    CDxfSpecificConstructor next(s_storage, &frames, &m_defaults);
    // The list of missing files starts again with each build: the two spoilt files give 2 in the
    // second round as well, not 4.
    for (int build = 0; build < 2; ++build) {
        next.BuildTransitDrawing(&transit, false, true, true);
        const std::vector<std::string>& missing = next.GetProcessor().GetMissing();
        EXPECT_EQ(missing.size(), 2u) << build;
        for (const std::filesystem::path& file : { front, sheetFrame }) {
            // Only the ending of each path is compared, so the check does not depend on how the
            // builder writes the folder in front of the file name.
            EXPECT_TRUE(std::any_of(missing.begin(), missing.end(),
                [&](const std::string& path) { return path.ends_with(file.filename().string()); }))
                << file << ' ' << build;
        }
    }
    spoil(false);
    // The run that failed twice now succeeds without being made anew, and its sheet matches the
    // first run's byte for byte.
    next.BuildTransitDrawing(&transit, false, true, true);
    EXPECT_TRUE(next.GetProcessor().GetMissing().empty());
    EXPECT_EQ(written(next), first);
}

// A sheet whose specification has 14 rows: what the drawing area cannot hold of the table is
// left out with a note in its place, and nothing is drawn over the title block, whose texts
// and legend stand clear and readable, on the printed pixels and in the saved file.
TEST_F(DrawingBuilderTest, ALongSpecificationLeavesTheTitleBlockAndTheLegendClear)
{
    // The rows of the specification of `transit`, as a table of its own lists them.
    const auto rowsOf = [](CJBSTransit& transit) {
        // The table is built on a graphic of its own, with no sheet to limit it, so every row is
        // counted, even those the sheet later leaves out.
        CSpecTableProcessor table(s_storage, 2.5);
        table.SetFontName("standard");
        table.InitColumns(transit.GetUIConfig());
        table.BuildTable(&transit, RVector(0, 0));
        int rows = 0;
        // The table is 185 wide and reaches left from x = 0, so its first column, 15 wide, ends at
        // 15 - 185 = -170. Rows are counted by whole numbers standing in that column, which leaves
        // out the heading.
        for (const DrawingText& text : textsOnLayer(*table.GetGraphic(), "SPEC_TABLE_LAYER"))
            rows += text.x < 15 - 185 && NumberText::parseInteger(text.text).has_value();
        return rows;
    };
    CJBSTransit& transit = drawnTransit(QStringLiteral("Проход К-14 «щитовая 0,4 кВ»"), 26, 5);
    // Frame, modules, stayplates and the tape of the installation the design chose.
    ASSERT_EQ(rowsOf(transit), 15) << "specification rows";
    // A long comment adds text to the sheet, which must stay clear of the title block as well.
    transit.SetComment(QStringLiteral("Кабели 0,4 кВ и контрольные; проход через перекрытие, отм. -3.600"));

    const DxfFileList frames;
    CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
    builder.BuildTransitDrawing(&transit, false, true, true);
    CVGPGraphic& sheet = *builder.GetProcessor().GetGraphic();
    CVGPGraphic& frame = *builder.GetProcessor().GetSheetFrame().GetGraphic();
    ASSERT_EQ(builder.GetSheetFrameName(), QStringLiteral("A3.dxf"));
    // The merged sheet starts at the origin, as its frame does.
    const RVector shift = frame.GetBoundingBox(true, false).GetMinimum().Negate();
    // The drawing area is taken from the frame's graphic, because the merged sheet has no entities
    // on layers with an underscore.
    RBoundingBox area = frame.GetLayerBoundingBox(frame.GetLayerId("_DRAWING_RECTANGLE"));
    area = RBoundingBox(area.GetMinimum().Plus(shift), area.GetMaximum().Plus(shift));
    // The strip under the drawing area, down to the sheet's lower edge, is where the title block
    // and the legend stand.
    const RBoundingBox below(RVector(area.GetMinimum().GetX(), 0), RVector(area.GetMaximum().GetX(), area.GetMinimum().GetY()));

    const QImage drawn = printedSheet(builder, false);
    // The conversion follows the builder's last painting, so the strip is measured after the first
    // print and again after the second. If the two differed, the comparison of pixels would
    // compare different places. The strip is drawn in by one or two pixels, so that lines on its
    // edges are not counted.
    const QRect band = deviceRect(builder, below).adjusted(1, 2, -1, -1);
    const QImage frameAlone = printedSheet(builder, true);
    ASSERT_EQ(deviceRect(builder, below).adjusted(1, 2, -1, -1), band) << "both printed alike";
    if (!qEnvironmentVariableIsEmpty("KVX_UI_SNAPSHOTS"))
        drawn.save(qEnvironmentVariable("KVX_UI_SNAPSHOTS") + QStringLiteral("/long-specification-sheet.png"));
    // The two prints differ only in the layers that do not belong to the frame, so a pixel that
    // differs inside the strip was drawn by something else, be it the table, a note or a view.
    int covered = 0;
    for (int y = band.top(); y <= band.bottom(); ++y) {
        for (int x = band.left(); x <= band.right(); ++x)
            covered += drawn.pixel(x, y) != frameAlone.pixel(x, y);
    }
    EXPECT_EQ(covered, 0) << "pixels drawn over the title block";

    // Every field of the title block and the sheet's legend (the front view brings a legend
    // of its own) below the drawing area, the legend inked.
    const QString legend = QStringLiteral("Размеры в миллиметрах");
    // The front view's legend is on the same layer as the sheet's, so the layer alone cannot tell
    // them apart and the text has to match too.
    const auto isFrameText = [&](const std::string& layer, const QString& text) {
        return layer == "DATA_DRAWING" || (layer == "DATA_DRAWING_LEGEND_RUS" && text == legend);
    };
    int frameTexts = 0;
    std::shared_ptr<REntity> legendEntity;
    for (int id : sheet.QueryAllEntities(false, false, REntity::TypeText)) {
        const auto entity = std::dynamic_pointer_cast<RTextEntity>(sheet.QueryEntityDirect(id));
        const QString text = PlainCadText(entity->getData().getText());
        if (!isFrameText(entity->getData().getLayerName(), text))
            continue;
        SCOPED_TRACE(text.toStdString());
        ++frameTexts;
        EXPECT_LT(entity->getData().getPosition().GetY(), area.GetMinimum().GetY());
        EXPECT_GT(entity->getData().getPosition().GetY(), 0);
        if (text == legend)
            legendEntity = entity;
    }
    // Guards the loop above, which would also pass if it found no text of the title block at all.
    EXPECT_GT(frameTexts, 10);
    ASSERT_TRUE(legendEntity);
    // At 4 pixels a millimetre, 8 pixels are 2 mm of height on paper.
    const QRect legendPixels = deviceRect(builder, legendEntity->getBoundingBox(false));
    EXPECT_GE(legendPixels.height(), 8) << "the legend's letters are pixels high enough to read";
    // A pixel darker than middle grey counts as ink. This shows that the legend was really
    // printed, which the entity's presence in the graphic does not prove.
    int inked = 0;
    for (int y = legendPixels.top(); y <= legendPixels.bottom(); ++y) {
        for (int x = legendPixels.left(); x <= legendPixels.right(); ++x)
            inked += qGray(drawn.pixel(x, y)) < 128;
    }
    EXPECT_GT(inked, 40);

    // What the drawing area could not hold is said where the table ends.
    const QString leftOut = QStringLiteral("Спецификация не уместилась на листе, начиная с позиции ");
    const std::vector<DrawingText> table = textsOnLayer(sheet, "SPEC_TABLE_LAYER");
    EXPECT_TRUE(std::any_of(table.begin(), table.end(), [&](const DrawingText& text) { return text.text.startsWith(leftOut); }));
    const double areaBottom = area.GetMinimum().GetY();
    for (const char* layer : { "SPEC_TABLE_LAYER", "COMMON_INFO", "NOTES_LAYER" }) {
        const RBoundingBox box = sheet.GetLayerBoundingBox(sheet.GetLayerId(layer));
        // A layer on which nothing was drawn has no valid box and cannot break the limit, so it is
        // passed over.
        if (box.IsValid()) {
            EXPECT_GE(box.GetMinimum().GetY(), areaBottom - 1e-6) << layer;
        }
    }

    const QString file = programFolder() + QStringLiteral("Проход К-14.dxf");
    ASSERT_TRUE(sheet.ExportFile(file.toStdString()));
    bool available = false;
    const DxfPlaces read = readPlaces(file, available);
    if (!available)
        GTEST_SKIP() << "python3 with ezdxf is needed (scripts/bootstrap installs python3-ezdxf)";
    ASSERT_TRUE(read.lines.contains("SPEC_TABLE_LAYER"));
    // The same limit is checked again on the saved file, now for every layer with lines except the
    // frame's own, which belong below the drawing area.
    for (const auto& [layer, box] : read.lines) {
        if (!sheetFrameLayers.contains(layer)) {
            EXPECT_GE(box.minY, areaBottom - 1e-6) << layer;
        }
    }
    // Both must occur exactly once: a second legend or note would mean a part was merged twice,
    // and none that it was lost in the export.
    int legends = 0;
    int notes = 0;
    for (const DxfPlaces::Text& text : read.texts) {
        SCOPED_TRACE(text.text.toStdString());
        legends += text.text == legend;
        notes += text.layer == "SPEC_TABLE_LAYER" && text.text.startsWith(leftOut);
        // Each text has one side of the limit to be on: the frame's texts under the drawing area's
        // lower edge, all the others on it or above.
        if (isFrameText(text.layer, text.text))
            EXPECT_LT(text.y, areaBottom);
        else
            EXPECT_GE(text.y, areaBottom);
    }
    EXPECT_EQ(legends, 1);
    EXPECT_EQ(notes, 1);
}

// The front view's legend is read on paper: the sheet shrinks the view, not the legend's
// letters, which stand under the frame as high as the sheet's other small texts.
TEST_F(DrawingBuilderTest, TheFrontViewsLegendKeepsItsHeightOnTheSheetAtEveryScale)
{
    CJBSTransit& transit = drawnTransit(QStringLiteral("Ввод 31-А (венткамера)"), 7, 2);
    const QString legend = QStringLiteral("X - место с кабелем, O - свободное место");
    const DxfFileList frames;
    struct Case {
        const char* name;
        bool framed;
    };
    // Filled in the order of the cases, the sheet first and the one-to-one drawing second; the
    // comparison at the end relies on that.
    std::vector<double> frameWidths;
    for (const Case& c : { Case { "sheet", true }, Case { "one to one", false } }) {
        SCOPED_TRACE(c.name);
        CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
        builder.BuildTransitDrawing(&transit, false, c.framed, true);
        const QString file = programFolder() + QStringLiteral("легенда-%1.dxf").arg(QLatin1String(c.name));
        ASSERT_TRUE(builder.GetProcessor().GetGraphic()->ExportFile(file.toStdString()));
        bool available = false;
        const DxfPlaces read = readPlaces(file, available);
        if (!available)
            GTEST_SKIP() << "python3 with ezdxf is needed (scripts/bootstrap installs python3-ezdxf)";
        ASSERT_TRUE(read.lines.contains("FRAME"));
        const DxfPlaces::Box frame = read.lines.at("FRAME");
        // Counted because the checks inside the loop would pass unseen if the legend were missing,
        // and would each pass if it were drawn twice.
        int found = 0;
        for (const DxfPlaces::Text& text : read.texts) {
            if (text.text != legend)
                continue;
            ++found;
            EXPECT_EQ(text.layer, "DATA_DRAWING_LEGEND_RUS");
            // The same 2.5 is expected in both drawings, so the legend's height has to be set
            // against the scale of the view when the sheet is made.
            EXPECT_NEAR(text.height, 2.5, 1e-6);
            // Hanging from its top below the frame, within the frame's width.
            EXPECT_LT(text.y, frame.minY);
            EXPECT_GE(text.x, frame.minX - 1e-6);
            EXPECT_LT(text.x, frame.maxX);
        }
        EXPECT_EQ(found, 1);
        frameWidths.push_back(frame.maxX - frame.minX);
    }
    // The sheet shows the view smaller than it is; the legend did not shrink with it.
    ASSERT_EQ(frameWidths.size(), 2u);
    // Without a real reduction, equal heights would prove nothing. If the frame is 400 wide at one
    // to one, it must be under 300 on the sheet.
    EXPECT_LT(frameWidths[0], frameWidths[1] * 0.75);
}

TEST_F(DrawingBuilderTest, APrintedSheetFillsItsFormatAndTheDeviceIsReleasedAfterwards)
{
    CJBSTransit& transit = drawnTransit(QStringLiteral("Ввод 11"), 5);
    const DxfFileList frames;
    CDxfSpecificConstructor builder(s_storage, &frames, &m_defaults);
    builder.BuildTransitDrawing(&transit, false, true, true);
    // At 2.835 pixels a millimetre, A3 is 420 * 2.835 = 1190.7 by 297 * 2.835 = 842 pixels, which
    // is the size of the page.
    QImage page(1190, 842, QImage::Format_RGB32);
    page.setDotsPerMeterX(2835);
    page.setDotsPerMeterY(2835);
    page.fill(Qt::white);
    QPainter painter(&page);
    const QSizeF a3(420, 297);
    // Here the paper format is passed in, while printedSheet passes null.
    builder.PrepareDevice(&painter, &a3, QPoint());
    // The sheet fills the format: 0.96 of the page's pixels per millimetre.
    EXPECT_NEAR(builder.GetDeviceSize().width(), 420 * 2.835 * 0.96, 4.0);
    EXPECT_TRUE(builder.PrintTo(&painter));
    // The device is released while the painter is still active, so the builder holds nothing of it
    // when the painter ends. The release also drops the drawing, which the width of 0 shows.
    builder.ReleaseDevice();
    painter.end();
    EXPECT_EQ(builder.GetDrawingWidth(), 0);
    // Every second pixel of every second row is looked at, 595 * 421 = 250495 in all. More than
    // 2000 dark ones, under one percent, are enough to tell a printed sheet from a blank page.
    int dark = 0;
    for (int y = 0; y < page.height(); y += 2) {
        for (int x = 0; x < page.width(); x += 2)
            dark += qGray(page.pixel(x, y)) < 128;
    }
    EXPECT_GT(dark, 2000);
    if (!qEnvironmentVariableIsEmpty("KVX_UI_SNAPSHOTS"))
        page.save(qEnvironmentVariable("KVX_UI_SNAPSHOTS") + QStringLiteral("/printed-sheet.png"));
}

} // namespace
