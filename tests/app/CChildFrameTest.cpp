/*
 * Drives an open project window through its splitter, tree, toolbars and command routing, using
 * TestPage objects that record what they were made for, saved and reset. The centre is
 * SwitchRightPane: it finds or makes the page for a page number, gives it an object, shows the
 * toolbar that belongs to it and keeps the page it replaces hidden under the splitter. Selecting a
 * tree node ends in such a switch too. Most checks therefore switch first and then ask the frame
 * which page, toolbar or command handler is in charge.
 */
#include "ProjectWindowFixture.h"

#include "app/AppGlobals.h"
#include "app/CDRNSplitterWnd.h"
#include "fw/CCmdUI.h"
#include "fw/CMenu.h"
#include "fw/ControlId.h"
#include "fw/RegisteredMessage.h"
#include "model/CJBSTransit.h"
#include "ui/controls/CToolBarColumns.h"

#include <QAction>
#include <QApplication>
#include <QDragEnterEvent>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QToolBar>

namespace {

// The page in view carries this id of the pane, while a kept page carries its own page number, so
// the id alone tells the shown page from the hidden ones.
const int rightPaneId = fw::IdPaneFirst + 1;

/// The hidden pages of the right pane by their control ids.
QList<int> hiddenPageIds(CChildFrame* frame)
{
    QList<int> ids;
    for (QWidget* child :
        frame->GetMainSplitter()->findChildren<TestPage*>(Qt::FindDirectChildrenOnly)) {
        if (fw::controlId(child) != rightPaneId)
            ids.append(fw::controlId(child));
    }
    // The order of the children says nothing about the pages, so the ids are sorted to compare
    // with a fixed list.
    std::sort(ids.begin(), ids.end());
    return ids;
}

/// The page toolbars shown, by number.
QList<int> shownToolBars(CChildFrame* frame)
{
    QList<int> shown;
    // The loop relies on the toolbar numbers being consecutive from the first enumerator to the
    // last.
    for (int which = CChildFrame::PackingPlanToolBar; which <= CChildFrame::DrawingsToolBar;
         ++which) {
        // isHidden tells the toolbar's own state; isVisible would also be false when only a window
        // above it is not shown.
        if (!frame->GetPageToolBar(CChildFrame::PageToolBar(which))->isHidden())
            shown.append(which);
    }
    return shown;
}

} // namespace

TEST_F(ProjectWindowTest, TwoTransitsInTurnAlternateBetweenTwoKeptForms)
{
    CChildFrame* frame = openProjectWindow(2);
    ASSERT_TRUE(frame);
    CJBSTransits& transits
        = static_cast<TestProjectDocument*>(frame->GetActiveDocument())->project.GetTransits();
    CJBSTransit* first = transits.GetAt(0);
    CJBSTransit* second = transits.GetAt(1);
    CDRNSplitterWnd* splitter = frame->GetMainSplitter();
    TestPage* settingsPage = rightPage(frame);
    ASSERT_TRUE(settingsPage);
    EXPECT_EQ(settingsPage->madeFor, 1);

    // The second argument asks for the page being left to be stored into its object. In either
    // case that page is reset, which the count of 1 on the settings page shows.
    splitter->SwitchRightPane(2, true, first);
    TestPage* formA = rightPage(frame);
    ASSERT_NE(formA, settingsPage);
    EXPECT_EQ(formA->object, first);
    EXPECT_TRUE(formA->isVisible());
    EXPECT_TRUE(settingsPage->isHidden());
    EXPECT_EQ(settingsPage->resets, 1);
    EXPECT_EQ(frame->GetActiveView(), formA);

    // The page number stays 2 and only the object changes. The form in view is not given the new
    // object in place: it saves into the first transit, lets go of it and is hidden, and another
    // form is made for the second.
    splitter->SwitchRightPane(2, true, second);
    TestPage* formB = rightPage(frame);
    ASSERT_NE(formB, formA);
    EXPECT_EQ(formA->saved, QList<CJBSObject*> { first });
    EXPECT_EQ(formA->object, nullptr);
    EXPECT_EQ(formB->object, second);
    EXPECT_EQ(hiddenPageIds(frame), (QList<int> { 1, 2 }));

    // The hidden form of the first transit comes back; the other takes its place.
    splitter->SwitchRightPane(2, true, first);
    EXPECT_EQ(rightPage(frame), formA);
    EXPECT_EQ(formA->object, first);
    EXPECT_EQ(formB->saved, QList<CJBSObject*> { second });
    // The two forms have changed places: formA has the pane's id again and formB is kept under 2,
    // so the hidden ids read the same as before.
    EXPECT_EQ(hiddenPageIds(frame), (QList<int> { 1, 2 }));

    // Without storing, the old form only forgets its object: its edits are dropped.
    splitter->SwitchRightPane(
        1, false, &static_cast<TestProjectDocument*>(frame->GetActiveDocument())->project);
    EXPECT_EQ(rightPage(frame), settingsPage);
    // The single entry dates from the switch to the second transit. The resets add up to 2: one
    // from that switch, one from this switch without storing.
    EXPECT_EQ(formA->saved, QList<CJBSObject*> { first });
    EXPECT_EQ(formA->resets, 2);
}

