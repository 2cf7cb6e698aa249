/*
 * Drives the packing-plan page of a running program with mouse clicks on its toolbar, project
 * tree, menus and dialogs, then reads the outcome from the view, the transit, the database, the
 * status bar, the screen or a printed PDF. The fixture fills the pointers `document`, `transit`
 * and `view` once, and the tests keep using them after switching pages. Numeric command ids tie
 * the steps together: one number finds a toolbar button, names a view mode or fetches that mode's
 * menu. An answer to a message or dialog is queued before the click that raises it.
 */
#include "DocumentFixture.h"
#include "GridCables.h"
#include "PdfPages.h"
#include "PrinterDialogAnswer.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "catalogue/CCablesTypes.h"
#include "db/CMFCDaoRecordset.h"
#include "fw/CommandIds.h"
#include "fw/CFrameWnd.h"
#include "fw/CMenu.h"
#include "fw/ControlId.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCablesTypes.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CColorPickerCB.h"
#include "ui/controls/ColorRef.h"
#include "ui/dialogs/CAddEditCablesType.h"
#include "ui/dialogs/CCableTypesList.h"
#include "ui/dialogs/CCablesTypesDlg.h"
#include "ui/views/CKVXPackingPlanView.h"
#include "ui/views/CProjectTreeView.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

namespace {

// Node types as the tree's GetNodeType returns them. select() compares against them, so they must
// match the tree's own numbering.
const int packingPlanNode = 5;
const int transitNode = 1;

/// A project window of the started program with one transit whose frame of class "VA" was
/// chosen and whose cables were put into modules, nothing placed yet; the transit's
/// packing-plan page is shown.
class PackingPlanPage : public DocumentFixture {
protected:
    // The order matters: the cables must be in the transit before they are put into modules, and
    // the tree must be refreshed before select() can find the new transit's nodes. A fatal failure
    // here keeps the test body from running, so tests may use the three pointers without checking
    // them.
    void SetUp() override
    {
        document = onlyDocument();
        ASSERT_TRUE(document);
        CJBSProject& project = *document->GetProject();
        CDatabaseId classId;
        CDatabaseId material;
        ASSERT_TRUE(GridCables::findFrameClass(app->GetStorage(), QStringLiteral("VA"), classId, material));
        const std::vector<double> diameters = GridCables::diameters(app->GetStorage(), classId);
        // Guards the `% diameters.size()` below, which would divide by zero on an empty list.
        ASSERT_FALSE(diameters.empty());
        transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        // Steps through the list by 7 to mix the sizes and wraps at its end: with 10 diameters the
        // five cables take indices 0, 7, 4, 1 and 8. A list of exactly 7 would give index 0 five
        // times.
        for (int c = 0; c < 5; ++c) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            cable->SetDiameter(diameters[(c * 7) % diameters.size()]);
            transit->AddCablePipe(cable);
        }
        CJBSTransit_Serializator mapper(app->GetStorage(), transit);
        ASSERT_TRUE(mapper.ChooseFrame(classId, /*sequential=*/true, /*solid=*/false, /*fill=*/true));
        ASSERT_TRUE(mapper.PutCablesIntoModules());
        ASSERT_TRUE(transit->IsFrameComplete());
        document->RefreshProjectTree(false);
        // A failed assertion inside select() returns only from select(), so SetUp carries on; the
        // check of `view` below is what stops it when the page did not open.
        select(packingPlanNode);
        view = findView();
        ASSERT_TRUE(view);
        // The page fits the plan to the window once its loading has returned.
        ASSERT_TRUE(QTest::qWaitFor([this] { return view->GetZoomIndex() >= 4; }));
    }

    // Gives the first project tree among the document's views, or null when there is none.
    // select() checks for null, while frame() dereferences the result directly and so needs the
    // tree to exist.
    CProjectTreeView* tree() const
    {
        for (fw::CView* shown : document->GetViews()) {
            if (auto* found = dynamic_cast<CProjectTreeView*>(shown))
                return found;
        }
        return nullptr;
    }

