#include "SettingsPageFixture.h"

#include "DesignFixture.h"

#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "support/BuildCache.h"
#include "support/DatabaseOnDisk.h"
#include "support/UiSnapshot.h"
#include "ui/views/CKVXPackingPlanView.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMainWindow>
#include <QStatusBar>
#include <QHelpEvent>
#include <QMenu>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace DesignCatalogue;

namespace {

/// A database of the program's schema holding only the design test catalogue, made once for
/// each build of the test program.
QString designDatabase()
{
    return BuildCache::file(QStringLiteral("design.mdb"), [](const QString& target) {
        CDRNStorage storage;
        if (!createSchemaDatabase(storage, target))
            return false;
        runStatements(storage, designCatalogueStatements());
        storage.Close(true);
        return !testing::Test::HasFailure();
    });
}

/// The started program on the design test catalogue: transits on its frames (the
/// two-aperture frame has a packing area of 240 x 120 in sections of 120 x 120) shown on
/// their packing-plan pages, whose objects are placed by hand with the page's toolbar
/// buttons, the menus they pop up and the mouse.
class PackingPlanByHand : public SettingsPageFixture {
protected:
    PackingPlanByHand()
        : SettingsPageFixture(designDatabase())
    {
    }

    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(writeDesignPlanPictures(programFolder()));
    }

    CJBSTransit& newTransit(long frameId = FrameTwoApertures)
    {
        CJBSTransit* transit = document->CreateNewTransit();
        chooseDesignFrame(*transit, frameId);
        return *transit;
    }

    /// A new, unplaced module of catalogue module `moduleId` in `transit`, carrying new
    /// cables of the project with the given diameters.
    CJBSSealedModule* addModule(CJBSTransit& transit, long moduleId, const std::vector<double>& cables = {})
    {
        CJBSSealedModule* module = addCatalogueModule(app->GetStorage(), transit, moduleId);
        for (double diameter : cables) {
            CJBSProjectCablePipe* cable = project->NewCablePipe();
            cable->SetDiameter(diameter);
            transit.AddCablePipe(cable);
            module->AddCable(cable);
        }
        return module;
    }

    /// The same, chosen for the transit, so that the menus of the page offer it.
    CJBSSealedModule* kept(CJBSTransit& transit, long moduleId, const std::vector<double>& cables = {})
    {
        CJBSSealedModule* module = addModule(transit, moduleId, cables);
        module->SetSelected(true);
        return module;
    }

    CJBSSealedModule* placed(CJBSTransit& transit, long moduleId, int x, int y, const std::vector<double>& cables = {})
    {
        CJBSSealedModule* module = addModule(transit, moduleId, cables);
        module->SetPosition(x, y);
        return module;
    }

    /// Clicks the packing-plan node of `transit` in the tree and lets the posted fit to the
    /// window run (a fitted plan is shown at 100 % or less, index 4 or above).
    void show(CJBSTransit& transit)
    {
        document->RefreshProjectTree(false);
        clickNode(ProjectTreeNodes::PackingPlanNode, &transit);
        view = findView<CKVXPackingPlanView>();
        ASSERT_TRUE(view);
        ASSERT_TRUE(QTest::qWaitFor([this] { return view->GetZoomIndex() >= 4; }));
    }

    /// Clicks the toolbar button of mode `mode`; the menu it pops up.
    QMenu* popUp(int mode)
    {
        clickButton(mode);
        QMenu* menu = view->GetModeMenu(mode);
        EXPECT_TRUE(menu->isVisible());
        return menu;
    }

    /// Clicks item `index` of the shown `menu`.
    static void clickItem(QMenu* menu, int index)
    {
        ASSERT_TRUE(menu->isVisible());
        ASSERT_GE(index, 0);
        ASSERT_LT(index, menu->actions().size());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[index]).center());
    }

    /// Clicks the toolbar button of mode `mode` and item `index` of the menu it pops up.
    void choose(int mode, int index) { clickItem(popUp(mode), index); }

    QStringList texts(int mode) const
    {
        QStringList list;
        for (const QAction* item : view->GetModeMenu(mode)->actions())
            list << item->text();
        return list;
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

    /// The viewport point of the plan point (x, y).
    QPoint at(int x, int y) const { return view->ToDevicePoint(QPoint(x, y)); }

    /// Moves the pointer to the plan point (x, y) and clicks there; then lets the posted
    /// choice of the next object run.
    void placeAt(int x, int y) const
    {
        QTest::mouseMove(view->viewport(), at(x, y));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at(x, y));
        QCoreApplication::processEvents();
    }

    std::size_t tracked() const { return view->GetTrackingCursor().GetObjects().size(); }

    CKVXPackingPlanView* view = nullptr;
};

} // namespace