TEST_F(ProjectWindowTest, SpecificationPagesSwapTheirIdsAndReportsAreNeverReused)
{
    CChildFrame* frame = openProjectWindow();
    ASSERT_TRUE(frame);
    CDRNSplitterWnd* splitter = frame->GetMainSplitter();

    splitter->SwitchRightPane(8, false, nullptr);
    TestPage* transitSpec = rightPage(frame);
    EXPECT_EQ(transitSpec->configuredFor, 8);
    splitter->SwitchRightPane(9, false, nullptr);
    TestPage* projectSpec = rightPage(frame);
    ASSERT_NE(projectSpec, transitSpec);
    // On leaving the pane the page gets its page number back as its id, and the next switch to 8
    // brings this same page back instead of making one.
    EXPECT_EQ(fw::controlId(transitSpec), 8);
    splitter->SwitchRightPane(8, false, nullptr);
    EXPECT_EQ(rightPage(frame), transitSpec);
    EXPECT_EQ(fw::controlId(projectSpec), 9);

    splitter->SwitchRightPane(21, false, nullptr);
    TestPage* report = rightPage(frame);
    splitter->SwitchRightPane(22, false, nullptr);
    splitter->SwitchRightPane(21, false, nullptr);
    // Comparing the pointers means something only because the first report still exists; a deleted
    // page's address could be given to the new one.
    EXPECT_NE(rightPage(frame), report);
    // A report leaves the pane with id 0, not 21, so it is not taken for a kept page when 21 is
    // asked for again.
    EXPECT_EQ(fw::controlId(report), 0);
}

