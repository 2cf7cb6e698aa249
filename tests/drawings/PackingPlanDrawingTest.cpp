/*
 * Checks the drawing of a packing plan: modules with their cables, compression units, object
 * outlines and legend layers. The tests call the processor's drawing steps directly and then count
 * or locate the circles, lines and texts left in its graphic. One fixture supplies a project, a
 * transit and the processor, whose graphic keeps growing, so loops clear it between cases. Options
 * reach the processor through the transit, which has to happen before a module is drawn.
 */
#include "DrawingFiles.h"
#include "DrawingTexts.h"

#include "drawings/CFrameDrawingProcessor.h"

#include "cad/document/REntity.h"
#include "cad/document/RLayer.h"
#include "cad/entities/RCircleEntity.h"
#include "cad/entities/RLineEntity.h"
#include "design/CJBSPackingPlan.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Area = CFrameDrawingProcessor::Area;

std::vector<RVector> circleCentres(const CVGPGraphic& drawing)
{
    std::vector<RVector> centres;
    for (int id : drawing.QueryAllEntities(false, false, REntity::TypeCircle)) {
        auto circle = std::dynamic_pointer_cast<RCircleEntity>(drawing.QueryEntityDirect(id));
        centres.push_back(circle->getData().GetCenter());
    }
    return centres;
}

// Returns the end points of the line entities on all layers, unlike linesOnLayer, which counts
// those of one layer.
std::vector<std::vector<RVector>> lines(const CVGPGraphic& drawing)
{
    std::vector<std::vector<RVector>> result;
    for (int id : drawing.QueryAllEntities(false, false, REntity::TypeLine)) {
        auto line = std::dynamic_pointer_cast<RLineEntity>(drawing.QueryEntityDirect(id));
        result.push_back(line->getData().EndPointList());
    }
    return result;
}

/// A module of a project's cable journal, with its options taken by the processor.
class PackingPlanDrawing : public ::testing::Test {
protected:
    // Runs before each test, so the stroke fonts are in place before cable ids are drawn.
    void SetUp() override { DrawingFiles::installStrokeFonts(); }

    /// A module of `places` places holding cables of the journal ids `ids`, turned or not.
    CJBSSealedModule& module(int places, const std::vector<QString>& ids, int rotation = 0)
    {
        // Replaces the module of an earlier call, so a reference returned before is no longer
        // valid.
        m_module = std::make_unique<CJBSSealedModule>(m_transit);
        m_module->SetCablesPlacesNum(places);
        m_module->SetRotation(rotation, false);
        for (const QString& id : ids) {
            auto cable = std::make_unique<CJBSProjectCablePipe>();
            cable->SetJournalId(id);
            cable->SetDiameter(13.7);
            // The module gets a plain pointer; m_cables keeps the ownership and is not emptied
            // between calls, so the cables outlive the module that refers to them.
            m_module->AddCable(cable.get());
            m_cables.push_back(std::move(cable));
        }
        return *m_module;
    }
    /// The processor takes the options of the transit, which has nothing placed.
    void takeOptions(bool useCableIds, bool noCableIndicator)
    {
        m_transit->GetUIConfig().SetUseCableIds(useCableIds);
        m_transit->GetUIConfig().SetNotUseCableIndicator(noCableIndicator);
        // DrawModule has no parameter for the options, so this call must come first. The ASSERT
        // ends only this helper, not the calling test.
        ASSERT_EQ(m_view.DrawPackingPlan(m_transit, 1.0, RVector(0, 0, 0)), 1);
    }

    // The order of the members matters: the project must exist before NewTransit is called on it,
    // and since members are destroyed in reverse, the module goes before its cables and the
    // transit's project goes last.
    CJBSProject m_project { CJBSTransitUIConfig() };
    CJBSTransit* m_transit = m_project.NewTransit();
    std::vector<std::unique_ptr<CJBSProjectCablePipe>> m_cables;
    std::unique_ptr<CJBSSealedModule> m_module;
    CFrameDrawingProcessor m_view { nullptr, nullptr };
};

