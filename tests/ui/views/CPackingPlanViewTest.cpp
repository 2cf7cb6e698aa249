#include "ui/views/CPackingPlanView.h"

#include "PackingPlanViewFixture.h"
#include "fw/CCmdTarget.h"
#include "model/CJBSProjectCablePipe.h"
#include "support/UiSnapshot.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QScrollBar>
#include <QToolTip>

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
    const double perMm = view->PixelsPerMillimetre() / CPackingPlanView::ZoomFactor(index);
    const auto fits = [&](int i) {
        const double factor = CPackingPlanView::ZoomFactor(i) * perMm;
        return full.width() * factor <= shown.width() && full.height() * factor <= shown.height();
    };
    if (index < CPackingPlanView::zoomCount - 1) {
        EXPECT_TRUE(fits(index));
    }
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
    QTest::mouseMove(viewport, at(43, 63));
    QTest::mouseMove(viewport, at(64, 64));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(64, 64));
    EXPECT_EQ(first->GetBoundingRect(), (PlanRect { 40, 80, 80, 40 }));
    EXPECT_EQ(second->GetBoundingRect(), (PlanRect { 0, 80, 40, 40 }));
    EXPECT_TRUE(transit.IsModified());

    // Onto parts of two modules: refused, back where it was.
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(22, 62));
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
    CJBSSealedModule* loose = addModule(transit, Module30x60, { 9.4 });
    loose->SetSelected(true);
    show(transit);
    prompts.answerMessage(MessageService::Answer::Ok);
    view->SaveToModel(0);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().text.contains(QStringLiteral("не размещённые на плане")));
    EXPECT_TRUE(prompts.messages().front().text.contains(QStringLiteral("не полностью")));

    view->SaveToModel(1); // another hint: nothing
    EXPECT_EQ(prompts.messages().size(), 1);
}

TEST_F(PackingPlanView, HoverShowsTheModuleWithItsCablesAndTheCoverPlate)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* module = placed(transit, Module40x40, 0, 80, { 13.6, 21.2 });
    module->GetCables().GetAt(0)->SetJournalId(QStringLiteral("К-12"));
    module->GetCables().GetAt(1)->SetJournalId(QStringLiteral("Щ3/7а"));
    CJBSSealedModule* bare = placed(transit, Module30x60, 60, 80);
    show(transit);

    QHelpEvent hover(QEvent::ToolTip, at(22, 62), view->viewport()->mapToGlobal(at(22, 62)));
    QApplication::sendEvent(view->viewport(), &hover);
    EXPECT_EQ(QToolTip::text(),
        QStringLiteral("Модуль %1\nКабели\n1. К-12\n2. Щ3/7а").arg(module->GetName()));
    // No journal ids: the name alone; empty paper: no tip.
    EXPECT_EQ(view->GetHoverText(at(72, 52)), QStringLiteral("Модуль %1").arg(bare->GetName()));
    EXPECT_EQ(view->GetHoverText(at(200, 10)), QString());

    view->OnCmdMsg(10713, fw::CmdCode::Command, nullptr);
    QTest::mouseMove(view->viewport(), at(182, 62));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(182, 62));
    ASSERT_EQ(view->GetMode(), 10703);
    EXPECT_EQ(view->GetHoverText(at(182, 62)), QStringLiteral("Заглушка: CP"));
}

TEST_F(PackingPlanView, SpecialPositionTakesACompressionUnitAndGetsItBack)
{
    run({ QStringLiteral("update Frames set SpecialComprUnitId = %1 where FrameId = %2").arg(ComprUnitId).arg(FrameTwoApertures) });
    CJBSTransit& transit = newTransit();
    show(transit);
    prompts.answerMessage(MessageService::Answer::Ok); // nothing to place but fillers
    view->OnCmdMsg(10769, fw::CmdCode::Command, nullptr);
    const auto specialObjects = [&transit](int kind) {
        std::vector<CJBSSealedObject*> found;
        const CJBSSealedObjects& objects = transit.GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i) {
            if (objects.GetAt(i)->HasSpecialPos() && objects.GetAt(i)->GetKind() == kind)
                found.push_back(objects.GetAt(i));
        }
        return found;
    };
    const std::vector<CJBSSealedObject*> corners = specialObjects(CJBSSealedObject::KindModule);
    ASSERT_FALSE(corners.empty());
    ASSERT_TRUE(specialObjects(CJBSSealedObject::KindCompressionUnit).empty());

    // The context menu of the corner filler: the compression unit takes its place.
    const PlanRect corner = corners.front()->GetBoundingRect();
    const auto openMenuAt = [this](const PlanRect& rect) {
        const QPoint point = at(rect.right - 5, rect.top - 5);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view->viewport(), &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    QMenu* menu = openMenuAt(corner);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(view->GetMode(), -1);
    ASSERT_TRUE(menu->actions()[0]->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[0]).center());
    EXPECT_EQ(view->GetMode(), 10703);
    const std::vector<CJBSSealedObject*> units = specialObjects(CJBSSealedObject::KindCompressionUnit);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_TRUE(transit.IsModified());
    saveUiSnapshot(view.get(), QStringLiteral("packing-plan-special-unit"));

    // Its own menu gives the special position back.
    menu = openMenuAt(units.front()->GetBoundingRect());
    ASSERT_TRUE(menu);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[1]).center());
    EXPECT_TRUE(specialObjects(CJBSSealedObject::KindCompressionUnit).empty());
    EXPECT_FALSE(specialObjects(CJBSSealedObject::KindModule).empty());
}