    // Same search as tree(), for the plan's view. The tests do not repeat it after leaving the
    // page and coming back; they rely on the view found in SetUp.
    CKVXPackingPlanView* findView() const
    {
        for (fw::CView* shown : document->GetViews()) {
            if (auto* found = dynamic_cast<CKVXPackingPlanView*>(shown))
                return found;
        }
        return nullptr;
    }

    /// Clicks the transit's node of `type` in the tree.
    void select(int type) const
    {
        CProjectTreeView* projectTree = tree();
        ASSERT_TRUE(projectTree);
        // The iterator visits nested items too. Both the type and the object must match, because
        // the type alone would also fit the same kind of node under another transit.
        for (QTreeWidgetItemIterator it(projectTree); *it; ++it) {
            if (projectTree->GetNodeType(*it) == type && projectTree->GetNodeObject(*it) == transit) {
                // visualItemRect() is in viewport coordinates and lies outside the viewport for an
                // item scrolled out of sight, so the click would miss without this scroll.
                projectTree->scrollToItem(*it);
                QTest::mouseClick(projectTree->viewport(), Qt::LeftButton, {},
                    projectTree->visualItemRect(*it).center());
                // Proves that the click landed on the intended row before the caller relies on the
                // page having changed.
                ASSERT_EQ(projectTree->currentItem(), *it);
                return;
            }
        }
        FAIL() << "no node of type " << type;
    }

    // The frame around the project tree, whose toolbar carries the page's buttons. The main menu,
    // the status bar and the Save button are reached through app->GetMainWnd() instead.
    QMainWindow& frame() const { return *tree()->GetParentFrame(); }

    /// Clicks the sequential placement's toolbar button and, in the menu it opens, the
    /// placement `command`.
    void placeFromPopup(int command)
    {
        ASSERT_TRUE(UserActions::clickToolBarButton(frame(), 10710));
        // The menu has to be still open when the toolbar click returns; a button that places at
        // once leaves no active popup and fails here.
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(popup);
        QAction* chosen = nullptr;
        // Each action carries its command id as data. The loop runs to the end, so the last match
        // would win; an action without data reads as 0.
        for (QAction* item : popup->actions())
            chosen = item->data().toInt() == command ? item : chosen;
        ASSERT_TRUE(chosen) << command;
        // actionGeometry() is relative to the popup, which is why the click goes to the popup
        // itself.
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(chosen).center());
    }

    // Counts sealed objects that are both modules and placed. The list can hold objects for which
    // GetModuleAt gives null, and those add nothing even when placed. The `&&` binds tighter than
    // `?:`, so each object adds 1 or 0.
    int placedModules() const
    {
        int placed = 0;
        const CJBSSealedObjects& objects = transit->GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i)
            placed += objects.GetModuleAt(i) && objects.GetAt(i)->IsPlaced() ? 1 : 0;
        return placed;
    }

    // Set by SetUp and only borrowed: nothing in the fixture deletes them.
    CDRNDoc* document = nullptr;
    CJBSTransit* transit = nullptr;
    CKVXPackingPlanView* view = nullptr;
};

} // namespace