TEST_F(PackingPlanByHand, ModulesMenusListTheGroupsWithUnplacedModulesSmallestFirst)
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
    QMenu* rows = popUp(10705);
    ASSERT_TRUE(rows->isVisible());
    saveUiSnapshot(rows, QStringLiteral("packing-plan-module-rows-menu"));
}

TEST_F(PackingPlanByHand, SingleModulesArePlacedOneAfterAnotherUntilNoneIsLeft)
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

TEST_F(PackingPlanByHand, TheModulesMenuOpensInsideTheMainWindowAndTheMessageLineEndsWithThePlacement)
{
    CJBSTransit& transit = newTransit();
    kept(transit, Module40x40, { 17.35 });
    show(transit);
    QMainWindow& window = mainWindow();
    const QRect inside(window.mapToGlobal(QPoint(0, 0)), window.size());

    // The pointer near the window's lower right corner, where the menu would reach out of it.
    QCursor::setPos(inside.bottomRight() - QPoint(3, 3));
    QMenu* menu = popUp(10704);
    ASSERT_TRUE(menu->isVisible());
    EXPECT_TRUE(inside.contains(menu->geometry())) << "menu at " << menu->geometry().x() << ","
                                                  << menu->geometry().y() << " of " << menu->width() << "x"
                                                  << menu->height();
    clickItem(menu, 0);
    EXPECT_TRUE(window.statusBar()->currentMessage().startsWith(StringTable::text(10750).section(u'%', 0, 0)))
        << window.statusBar()->currentMessage().toStdString();

    placeAt(22, 22);
    ASSERT_TRUE(transit.GetSealedObjects().GetModuleAt(0)->IsPlaced());
    EXPECT_EQ(view->GetMode(), 10703);
    EXPECT_EQ(window.statusBar()->currentMessage(), StringTable::text(11789));
}

TEST_F(PackingPlanByHand, ARowTakesWhatFitsIntoOneSectionWidth)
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
    saveUiSnapshot(view, QStringLiteral("packing-plan-filler-row"));
    clickButton(10703);
    EXPECT_EQ(tracked(), 0u);
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), before + 6);

    // A single spare module of the class.
    choose(10706, fillerItem(10706, Module40x60));
    ASSERT_EQ(tracked(), 1u);
    EXPECT_EQ(view->GetTrackingCursor().GetCommonComponentId().GetValue(), Module40x60);
}

TEST_F(PackingPlanByHand, AnItemWhoseModulesWereAllPlacedMeanwhileReturnsToDragMode)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* module = kept(transit, Module30x60, { 18.4 });
    show(transit);
    QMenu* menu = popUp(10704);
    module->SetPosition(0, 60);
    clickItem(menu, 0);
    EXPECT_EQ(view->GetMode(), 10703);
    EXPECT_EQ(tracked(), 0u);
}

TEST_F(PackingPlanByHand, ACoverPlateClearsWhatLiesUnderIt)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* under = placed(transit, Module40x40, 0, 80, { 22.1 });
    CJBSSealedModule* beside = placed(transit, Module40x40, 120, 80, { 7.7 });
    show(transit);
    const CJBSSealedObject* unit = transit.GetSealedObjects().FindObjectAtPoint(10, 110, false, false);
    ASSERT_TRUE(unit);
    ASSERT_EQ(unit->GetKind(), CJBSSealedObject::KindCompressionUnit);
    const int before = transit.GetSealedObjects().GetCount();

    clickButton(10713);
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

    // A frame without cover plates: the button is greyed, nothing to place.
    CJBSTransit& bare = newTransit(FrameOneAperture);
    prompts.answerMessage(MessageService::Answer::Ok); // the report of the unplaced module on leaving
    show(bare);
    EXPECT_FALSE(isButtonEnabled(10713));
    EXPECT_EQ(tracked(), 0u);
}

TEST_F(PackingPlanByHand, HoverShowsTheModuleWithItsCablesAndTheCoverPlate)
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

    clickButton(10713);
    placeAt(182, 62);
    ASSERT_EQ(view->GetMode(), 10703);
    EXPECT_EQ(view->GetHoverText(at(182, 62)), QStringLiteral("Заглушка: CP"));
}