TEST_F(ProjectWindowTest, EachPageShowsItsOwnToolbar)
{
    CChildFrame* frame = openProjectWindow(2);
    ASSERT_TRUE(frame);
    CJBSTransits& transits
        = static_cast<TestProjectDocument*>(frame->GetActiveDocument())->project.GetTransits();
    // The configuration id is the one thing that sets the second transit apart, and page 6 chooses
    // its toolbar by it.
    transits.GetAt(1)->SetConfigId(CDatabaseId(7));
    EXPECT_TRUE(shownToolBars(frame).isEmpty());
    for (int which = CChildFrame::PackingPlanToolBar; which <= CChildFrame::DrawingsToolBar; ++which) {
        auto* bar = qobject_cast<CToolBarColumns*>(frame->GetPageToolBar(CChildFrame::PageToolBar(which)));
        ASSERT_TRUE(bar) << which;
        EXPECT_EQ(bar->orientation(), Qt::Vertical) << "one button per row";
    }

    struct Case {
        int page;
        CJBSObject* object;
        QList<int> toolBars;
    };
    // Page 6 comes three times in a row, plain, configured, plain, so the toolbar has to follow
    // the object in both directions while the page number stays the same. The last case expects an
    // empty list: the toolbar of page 19 must go when a page without one is shown.
    const Case cases[] = {
        { 6, transits.GetAt(0), { CChildFrame::PackingPlanToolBar } },
        { 6, transits.GetAt(1), { CChildFrame::ConfiguredPackingPlanToolBar } },
        { 6, transits.GetAt(0), { CChildFrame::PackingPlanToolBar } },
        { 8, nullptr, { CChildFrame::SpecificationToolBar } },
        { 23, nullptr, { CChildFrame::SpecificationToolBar } },
        { 10, nullptr, { CChildFrame::DrawingToolBar } },
        { 19, nullptr, { CChildFrame::DrawingsToolBar } },
        { 2, transits.GetAt(0), {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        frame->GetMainSplitter()->SwitchRightPane(c.page, false, c.object);
        EXPECT_EQ(shownToolBars(frame), c.toolBars);
    }
}

TEST_F(ProjectWindowTest, TheTreeServesItsCommandsWhicheverWindowHasTheFocus)
{
    CChildFrame* frame = openProjectWindow();
    ASSERT_TRUE(frame);
    CommandTree* tree = replaceTree(frame);
    ASSERT_TRUE(tree);
    // A widget has the keyboard focus only inside the active window, so without this the hasFocus
    // check below could not hold.
    QApplication::setActiveWindow(mainFrame);
    frame->GetMainSplitter()->SwitchRightPane(2, false, nullptr);
    TestPage* page = rightPage(frame);
    ASSERT_EQ(frame->GetActiveView(), page);

    // A form of the right pane is active and its control has the focus.
    page->edit->setFocus();
    ASSERT_TRUE(page->edit->hasFocus());
    // HasHandler only asks whether someone takes the command. It does not run it: the tree's
    // counter is 1 after the real routing that follows, not 2.
    EXPECT_TRUE(mainFrame->OnCmdMsg(treeOnlyCommand, fw::CmdCode::HasHandler, nullptr));
    EXPECT_TRUE(mainFrame->routeCommand(treeOnlyCommand));
    EXPECT_EQ(tree->treeOnlyCommands, 1);

    // A command that several windows take goes to the focused one first.
    EXPECT_TRUE(mainFrame->routeCommand(treeCommand));
    EXPECT_EQ(page->edit->commands, 1);
    EXPECT_EQ(tree->commands, 0);
    tree->setFocus();
    EXPECT_TRUE(mainFrame->routeCommand(treeCommand));
    EXPECT_EQ(tree->commands, 1);
    EXPECT_EQ(page->edit->commands, 1);

    // An id that no window handles makes the routing report false, so the true results above do
    // carry meaning.
    EXPECT_FALSE(mainFrame->routeCommand(treeOnlyCommand + 1));
}

TEST_F(ProjectWindowTest, TheToolbarCommandTogglesThePageToolbarOrFallsToTheMainFrame)
{
    CChildFrame* frame = openProjectWindow();
    ASSERT_TRUE(frame);
    CProjectTreeView* tree = frame->GetTreeView();
    // Hand-made nodes in place of those the project gave.
    tree->clear();
    auto* project = new QTreeWidgetItem(tree);
    project->setData(0, CProjectTreeView::NodeTypeRole, 0);
    auto* spec = new QTreeWidgetItem(project);
    spec->setData(0, CProjectTreeView::NodeTypeRole, 8);
    project->setExpanded(true);
    QToolBar* specBar = frame->GetPageToolBar(CChildFrame::SpecificationToolBar);

    // Selecting the node shows its page and with it the page's toolbar.
    tree->setCurrentItem(spec);
    EXPECT_EQ(frame->GetSelectedPageType(), 8);
    EXPECT_FALSE(specBar->isHidden());
    fw::CCmdUI shown(fw::IdViewToolbar, nullptr);
    EXPECT_TRUE(frame->OnCmdMsg(fw::IdViewToolbar, fw::CmdCode::Update, &shown));
    // The command toggles: the first routing hides the toolbar and the second shows it again, with
    // the page unchanged throughout.
    EXPECT_TRUE(mainFrame->routeCommand(fw::IdViewToolbar));
    EXPECT_TRUE(specBar->isHidden());
    EXPECT_TRUE(mainFrame->routeCommand(fw::IdViewToolbar));
    EXPECT_FALSE(specBar->isHidden());

    // The project node's page has no toolbar: the main frame's own toolbar answers.
    tree->setCurrentItem(project);
    // Node types and page numbers are separate scales: type 0 gives page 1, while type 8 above
    // happened to give page 8.
    EXPECT_EQ(frame->GetSelectedPageType(), 1);
    // False means the frame declines, which lets the routing carry the command on to the main
    // frame.
    EXPECT_FALSE(frame->OnViewToolbar());
    fw::CCmdUI declined(fw::IdViewToolbar, nullptr);
    EXPECT_FALSE(frame->OnCmdMsg(fw::IdViewToolbar, fw::CmdCode::Update, &declined));
}

TEST_F(ProjectWindowTest, FilesDraggedOverAProjectWindowAreTakenWithoutEffect)
{
    CChildFrame* frame = openProjectWindow();
    ASSERT_TRUE(frame);
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(settings.filePath(QStringLiteral("project.xml"))) });
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(frame->GetTreeView(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    // The event is accepted although its action is turned from copy into ignore: the window takes
    // the drag, but nothing is to be done with the files.
    EXPECT_EQ(enter.dropAction(), Qt::IgnoreAction);
}

TEST_F(ProjectWindowTest, AProjectWindowOpensMaximisedAndTheSelectedNodeGivesThePageType)
{
    CChildFrame* frame = openProjectWindow();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->subWindow()->isMaximized());
    // Before any node has been selected here the page number is 0, which no pair in the table
    // below yields.
    EXPECT_EQ(frame->GetSelectedPageType(), 0);
    CProjectTreeView* tree = frame->GetTreeView();
    // Each pair is a node type and the page it must give. Several types may share a page: 6 and 7
    // both give 11, and 3 and 19 both give 6.
    const int pages[][2] = { { 0, 1 }, { 1, 2 }, { 2, 3 }, { 3, 6 }, { 6, 11 }, { 7, 11 }, { 8, 8 },
        { 9, 9 }, { 10, 10 }, { 19, 6 } };
    for (const auto& [type, page] : pages) {
        SCOPED_TRACE(type);
        auto* item = new QTreeWidgetItem(tree);
        item->setData(0, CProjectTreeView::NodeTypeRole, type);
        tree->setCurrentItem(item);
        EXPECT_EQ(frame->GetSelectedPageType(), page);
    }
}

TEST_F(ProjectWindowTest, SelectingATreeNodeShowsItsPageForItsObject)
{
    CChildFrame* frame = openProjectWindow(2);
    ASSERT_TRUE(frame);
    CProjectTreeView* tree = frame->GetTreeView();
    tree->OnInitialUpdate();
    QTreeWidgetItem* root = tree->topLevelItem(0);
    ASSERT_TRUE(root);
    // The project has two transits, yet the second is the third child, so something else stands
    // among the root's children. The type check stops the test if the order differs.
    QTreeWidgetItem* secondTransit = root->child(2);
    ASSERT_EQ(tree->GetNodeType(secondTransit), 1);

    tree->setCurrentItem(secondTransit->child(0));
    EXPECT_EQ(rightPage(frame)->madeFor, 14);
    // The node below the transit has a page of its own, 14, but the page is given the transit's
    // object.
    EXPECT_EQ(rightPage(frame)->object, tree->GetNodeObject(secondTransit));
    tree->setCurrentItem(root);
    EXPECT_EQ(rightPage(frame)->madeFor, 1);
    EXPECT_EQ(rightPage(frame)->object, tree->GetNodeObject(root));
}

TEST_F(ProjectWindowTest, ToolbarCheckGoesToTheFirstVisiblePageToolbar)
{
    CChildFrame* frame = openProjectWindow();
    ASSERT_TRUE(frame);
    frame->ShowPageToolBars(1, nullptr);
    // Page 1 has no toolbar, so there is nothing to ask and the answer is 0. Once page 6 shows the
    // toolbar with this button the answer is 1, for checking and unchecking alike.
    EXPECT_EQ(frame->CheckToolbarButton(10713, 1), 0);

    frame->ShowPageToolBars(6, nullptr);
    QAction* button = toolBarButton(frame->GetPageToolBar(CChildFrame::PackingPlanToolBar), 10713);
    ASSERT_TRUE(button);
    EXPECT_EQ(frame->CheckToolbarButton(10713, 1), 1);
    EXPECT_TRUE(button->isChecked());
    EXPECT_EQ(frame->CheckToolbarButton(10713, 0), 1);
    EXPECT_FALSE(button->isChecked());

    // Only the first visible toolbar is asked, even when a later one has the button.
    frame->ShowPageToolBars(10, nullptr);
    // Page 10 brings up only its own toolbar; showing this one by hand makes two visible at once.
    frame->GetPageToolBar(CChildFrame::DrawingsToolBar)->show();
    EXPECT_EQ(frame->CheckToolbarButton(40032, 1), 0);
    EXPECT_FALSE(
        toolBarButton(frame->GetPageToolBar(CChildFrame::DrawingsToolBar), 40032)->isChecked());
}

TEST_F(ProjectWindowTest, TheJournalImportSelectsItsNodesAmongTheVisibleOnes)
{
    CChildFrame* frame = openProjectWindow();
    ASSERT_TRUE(frame);
    CProjectTreeView* tree = frame->GetTreeView();
    tree->clear();
    auto* root = new QTreeWidgetItem(tree);
    auto* collapsed = new QTreeWidgetItem(root);
    auto* hiddenGroups = new QTreeWidgetItem(collapsed);
    // This node has the wanted type and comes before the other one in the tree, but its parent
    // stays collapsed. A search through all nodes would stop here and fail the check below.
    hiddenGroups->setData(0, CProjectTreeView::NodeTypeRole, 14);
    auto* groups = new QTreeWidgetItem(root);
    groups->setData(0, CProjectTreeView::NodeTypeRole, 14);
    auto* cables = new QTreeWidgetItem(root);
    cables->setData(0, CProjectTreeView::NodeTypeRole, 18);
    root->setExpanded(true);

    frame->SelectJournalImportNode();
    EXPECT_EQ(tree->currentItem(), groups);

    frame->ShowImportSummary();
    EXPECT_EQ(tree->currentItem(), cables);
    // Selecting the node of type 18 also switches the right pane, here to page 20.
    EXPECT_EQ(rightPage(frame)->madeFor, 20);

    delete groups;
    // Deleting a tree item deletes its children and takes them out of the tree, so this removes
    // the hidden node as well. With no node of type 14 left, the selection is cleared instead of
    // staying on the cables node.
    delete hiddenGroups->parent();
    frame->SelectJournalImportNode();
    EXPECT_EQ(tree->currentItem(), nullptr);
}

TEST_F(ProjectWindowTest, StoringThePageWritesItIntoItsObjectAndKeepsItShown)
{
    CChildFrame* frame = openProjectWindow(1);
    ASSERT_TRUE(frame);
    CJBSTransit* transit
        = static_cast<TestProjectDocument*>(frame->GetActiveDocument())->project.GetTransits().GetAt(0);
    frame->GetMainSplitter()->SwitchRightPane(2, false, transit);
    TestPage* page = rightPage(frame);
    frame->GetMainSplitter()->StoreFormToModel();
    EXPECT_EQ(page->saved, QList<CJBSObject*> { transit });
    // Storing by itself does not reset the page. Only a switch makes it let go of its object, so
    // the user can go on editing the same form.
    EXPECT_EQ(page->resets, 0);
    EXPECT_EQ(rightPage(frame), page);
}

TEST_F(ProjectWindowTest, PrintAndDiameterRefreshReachThePages)
{
    CChildFrame* frame = openProjectWindow();
    ASSERT_TRUE(frame);
    TestPage* settingsPage = rightPage(frame);
    frame->GetMainSplitter()->SwitchRightPane(2, false, nullptr);
    TestPage* transitPage = rightPage(frame);

    frame->GetMainSplitter()->PrintView();
    frame->GetMainSplitter()->PrintPreviewView();
    // Printing is put off until events are served: the count is still 0 right after the call and
    // becomes 1 after the next pass.
    EXPECT_EQ(transitPage->prints, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(transitPage->prints, 1);
    EXPECT_EQ(transitPage->printPreviews, 1);
    EXPECT_EQ(settingsPage->prints, 0);

    // The refresh goes to every page, shown or kept, once.
    RegisteredMessage::post(frame, AppGlobals::cablesPipesDiamsRefreshMessage());
    // The second pass serves whatever the first one posted, so a refresh delivered twice would
    // show up as a count of 2.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(transitPage->diameterRefreshes, 1);
    EXPECT_EQ(settingsPage->diameterRefreshes, 1);
}
