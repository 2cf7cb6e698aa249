#include "ui/views/CPackingPlanView.h"

#include "PackingPlanViewFixture.h"
#include "fw/CCmdTarget.h"
#include "support/UiSnapshot.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

using namespace DesignCatalogue;

namespace {

/// Placing objects by hand: the menus of a placement mode, the preview following the
/// pointer, the click that places and the next object of the kind waiting after it.
class PackingPlanPlacement : public PackingPlanViewFixture {
protected:
    CJBSSealedModule* kept(CJBSTransit& transit, long moduleId, const std::vector<double>& cables = {})
    {
        CJBSSealedModule* module = addModule(transit, moduleId, cables);
        module->SetSelected(true);
        return module;
    }

    QStringList texts(int mode) const
    {
        QStringList list;
        for (const QAction* item : view->GetModeMenu(mode)->actions())
            list << item->text();
        return list;
    }

    /// Runs mode command `mode` as its toolbar button does and clicks item `index` of the
    /// menu it pops up.
    void choose(int mode, int index)
    {
        view->OnCmdMsg(mode, fw::CmdCode::Command, nullptr);
        QMenu* menu = view->GetModeMenu(mode);
        ASSERT_TRUE(menu->isVisible());
        ASSERT_LT(index, menu->actions().size());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[index]).center());
    }

    /// The index of the item of `mode`'s menu for catalogue module `moduleId`.
    int fillerItem(int mode, long moduleId) const
    {
        const QList<QAction*> items = view->GetModeMenu(mode)->actions();
        for (int i = 0; i < items.size(); ++i) {
            if (items[i]->data().toLongLong() == moduleId)
                return i;
        }
        return -1;
    }

    /// Moves the pointer to the plan point (x, y) and clicks there; then lets the posted
    /// choice of the next object run.
    void placeAt(int x, int y)
    {
        QTest::mouseMove(view->viewport(), at(x, y));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(x, y));
        QCoreApplication::processEvents();
    }

    std::size_t tracked() const { return view->GetTrackingCursor().GetObjects().size(); }
};

} // namespace

TEST_F(PackingPlanPlacement, ModulesMenusListTheGroupsWithUnplacedModulesSmallestFirst)
{
    CJBSTransit& transit = newTransit();
    for (double diameter : { 11.3, 24.9, 8.05, 16.7 })
        kept(transit, Module40x40, { diameter });
    CJBSSealedModule* narrow = kept(transit, Module30x60, { 31.2 });
    kept(transit, Module30x60);
    kept(transit, Module60x60)->SetPosition(0, 100);
    addModule(transit, Module120x120); // without cables and not chosen: never offered
    show(transit);
    const QString small = transit.GetSealedObjects().GetModuleAt(0)->GetName();
    const QString tall = narrow->GetName();
    ASSERT_FALSE(small.isEmpty());

    // 4 x 40 mm need two section widths of 120 mm, 2 x 30 mm one.
    EXPECT_EQ(texts(10704), (QStringList { small + QStringLiteral(" — модулей: 4"), tall + QStringLiteral(" — модулей: 2") }));
    EXPECT_EQ(texts(10705), (QStringList { small + QStringLiteral(" — рядов: 2"), tall + QStringLiteral(" — рядов: 1") }));
    view->OnCmdMsg(10705, fw::CmdCode::Command, nullptr);
    ASSERT_TRUE(view->GetModeMenu(10705)->isVisible());
    saveUiSnapshot(view->GetModeMenu(10705), QStringLiteral("packing-plan-module-rows-menu"));
}

TEST_F(PackingPlanPlacement, SingleModulesArePlacedOneAfterAnotherUntilNoneIsLeft)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* first = kept(transit, Module40x40, { 14.2 });
    CJBSSealedModule* second = kept(transit, Module40x40, { 9.6, 21.05 });
    CJBSSealedModule* big = placed(transit, Module60x60, 0, 100);
    show(transit);

    choose(10704, 0);
    EXPECT_EQ(view->GetMode(), 10704);
    ASSERT_EQ(tracked(), 1u);
    // Over the placed module: refused, nothing happens.
    placeAt(22, 62);
    EXPECT_FALSE(first->IsPlaced());
    EXPECT_EQ(big->GetBoundingRect(), (PlanRect { 0, 100, 60, 40 }));

    placeAt(82, 62);
    EXPECT_EQ(first->GetBoundingRect(), (PlanRect { 60, 80, 100, 40 }));
    EXPECT_TRUE(transit.IsModified());
    // The next module of the kind waits at once.
    EXPECT_EQ(view->GetMode(), 10704);
    ASSERT_EQ(tracked(), 1u);
    EXPECT_EQ(view->GetTrackingCursor().GetFirstObject(), second);

    placeAt(142, 22);
    EXPECT_EQ(second->GetBoundingRect(), (PlanRect { 120, 40, 160, 0 }));
    EXPECT_EQ(view->GetMode(), 10703);
    EXPECT_EQ(tracked(), 0u);
    EXPECT_TRUE(view->GetModeMenu(10704)->isEmpty());
}