TEST_F(PackingPlanDrawing, CablePlacesShowCirclesCrossesAndIdsAsTheOptionsAsk)
{
    struct Case {
        bool useIds;
        bool noIndicator;
        QString firstId;
        int circles;
        int crosses;
        int ids;
    };
    // The module has four places and two cables. Without ids all four places get circles, and the
    // two occupied ones a cross unless the indicator is off. With ids and no indicator only the
    // two free places keep circles; with ids and the indicator the occupied places carry circle,
    // cross and id together.
    const Case cases[] = {
        { false, false, QStringLiteral("К-101/1"), 4, 2, 0 },
        { false, true, QStringLiteral("К-101/1"), 4, 0, 0 },
        // Without the first cable's id the places are crossed after all.
        { false, true, QString(), 4, 2, 0 },
        { true, true, QStringLiteral("К-101/1"), 2, 0, 2 },
        { true, false, QStringLiteral("К-101/1"), 4, 2, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.useIds << c.noIndicator << c.firstId.isEmpty());
        // Shapes of the previous case would otherwise be counted again.
        m_view.GetGraphic()->Clear();
        takeOptions(c.useIds, c.noIndicator);
        const CJBSSealedModule& held = module(4, { c.firstId, QStringLiteral("7Б") });
        // An Area lists top, bottom, left and right: this one runs from x = 100 to 340 and from y
        // = 200 to 260, so each of the four places is 60 wide.
        m_view.DrawModule(held, Area { 260, 200, 100, 340 }, 2.5);
        const CVGPGraphic& drawing = *m_view.GetGraphic();
        const std::vector<RVector> circles = circleCentres(drawing);
        EXPECT_EQ(circles.size(), std::size_t(c.circles));
        // A cross is two lines, and the module drawn alone adds no others.
        EXPECT_EQ(lines(drawing).size(), std::size_t(2 * c.crosses));
        const std::vector<DrawingText> texts = textsOnLayer(drawing, "PACKING_PLAN_TEXT");
        ASSERT_EQ(texts.size(), std::size_t(c.ids));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            // Ids are placed at the centres of their places, x = 130 and 190, yet may wrap at 240,
            // the width of the whole module.
            EXPECT_DOUBLE_EQ(texts[i].x, 100 + (i + 0.5) * 60);
            EXPECT_EQ(texts[i].width, 240);
        }
        if (c.ids == 2) {
            EXPECT_EQ(texts[1].text, QStringLiteral("7Б"));
        }
        // The free places stand after the occupied ones.
        if (c.circles == 2) {
            // With the occupied places left without circles, the first circle is in the third
            // place, at x = 250.
            EXPECT_DOUBLE_EQ(circles.front().GetX(), 100 + 2.5 * 60);
        }
    }
}

TEST_F(PackingPlanDrawing, ATurnedModulesCableIdsStandAtTheirOwnPlaces)
{
    // Ids together with the indicator leave a circle in each occupied place, which gives the texts
    // something to be compared with.
    takeOptions(true, false);
    const CJBSSealedModule& held
        = module(3, { QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("A3") }, 1);
    // Places run upwards in a module 40 wide and 120 high.
    m_view.DrawModule(held, Area { 150, 30, 200, 240 }, 2.0);
    const std::vector<RVector> circles = circleCentres(*m_view.GetGraphic());
    const std::vector<DrawingText> texts = textsOnLayer(*m_view.GetGraphic(), "PACKING_PLAN_TEXT");
    ASSERT_EQ(circles.size(), 3u);
    ASSERT_EQ(texts.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_DOUBLE_EQ(circles[i].GetX(), 220);
        // Each place is 120 / 3 = 40 high, so from the bottom at 30 the centres are 50, 90 and
        // 130.
        EXPECT_DOUBLE_EQ(circles[i].GetY(), 50 + 40.0 * i);
        EXPECT_DOUBLE_EQ(texts[i].x, circles[i].GetX());
        EXPECT_GT(texts[i].y, circles[i].GetY());
        // Half a place is 20, so the anchor of the text stays between the centre of its own place
        // and the upper edge.
        EXPECT_LT(texts[i].y, circles[i].GetY() + 20);
    }
}