TEST_F(PackingPlanPage, ZoomButtonsStopAtTheEndsOfTheTable)
{
    // The fitted index depends on the window, so the number of clicks is derived from it. A start
    // at 6 needs six clicks on 10701 to reach 0.
    const int fitted = view->GetZoomIndex();
    EXPECT_GE(fitted, 4);
    for (int i = fitted; i > 0; --i)
        ASSERT_TRUE(UserActions::clickToolBarButton(frame(), 10701));
    EXPECT_EQ(view->GetZoomIndex(), 0);
    // The table runs from large to small: index 0 is 110 % and the last index is 10 %. Button
    // 10701 therefore lowers the index while it enlarges the plan.
    EXPECT_EQ(view->GetZoomText(), QStringLiteral("Масштаб 110 %"));
    // The main frame's second status pane shows it.
    app->OnIdle(0);
    // The label is looked up by its control id in the main window's status bar. The OnIdle call
    // before it is needed because the pane is refreshed in idle processing, not by the zoom click.
    auto* pane = qobject_cast<QLabel*>(fw::childWithControlId(app->GetMainWnd()->statusBar(), 10737));
    ASSERT_TRUE(pane);
    EXPECT_TRUE(pane->isVisibleTo(app->GetMainWnd()));
    EXPECT_TRUE(pane->isEnabled());
    EXPECT_EQ(pane->text(), QStringLiteral("Масштаб 110 %"));
    // From index 0, zoomCount - 1 clicks lead exactly to the last entry.
    for (int i = 0; i < CPackingPlanView::zoomCount - 1; ++i)
        ASSERT_TRUE(UserActions::clickToolBarButton(frame(), 10702));
    EXPECT_EQ(view->GetZoomIndex(), CPackingPlanView::zoomCount - 1);
    EXPECT_EQ(view->GetZoomText(), QStringLiteral("Масштаб 10 %"));

    // Another page has no zoom: the pane is greyed and empty.
    prompts.answerMessage(MessageService::Answer::Ok); // the report on leaving the page
    // The modules are still unplaced, so leaving raises the report answered above. The idle pass
    // that follows lets the pane notice that the page has changed.
    select(transitNode);
    app->OnIdle(0);
    EXPECT_FALSE(pane->isEnabled());
    EXPECT_EQ(pane->text(), QString());
}

TEST_F(PackingPlanPage, TheProjectTreeStaysPutWhenThePageToolBarShowsAndHides)
{
    // Measures the tree's corner relative to its frame, so a move of the whole window would not
    // count. The tree is looked up anew on each call.
    const auto treeAt = [this] { return tree()->mapTo(&frame(), QPoint(0, 0)); };
    const QPoint withBar = treeAt();
    // Leaving the plan, whose modules are not placed, says so.
    prompts.answerMessage(MessageService::Answer::Ok);
    select(transitNode);
    // Lets pending layout work finish; measured earlier, the position could still be the old one
    // and hide a jump.
    QCoreApplication::processEvents();
    EXPECT_EQ(treeAt(), withBar);
    select(packingPlanNode);
    QCoreApplication::processEvents();
    EXPECT_EQ(treeAt(), withBar);
}

TEST_F(PackingPlanPage, SequentialPlacementFromThePopupPlacesAndMarksModified)
{
    // Clears the modified state left from building the transit, so that the flags checked at the
    // end can come only from the placement.
    document->SetModifiedAndRefresh(false, transit);
    // The starting point that gives the later "more than 0" its meaning.
    ASSERT_EQ(placedModules(), 0);
    ASSERT_TRUE(UserActions::clickToolBarButton(frame(), 10710));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    // No cable has a cable type: the choices by type are disabled.
    QAction* chosen = nullptr;
    // Checks each item in both directions: 10769 and 10770 must be enabled, and an item with
    // another id must be disabled. The action to click is picked up in the same pass.
    for (QAction* item : popup->actions()) {
        const int id = item->data().toInt();
        EXPECT_EQ(item->isEnabled(), id == 10769 || id == 10770) << id;
        if (id == 10769)
            chosen = item;
    }
    ASSERT_TRUE(chosen);
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(chosen).center());
    EXPECT_GT(placedModules(), 0);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(transit->IsModified());
    saveUiSnapshot(view, QStringLiteral("packing-plan-page"));
}