TEST_F(PackingPlanPlacement, ARowTakesWhatFitsIntoOneSectionWidth)
{
    CJBSTransit& transit = newTransit();
    std::vector<CJBSSealedModule*> modules;
    for (double diameter : { 6.8, 12.25, 19.0, 27.4 })
        modules.push_back(kept(transit, Module40x40, { diameter }));
    show(transit);

    choose(10705, 0);
    ASSERT_EQ(tracked(), 3u);
    placeAt(62, 62);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(modules[std::size_t(i)]->GetBoundingRect(), (PlanRect { 40 * i, 80, 40 * i + 40, 40 }));
    ASSERT_EQ(tracked(), 1u);
    placeAt(22, 22);
    EXPECT_EQ(modules[3]->GetBoundingRect(), (PlanRect { 0, 40, 40, 0 }));
    EXPECT_EQ(view->GetMode(), 10703);

    // Solid fillers 20 mm wide: six to a row, new objects until they are placed.
    const int before = transit.GetSealedObjects().GetCount();
    choose(10709, fillerItem(10709, Filler20x60));
    EXPECT_EQ(view->GetMode(), 10709);
    ASSERT_EQ(tracked(), 6u);
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), before);
    placeAt(182, 52);
    ASSERT_EQ(transit.GetSealedObjects().GetCount(), before + 6);
    for (int i = 0; i < 6; ++i) {
        const CJBSSealedObject* filler = transit.GetSealedObjects().GetAt(before + i);
        EXPECT_EQ(filler->GetComponentId().GetValue(), Filler20x60);
        EXPECT_EQ(filler->GetBoundingRect(), (PlanRect { 120 + 20 * i, 80, 140 + 20 * i, 20 }));
    }
    // The next row waits; leaving the mode drops it.
    ASSERT_EQ(tracked(), 6u);
    QTest::mouseMove(view->viewport(), at(182, 32));
    EXPECT_FALSE(view->GetTrackingCursor().IsPlacementValid());
    saveUiSnapshot(view.get(), QStringLiteral("packing-plan-filler-row"));
    view->OnCmdMsg(10703, fw::CmdCode::Command, nullptr);
    EXPECT_EQ(tracked(), 0u);
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), before + 6);

    // A single spare module of the class.
    choose(10706, fillerItem(10706, Module40x60));
    ASSERT_EQ(tracked(), 1u);
    EXPECT_EQ(view->GetTrackingCursor().GetCommonComponentId().GetValue(), Module40x60);
}

TEST_F(PackingPlanPlacement, AnItemWhoseModulesWereAllPlacedMeanwhileReturnsToDragMode)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* module = kept(transit, Module30x60, { 18.4 });
    show(transit);
    QAction* item = view->GetModeMenu(10704)->actions().value(0);
    ASSERT_TRUE(item);
    module->SetPosition(0, 60);
    item->trigger();
    EXPECT_EQ(view->GetMode(), 10703);
    EXPECT_EQ(tracked(), 0u);
}

TEST_F(PackingPlanPlacement, ACoverPlateClearsWhatLiesUnderIt)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* under = placed(transit, Module40x40, 0, 80, { 22.1 });
    CJBSSealedModule* beside = placed(transit, Module40x40, 120, 80, { 7.7 });
    show(transit);
    const CJBSSealedObject* unit = transit.GetSealedObjects().FindObjectAtPoint(10, 110, false, false);
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->GetKind(), CJBSSealedObject::KindCompressionUnit);
    const int before = transit.GetSealedObjects().GetCount();

    view->OnCmdMsg(10713, fw::CmdCode::Command, nullptr);
    EXPECT_EQ(view->GetMode(), 10713);
    ASSERT_EQ(tracked(), 1u);
    CJBSSealedObject* plate = view->GetTrackingCursor().GetFirstObject();
    EXPECT_EQ(plate->GetKind(), CJBSSealedObject::KindCoverPlate);
    // The plate of a whole section covers the first one: its module is unplaced and stays,
    // its compression unit goes.
    placeAt(62, 62);
    EXPECT_EQ(plate->GetBoundingRect(), (PlanRect { 0, 120, 120, 0 }));
    EXPECT_FALSE(under->IsPlaced());
    EXPECT_GE(transit.GetSealedObjects().IndexOf(under), 0);
    EXPECT_TRUE(beside->IsPlaced());
    EXPECT_EQ(transit.GetSealedObjects().FindObjectAtPoint(10, 110, false, false), plate);
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), before);
    EXPECT_EQ(view->GetMode(), 10703);

    // A frame without cover plates: the mode, and nothing to place.
    CJBSTransit& bare = newTransit(FrameOneAperture);
    show(bare);
    view->OnCmdMsg(10713, fw::CmdCode::Command, nullptr);
    EXPECT_EQ(view->GetMode(), 10713);
    EXPECT_EQ(tracked(), 0u);
}