TEST_F(PackingPlanDrawing, CompressionUnitsShowOneHexagonPerSixtyWidthAndNoneInTypeOne)
{
    struct Case {
        double width;
        int unitType;
        int symbols;
    };
    // The count is the width divided by 60, rounded up: 40 gives 1, 80 gives 2 and 120 gives
    // exactly 2. Type 1 draws nothing whatever the width.
    for (const Case& c : { Case { 60, 2, 1 }, Case { 40, 3, 1 }, Case { 80, 2, 2 }, Case { 120, 3, 2 },
             Case { 60, 1, 0 } }) {
        m_view.GetGraphic()->Clear();
        CJBSSealedObject unit(CJBSSealedObject::KindCompressionUnit);
        unit.SetExternalSize(c.width, 35);
        EXPECT_EQ(m_view.DrawComprUnitSymbols(unit, Area { 35, 0, 0, c.width }, c.unitType), c.symbols);
        EXPECT_EQ(circleCentres(*m_view.GetGraphic()).size(), std::size_t(c.symbols));
        // Each symbol is one circle and the six sides of its hexagon.
        EXPECT_EQ(lines(*m_view.GetGraphic()).size(), std::size_t(6 * c.symbols));
    }
}

TEST_F(PackingPlanDrawing, OutlinesLeaveOutMaskedSidesAndTheCutOutsStretch)
{
    const Area outer { 100, 0, 0, 100 };
    struct Case {
        Area inner;
        int mask;
        int lines;
    };
    // An empty inner area means no cut-out, and each side in the mask takes one line away. In the
    // last case the cut-out spans x = 40 to 60 and splits the bottom side in two, which makes five
    // outer lines, and its own three sides bring the total to eight.
    const Case cases[] = {
        { Area {}, 0, 4 },
        { Area {}, CJBSPackingPlan::EdgeBottom | CJBSPackingPlan::EdgeLeft, 2 },
        // A cut-out in the lower left corner: the bottom and left sides stop at it, the
        // others are whole, and the cut-out's two inner sides close the outline.
        { Area { 40, 0, 0, 30 }, 0, 6 },
        { Area { 40, 0, 0, 30 }, CJBSPackingPlan::EdgeTop, 5 },
        // A cut-out through the middle of the bottom side.
        { Area { 20, 0, 40, 60 }, 0, 8 },
    };
    for (const Case& c : cases) {
        m_view.GetGraphic()->Clear();
        m_view.DrawObjectOutline(outer, c.inner, c.mask);
        EXPECT_EQ(linesOnLayer(*m_view.GetGraphic(), "PACKING_PLAN"), c.lines) << c.mask;
    }
}

TEST_F(PackingPlanDrawing, LegendsFollowTheLegendOptionAndTheLanguage)
{
    const char* const legends[] = { "DATA_DRAWING_LEGEND", "DATA_DRAWING_LEGEND_RUS", "DATA_DRAWING_LEGEND_ENU" };
    // Puts a line on each legend layer so that the layers exist; the lookups below dereference the
    // layer they get.
    for (const char* layer : legends) {
        m_view.GetGraphic()->SetCurrentLayerByName(layer);
        m_view.GetGraphic()->AddLine(RVector(0, 0), RVector(10, 0));
    }
    struct Case {
        bool show;
        bool english;
        bool frozen[3];
    };
    // The flags follow the order of `legends`. The layer without a language suffix is visible
    // whenever the legend is shown, of the other two only the one for the chosen language is, and
    // hiding the legend freezes all three.
    const Case cases[] = {
        { true, true, { false, true, false } },
        { true, false, { false, false, true } },
        { false, false, { true, true, true } },
    };
    CJBSTransitUIConfig options;
    for (const Case& c : cases) {
        options.SetShowLegend(c.show);
        options.SetEnglishLanguage(c.english);
        m_view.SetLegendLayers(options);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(m_view.GetGraphic()->QueryLayer(legends[i])->isFrozen(), c.frozen[i]) << legends[i];
        // Thawed again for the next case, as a template imports them.
        for (const char* layer : legends)
            m_view.GetGraphic()->SetLayerFrozen(layer, false);
    }
}

} // namespace