TEST_F(PackingPlanPage, ConfiguredTransitIsPlacedAtOnceAndLeavingAClearedPlanReports)
{
    // With a configuration id set, the same button places the modules directly instead of opening
    // a menu, which the missing popup below confirms.
    transit->SetConfigId(CDatabaseId(1));
    ASSERT_TRUE(UserActions::clickToolBarButton(frame(), 10710));
    EXPECT_FALSE(QApplication::activePopupWidget());
    EXPECT_GT(placedModules(), 0);

    prompts.answerMessage(MessageService::Answer::Ok); // the question before clearing
    // Clearing asks first, and the queued Ok lets it go ahead. It takes the placed count back to
    // 0, so leaving the page has unplaced modules to report again.
    ASSERT_TRUE(UserActions::clickToolBarButton(frame(), 10712));
    EXPECT_EQ(placedModules(), 0);
    prompts.answerMessage(MessageService::Answer::Ok); // the report on leaving the page
    select(transitNode);
    // back() needs a non-empty list. The last message is the one wanted, as the question before
    // clearing came earlier.
    ASSERT_FALSE(prompts.messages().isEmpty());
    // The searched literal is a backslash followed by the letter n, two characters of the table's
    // text and not a line break. It is removed and the outer blanks trimmed before the comparison.
    EXPECT_TRUE(prompts.messages().back().text.contains(
        StringTable::text(10761).replace(QStringLiteral("\\n"), QString()).trimmed()));
}

TEST_F(PackingPlanPage, PlacedPositionsAreStoredBySave)
{
    placeFromPopup(10770);
    ASSERT_GT(placedModules(), 0);

    // Queued before Save is clicked, because the dialog is answered while that click is being
    // handled.
    answerSaveDialog(QStringLiteral("Ввод №7 — план"));
    ASSERT_TRUE(UserActions::clickToolBarButton(*app->GetMainWnd(), fw::IdFileSave));
    ASSERT_EQ(storedProjects(QStringLiteral("Ввод №7 — план")), 1);

    // A multiset, since the query has no fixed row order and two equal corners must count twice.
    // Plain sets would hide a row that is missing or stored twice.
    std::multiset<std::pair<int, int>> placed;
    const CJBSSealedObjects& objects = transit->GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        if (objects.GetModuleAt(i) && objects.GetAt(i)->IsPlaced()) {
            const PlanRect rect = objects.GetAt(i)->GetBoundingRect();
            placed.insert({ rect.left, rect.top });
        }
    }
    CMFCDaoRecordset rows(app->GetStorage());
    // A corner with TopLeftX of 0 or more marks a placed module's row, which leaves out the
    // unplaced ones. The transit's id is read after the save and limits the rows to this transit.
    ASSERT_TRUE(rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
        QStringLiteral("select TopLeftX, TopLeftY from SealedModules where TransitId = %1 and TopLeftX >= 0")
            .arg(transit->GetId().GetValue())));
    std::multiset<std::pair<int, int>> stored;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        double x = 0.0;
        double y = 0.0;
        ASSERT_TRUE(rows.GetDouble(QStringLiteral("TopLeftX"), x));
        ASSERT_TRUE(rows.GetDouble(QStringLiteral("TopLeftY"), y));
        // The columns are read as doubles while the model's corners are whole numbers. The cast
        // drops any fraction, so 120.0 compares as 120.
        stored.insert({ int(x), int(y) });
    }
    EXPECT_EQ(stored, placed);
}

