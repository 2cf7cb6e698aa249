/*
 * Drives the packing-plan view with simulated mouse events and checks what happens to the modules,
 * the selection and the zoom. The fixture makes the transits, places modules at millimetre
 * positions, shows a transit in the view and turns plan points into viewport pixels through at().
 * Tests first fill a transit, then show it, then act. Rectangles read left, top, right, bottom
 * with heights growing upwards, so { 0, 80, 40, 40 } is a square of 40 mm.
 */
#include "ui/views/CPackingPlanView.h"

#include "PackingPlanViewFixture.h"
#include "support/UiSnapshot.h"

#include <gtest/gtest.h>

using namespace DesignCatalogue;

namespace {

using PackingPlanView = PackingPlanViewFixture;

} // namespace

TEST_F(PackingPlanView, FitsThePlanAndKeepsTheZoomWithinItsTable)
{
    CJBSTransit& transit = newTransit();
    show(transit);
    const PlanRect full = view->GetDrawingSheet().GetFullRect();
    ASSERT_EQ(full.width(), 480);
    ASSERT_EQ(full.height(), 360);
    // The fitted factor is the largest of the table, 100 % at most, at which the full
    // rectangle fits; the next larger one does not fit.
    const int index = view->GetZoomIndex();
    ASSERT_GE(index, 4);
    const QSize shown = view->maximumViewportSize();
    // Dividing by the current factor leaves the pixels per millimetre at 100 %, from which the
    // plan's size at other steps of the table can be worked out.
    const double perMm = view->PixelsPerMillimetre() / CPackingPlanView::ZoomFactor(index);
    const auto fits = [&](int i) {
        const double factor = CPackingPlanView::ZoomFactor(i) * perMm;
        return full.width() * factor <= shown.width() && full.height() * factor <= shown.height();
    };
    // Factors shrink as the index grows. At the last step there is nothing smaller to fall back
    // on, so the plan need not fit there.
    if (index < CPackingPlanView::zoomCount - 1) {
        EXPECT_TRUE(fits(index));
    }
    // Index 4 is the largest step the fit may choose, so there the plan might fit at a larger one
    // too.
    if (index > 4) {
        EXPECT_FALSE(fits(index - 1));
    }
    EXPECT_EQ(view->GetZoomText(), QStringLiteral("Масштаб %1 %").arg(qRound(CPackingPlanView::ZoomFactor(index) * 100)));

    // Transit without a frame: nothing to fit or zoom.
    CJBSTransit& bare = newTransit();
    bare.GetSealedFrame().Reset();
    show(bare);
    EXPECT_EQ(view->GetDrawingSheet().GetFullRect().width(), 0);
}

TEST_F(PackingPlanView, DraggingAModuleOntoOneOfItsSizeSwapsThem)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* first = placed(transit, Module40x40, 0, 80, { 12.5 });
    CJBSSealedModule* second = placed(transit, Module40x40, 40, 80, { 17.3 });
    CJBSSealedModule* other = placed(transit, Module30x60, 80, 80);
    show(transit);
    ASSERT_EQ(first->GetBoundingRect(), (PlanRect { 0, 80, 40, 40 }));
    QWidget* viewport = view->viewport();

    // Points lie inside their 5 mm cells, so that a pixel more or less snaps alike.
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(22, 62));
    // From the cell at 20 to the cell at 60 the move is 40 mm to the right; the height stays in
    // the cell at 60. The first module thus lands exactly on the second.
    QTest::mouseMove(viewport, at(43, 63));
    QTest::mouseMove(viewport, at(64, 64));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(64, 64));
    EXPECT_EQ(first->GetBoundingRect(), (PlanRect { 40, 80, 80, 40 }));
    EXPECT_EQ(second->GetBoundingRect(), (PlanRect { 0, 80, 40, 40 }));
    EXPECT_TRUE(transit.IsModified());

    // Onto parts of two modules: refused, back where it was.
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(22, 62));
    // A move of 60 mm would put the module across 60 to 100, over the right half of one neighbour
    // and the left part of the other.
    QTest::mouseMove(viewport, at(84, 64));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(84, 64));
    EXPECT_EQ(second->GetBoundingRect(), (PlanRect { 0, 80, 40, 40 }));
    EXPECT_EQ(first->GetBoundingRect(), (PlanRect { 40, 80, 80, 40 }));
    EXPECT_EQ(other->GetBoundingRect(), (PlanRect { 80, 80, 110, 20 }));

    saveUiSnapshot(view.get(), QStringLiteral("packing-plan"));
}

TEST_F(PackingPlanView, BandSelectsTheModulesItEncloses)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* a = placed(transit, Module40x40, 0, 80);
    CJBSSealedModule* b = placed(transit, Module40x40, 40, 80);
    placed(transit, Module40x40, 150, 80);
    show(transit);
    ASSERT_EQ(b->GetBoundingRect(), (PlanRect { 40, 80, 80, 40 }));
    QWidget* viewport = view->viewport();

    // The band starts on empty paper, since a press on a module would drag it, and is drawn right
    // to left and off the sheet. It covers 0 to 80 across and 40 to 80 up, but not the module at
    // 150.
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(100, 85));
    QTest::mouseMove(viewport, at(50, 60));
    QTest::mouseMove(viewport, at(-5, 35));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(-5, 35));
    const std::vector<CJBSSealedObject*> selected = view->GetTrackingCursor().GetObjects();
    ASSERT_EQ(selected.size(), 2u);
    EXPECT_EQ(selected[0], a);
    EXPECT_EQ(selected[1], b);

    // A click on empty paper clears the selection.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, at(200, 10));
    EXPECT_TRUE(view->GetTrackingCursor().GetObjects().empty());
}

TEST_F(PackingPlanView, LeavingThePageReportsAnUnplacedModuleWithCables)
{
    CJBSTransit& transit = newTransit();
    placed(transit, Module40x40, 0, 80);
    // Added but never placed, and holding a cable of 9.4, which is what the message is about.
    CJBSSealedModule* loose = addModule(transit, Module30x60, { 9.4 });
    loose->SetSelected(true);
    show(transit);
    // The answer is set before the call, because SaveToModel asks while it runs.
    prompts.answerMessage(MessageService::Answer::Ok);
    view->SaveToModel(0);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().text.contains(QStringLiteral("не размещённые на плане")));
    EXPECT_TRUE(prompts.messages().front().text.contains(QStringLiteral("не полностью")));

    view->SaveToModel(1); // another hint: nothing
    EXPECT_EQ(prompts.messages().size(), 1);
}