TEST_F(PackingPlanByHand, SpecialPositionTakesACompressionUnitAndGetsItBack)
{
    runStatements(*app->GetStorage(),
        { QStringLiteral("update Frames set SpecialComprUnitId = %1 where FrameId = %2").arg(ComprUnitId).arg(FrameTwoApertures) });
    CJBSTransit& transit = newTransit();
    show(transit);
    clickButton(10710);
    auto* placements = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(placements);
    QAction* simple = nullptr;
    for (QAction* item : placements->actions())
        simple = item->data().toInt() == 10769 ? item : simple;
    ASSERT_TRUE(simple);
    prompts.answerMessage(MessageService::Answer::Ok); // nothing to place but fillers
    QTest::mouseClick(placements, Qt::LeftButton, {}, placements->actionGeometry(simple).center());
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
    clickItem(menu, 0);
    EXPECT_EQ(view->GetMode(), 10703);
    const std::vector<CJBSSealedObject*> units = specialObjects(CJBSSealedObject::KindCompressionUnit);
    ASSERT_EQ(units.size(), 1u);
    EXPECT_TRUE(transit.IsModified());
    saveUiSnapshot(view, QStringLiteral("packing-plan-special-unit"));

    // Its own menu gives the special position back.
    menu = openMenuAt(units.front()->GetBoundingRect());
    ASSERT_TRUE(menu);
    clickItem(menu, 1);
    EXPECT_TRUE(specialObjects(CJBSSealedObject::KindCompressionUnit).empty());
    EXPECT_FALSE(specialObjects(CJBSSealedObject::KindModule).empty());
}

TEST_F(PackingPlanByHand, EveryEditOfThePlanShowsTheChangeMarkAndIsStillToSaveAfterAStart)
{
    CJBSTransit& transit = newTransit();
    transit.SetName(QStringLiteral("Ввод 7-Б"));
    kept(transit, Module40x40, { 14.2 });
    CJBSSealedModule* big = placed(transit, Module60x60, 0, 100, { 31.5, 8.4 });
    show(transit);
    const QString marker = StringTable::text(40153);
    QTreeWidgetItem* root = tree()->topLevelItem(0);
    QTreeWidgetItem* transitNode = nodeIn(tree(), ProjectTreeNodes::TransitNode, &transit);
    ASSERT_TRUE(root && transitNode);
    const auto openMenuAt = [this](int x, int y) {
        const QPoint point = at(x, y);
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, view->viewport()->mapToGlobal(point));
        QApplication::sendEvent(view->viewport(), &event);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    struct Edit {
        const char* what;
        std::function<void()> make;
    };
    const Edit edits[] = {
        { "a module added", [&] { choose(10704, 0); placeAt(82, 62); } },
        { "a module moved",
            [&] {
                QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at(30, 70));
                QTest::mouseMove(view->viewport(), at(170, 70));
                QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at(170, 70));
                EXPECT_EQ(big->GetBoundingRect(), (PlanRect { 140, 100, 200, 40 }));
            } },
        { "a module removed",
            [&] {
                QMenu* menu = openMenuAt(170, 70);
                ASSERT_TRUE(menu);
                clickItem(menu, 0);
                EXPECT_FALSE(big->IsPlaced());
            } },
    };
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        document->SetModifiedAndRefresh(false, project);
        markUnmodified(&transit);
        ASSERT_FALSE(root->text(0).endsWith(marker));
        ASSERT_FALSE(transitNode->text(0).endsWith(marker));
        edit.make();
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(transitNode->text(0), transit.GetName() + marker);
        EXPECT_EQ(root->text(0), project->GetName() + marker);
    }

    // The state file written as the program ends keeps the project as one with changes, and
    // its tree says so on the transit and on the project, whichever node is chosen.
    app->SetActiveDocument(document);
    endRun();
    restart();
    CDRNDoc* reopened = onlyDocument();
    ASSERT_TRUE(reopened);
    EXPECT_TRUE(reopened->IsModified());
    CJBSProject& reopenedProject = *reopened->GetProject();
    const CJBSTransit* reopenedTransit = reopenedProject.FindTransitByName(QStringLiteral("Ввод 7-Б"));
    ASSERT_TRUE(reopenedTransit);
    CProjectTreeView* reopenedTree = treeOf(reopened);
    for (int chosen : { ProjectTreeNodes::ProjectNode, ProjectTreeNodes::PackingPlanNode }) {
        SCOPED_TRACE(chosen);
        clickNodeIn(reopenedTree, chosen, chosen == ProjectTreeNodes::ProjectNode ? nullptr : reopenedTransit);
        EXPECT_EQ(nodeIn(reopenedTree, ProjectTreeNodes::TransitNode, reopenedTransit)->text(0),
            reopenedTransit->GetName() + marker);
        EXPECT_EQ(reopenedTree->topLevelItem(0)->text(0), reopenedProject.GetName() + marker);
    }
    closeAskedToSave(reopened, QStringLiteral("Новый проект"));
}