TEST_F(PackingPlanPage, ModulesArePlacedFromTheMenuBarOfAConfiguredTransit)
{
    // Without a configuration the project menu stays, but the placement submenus already
    // offer the page's menus.
    QMainWindow& mainFrame = *app->GetMainWnd();
    EXPECT_FALSE(UserActions::menuBarTexts(mainFrame).contains(QStringLiteral("План размещения")));
    // The offsets from the drag item are the menu's layout as tested: +1 is the submenu for
    // placing modules and +3 the one for solid modules. Moving an entry in that menu breaks these
    // indices.
    QMenu* popup = document->GetPackingPlanPopup();
    const int dragItem = CKVXPackingPlanView::FindDragModeItem(popup);
    ASSERT_GE(dragItem, 0);
    // value(0) gives null on an empty submenu instead of reading out of range. Comparing action
    // pointers proves that the view's own menu was inserted, not a copy with the same text.
    EXPECT_EQ(popup->actions()[dragItem + 1]->menu()->actions().value(0), view->GetModeMenu(10704)->menuAction());
    EXPECT_EQ(popup->actions()[dragItem + 3]->menu()->actions().value(1), view->GetModeMenu(10709)->menuAction());

    transit->SetConfigId(CDatabaseId(1));
    prompts.answerMessage(MessageService::Answer::Ok); // the report on leaving the page
    // The test leaves and reopens the page after setting the configuration, and then expects the
    // plan's menu in the menu bar.
    select(transitNode);
    select(packingPlanNode);
    ASSERT_TRUE(UserActions::menuBarTexts(mainFrame).contains(QStringLiteral("План размещения")));
    QMenu* modules = view->GetModeMenu(10704);
    ASSERT_FALSE(modules->isEmpty());
    // The label is taken from the live menu, because the modules on offer depend on the transit
    // built in SetUp.
    const QString item = modules->actions().front()->text();
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainFrame, { QStringLiteral("План размещения"), QStringLiteral("Установить модули"), QStringLiteral("Одиночный модуль"), item }));
    EXPECT_EQ(view->GetMode(), 10704);
    // Exactly one module must hang on the pointer, or GetFirstObject() below would not stand for
    // the whole selection.
    ASSERT_EQ(view->GetTrackingCursor().GetObjects().size(), 1u);
    const CJBSSealedObject* waiting = view->GetTrackingCursor().GetFirstObject();
    // The table's text has a placeholder that arg() fills with the module's name. The static_cast
    // is valid because mode 10704 tracks modules.
    EXPECT_EQ(mainFrame.statusBar()->currentMessage(),
        StringTable::text(10750).arg(static_cast<const CJBSSealedModule*>(waiting)->GetName()));
    // The radio mark stands at the modules' submenu.
    EXPECT_TRUE(popup->actions()[dragItem + 1]->isChecked());
    EXPECT_FALSE(popup->actions()[dragItem]->isChecked());

    // The first free place the pointer finds, scanning the sheet.
    QWidget* viewport = view->viewport();
    const QSize sheet = view->GetDrawingSheet().GetSheetSize();
    QPoint free;
    // Scans rows from the bottom up and each row from left to right, in steps of 10 sheet units. A
    // sheet 50 high is tried at y = 45, 35, 25, 15 and 5. `free` is null only at (0, 0), so it
    // doubles as the "not found yet" flag that ends both loops.
    for (int y = sheet.height() - 5; y > 0 && free.isNull(); y -= 10) {
        for (int x = 5; x < sheet.width() && free.isNull(); x += 10) {
            // The tracking cursor judges the place when the mouse moves, so the move must come
            // before IsPlacementValid(). Sheet coordinates are converted to device ones for the
            // event.
            QTest::mouseMove(viewport, view->ToDevicePoint(QPoint(x, y)));
            if (view->GetTrackingCursor().IsPlacementValid())
                free = view->ToDevicePoint(QPoint(x, y));
        }
    }
    ASSERT_FALSE(free.isNull());
    // The pointer already stands here, since the scan stopped at this place.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, free);
    EXPECT_EQ(placedModules(), 1);
    // The tracked object itself becomes the placed one; the pointer taken before the click still
    // refers to it.
    EXPECT_TRUE(waiting->IsPlaced());
    EXPECT_TRUE(transit->IsModified());

    // A tool that is no placement puts the mark back on the drag mode.
    view->SetMode(10711);
    EXPECT_TRUE(popup->actions()[dragItem]->isChecked());
    EXPECT_FALSE(popup->actions()[dragItem + 1]->isChecked());

    // Everything placed: the modules' items are greyed when the page is shown again.
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame,
        { QStringLiteral("План размещения"), QStringLiteral("Последовательное авт. размещение по секциям"),
            QStringLiteral("Простое размещение"), QStringLiteral("Запасные модули с сортировкой по размерам") }));
    // The greyed submenu checked below depends on this: a single unplaced module would be a reason
    // to keep it enabled.
    ASSERT_EQ(transit->GetSealedObjects().CountUnplacedModules(), 0);
    // No message answer is queued this time: with nothing left unplaced, leaving the page has
    // nothing to report.
    select(transitNode);
    select(packingPlanNode);
    EXPECT_FALSE(UserActions::isMenuItemEnabled(
        mainFrame, { QStringLiteral("План размещения"), QStringLiteral("Установить модули"), QStringLiteral("Одиночный модуль") }));
    // The row of compensation modules stays available although every module of the transit is
    // placed.
    EXPECT_TRUE(UserActions::isMenuItemEnabled(
        mainFrame, { QStringLiteral("План размещения"), QStringLiteral("Установить цельные модули"), QStringLiteral("Ряд из компенсационных модулей") }));
}

// Every item of the menu bar's automatic placements, sequential and parallel, carries the
// command of the page's own placement menu that reads the same, and runs it.
TEST_F(PackingPlanPage, TheMenuBarsAutomaticPlacementsRunThePagesCommands)
{
    // Menu texts may carry `&` for a keyboard mnemonic. The parameter is taken by value because
    // remove() changes the string in place.
    const auto plain = [](QString text) { return text.remove(QLatin1Char('&')); };
    // Runs parallel to `buttons`: index 0 is the sequential placement and index 1 the parallel
    // one. The same index is the first half of the keys in pageCommands.
    const QStringList submenus { QStringLiteral("Последовательное авт. размещение по секциям"),
        QStringLiteral("Параллельное авт. размещение по секциям") };
    const int buttons[] = { 10710, 10711 };
    // The page's menus as its toolbar buttons pop them up.
    std::map<std::pair<int, QString>, int> pageCommands;
    for (int placement = 0; placement < 2; ++placement) {
        ASSERT_TRUE(UserActions::clickToolBarButton(frame(), buttons[placement]));
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(popup);
        for (QAction* item : popup->actions())
            pageCommands[{ placement, plain(item->text()) }] = item->data().toInt();
        // Closed without a choice, so no placement runs and the next button starts with no menu
        // open.
        popup->close();
    }
    // Two menus of four items each. Two items with the same text in one menu would share a key and
    // make the count smaller.
    ASSERT_EQ(pageCommands.size(), 8u);

    // A configured transit's page brings its menu to the menu bar.
    transit->SetConfigId(CDatabaseId(1));
    prompts.answerMessage(MessageService::Answer::Ok); // the report on leaving the page
    select(transitNode);
    select(packingPlanNode);
    QMainWindow& mainFrame = *app->GetMainWnd();
    // Looks only at the direct items of `menu` and gives null when no submenu has that text. The
    // nested call below passes the inner result straight on, so the outer submenu has to exist.
    const auto submenuOf = [&](QMenu* menu, const QString& text) -> QMenu* {
        for (QAction* item : menu->actions()) {
            if (item->menu() && plain(item->text()) == text)
                return item->menu();
        }
        return nullptr;
    };
    for (int placement = 0; placement < 2; ++placement) {
        SCOPED_TRACE(submenus[placement].toStdString());
        QMenu* simple = submenuOf(submenuOf(document->GetPackingPlanPopup(), submenus[placement]),
            QStringLiteral("Простое размещение"));
        ASSERT_TRUE(simple);
        ASSERT_EQ(simple->actions().size(), 4);
        for (QAction* item : simple->actions()) {
            const QString text = plain(item->text());
            SCOPED_TRACE(text.toStdString());
            // The map's operator[] adds 0 for an unknown text, so an item missing from the page's
            // menu is compared with 0. The extra parentheses keep the comma inside the braces from
            // splitting the macro's arguments.
            EXPECT_EQ(fw::CMenu::commandId(item), (pageCommands[{ placement, text }]));
            const QStringList path { QStringLiteral("План размещения"), submenus[placement],
                QStringLiteral("Простое размещение"), text };
            // No cable has a cable type: the placements by type are not offered.
            if (!UserActions::isMenuItemEnabled(mainFrame, path))
                continue;
            // Removes what the previous round placed; otherwise the count after this command would
            // prove nothing about it.
            transit->RemoveAllSealedObjects(true);
            ASSERT_EQ(placedModules(), 0);
            ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame, path));
            EXPECT_GT(placedModules(), 0);
        }
    }
}

TEST_F(PackingPlanPage, FillerButtonsPopUpTheFillersOfTheFrame)
{
    ASSERT_TRUE(UserActions::clickToolBarButton(frame(), 10708));
    auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(popup);
    // The button shows the very menu object the view keeps for the mode, not another one with
    // equal items.
    EXPECT_EQ(popup, view->GetModeMenu(10708));
    ASSERT_FALSE(popup->isEmpty());
    QAction* first = popup->actions().front();
    QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(first).center());
    EXPECT_EQ(view->GetMode(), 10708);
    ASSERT_EQ(view->GetTrackingCursor().GetObjects().size(), 1u);
    // The item's data is the database id of its component, compared as a 64-bit number with the id
    // the tracking cursor reports.
    EXPECT_EQ(view->GetTrackingCursor().GetCommonComponentId().GetValue(), first->data().toLongLong());
    EXPECT_TRUE(app->GetMainWnd()->statusBar()->currentMessage().startsWith(QStringLiteral("Разместите цельный модуль")));

    // Drag mode again from its button: the waiting filler goes.
    const int objects = transit->GetSealedObjects().GetCount();
    // The object count was taken while the filler was still waiting. It must be the same
    // afterwards, so a waiting filler is not one of the transit's objects.
    ASSERT_TRUE(UserActions::clickToolBarButton(frame(), 10703));
    EXPECT_EQ(view->GetMode(), 10703);
    EXPECT_TRUE(view->GetTrackingCursor().GetObjects().empty());
    EXPECT_EQ(transit->GetSealedObjects().GetCount(), objects);
}

// The plan shown while a cable type's colour is changed in its book takes the new colour as
// soon as the book closes, the page not left.
TEST_F(PackingPlanPage, ACableTypesColourChangedInItsBookShowsOnTheOpenPlan)
{
    // Pure colours, because pixels are compared for exact equality below. Blue must not occur on
    // the plan beforehand, which is asserted before the book is opened.
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    CCablesTypes book(app->GetStorage());
    ASSERT_TRUE(book.OpenAll());
    CDatabaseId power;
    // `power` receives the id of the new row; the project's type gets the same id below, which
    // links it to the entry edited in the book.
    ASSERT_TRUE(book.SaveCableType(power, QStringLiteral("Силовой 0,4 кВ"), long(colorRefOf(red))));
    // The project's type as loading the project gives it; every cable of the plan has it.
    auto* type = new CJBSCablesType;
    type->SetId(power);
    type->SetName(QStringLiteral("Силовой 0,4 кВ"));
    type->SetColor(colorRefOf(red));
    document->GetProject()->GetCablesTypes().Add(type);
    // unreachable
    for (int i = 0; i < transit->GetCablesPipes().GetCount(); ++i)
        transit->GetCablesPipes().GetAt(i)->SetCablesType(type);
    placeFromPopup(10769);
    ASSERT_GT(placedModules(), 0);
    // The pixels of the plan on the screen in `colour`: what the screen shows, not what the
    // page would draw now.
    const auto shownIn = [this](const QColor& colour) {
        QWidget* plan = view->viewport();
        QScreen* screen = plan->screen();
        // The grab takes coordinates relative to the screen. On a screen that starts at x = 1920,
        // a plan at global x = 2000 is grabbed from 80.
        const QPoint at = plan->mapToGlobal(QPoint(0, 0)) - screen->geometry().topLeft();
        const QImage shown = screen->grabWindow(0, at.x(), at.y(), plan->width(), plan->height()).toImage();
        int count = 0;
        // Only exact matches count, so blended pixels at the edges of a shape belong to neither
        // colour.
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x)
                count += shown.pixelColor(x, y) == colour ? 1 : 0;
        }
        return count;
    };
    // Painting happens in the event loop, so the test waits for red to appear. Without this, a
    // plan that had never been drawn could pass for one without blue.
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownIn(red) > 0; }));
    ASSERT_EQ(shownIn(blue), 0);

    ScriptedDialogs dialogs;
    // Set up before the menu is chosen, as the dialog runs inside that call. The handler for the
    // inner dialog is likewise registered before the Edit button is clicked. An ASSERT in a
    // handler leaves only that handler.
    dialogs.handleNext<CCablesTypesDlg>([&](CCablesTypesDlg& types) {
        CCableTypesList* list = types.typesList();
        ASSERT_EQ(list->topLevelItemCount(), 1);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        dialogs.handleNext<CAddEditCablesType>([&](CAddEditCablesType& edit) {
            CColorPickerCB* picker = edit.colourPicker();
            // findData() gives -1 when the picker lacks the colour, which the assertion catches
            // before the index is used.
            const int item = picker->findData(colorRefOf(blue));
            ASSERT_GE(item, 0);
            picker->showPopup();
            QAbstractItemView* colours = picker->view();
            // The row must be scrolled into sight for visualRect() to give a point that a click
            // can hit.
            colours->scrollTo(colours->model()->index(item, 0));
            QTest::mouseClick(colours->viewport(), Qt::LeftButton, {},
                colours->visualRect(colours->model()->index(item, 0)).center());
            ASSERT_EQ(picker->GetSelectedColor(), colorRefOf(blue));
            QTest::mouseClick(edit.okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(types.editButton(), Qt::LeftButton);
        // Reached after the edit dialog has closed, since the click on Edit returns only then;
        // this closes the book itself.
        types.OnOK();
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        *app->GetMainWnd(), { QStringLiteral("Справочники"), QStringLiteral("Кабели"), QStringLiteral("Типы ...") }));
    // Both handlers must have run; otherwise the colour was never edited and the wait below could
    // only time out.
    ASSERT_EQ(dialogs.runs(), 2);
    // Red must vanish as well as blue appear, so a plan that is only partly repainted does not
    // pass.
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownIn(blue) > 0 && shownIn(red) == 0; }))
        << shownIn(red) << " red pixels, " << shownIn(blue) << " blue";
    EXPECT_EQ(view->GetTransit(), transit);
}

TEST_F(PackingPlanPage, PrintButtonPrintsThePlanOnOnePageThroughThePrintersDialog)
{
    // Reading the PDF back needs external tools; without them the test is skipped rather than
    // failed.
    const QString missing = PdfPages::toolsMissing();
    if (!missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("план размещения.pdf"));
    // Prepared before the click. The flag is shared because it is set later, when the printer
    // dialog opens during the click.
    const std::shared_ptr<bool> shown = printNextIntoFile(pdf);
    ASSERT_TRUE(UserActions::clickToolBarButton(frame(), 10714));
    ASSERT_TRUE(*shown);
    ASSERT_EQ(PdfPages::pageCount(pdf), 1);
    const QImage page = PdfPages::render(pdf, 1, 30);
    ASSERT_FALSE(page.isNull());
    // Each pixel that is not opaque white adds 1. A page with at most 100 of them is taken as
    // blank, so a plan that failed to draw is caught even though a page was printed.
    int drawn = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x)
            drawn += page.pixel(x, y) != qRgb(255, 255, 255);
    }
    EXPECT_GT(drawn, 100);
}
