/*
 * Runs the project tree view over a real project, with a small document and a page host that
 * records calls in place of the program's own. A test adds transits to the project, builds the
 * tree with OnInitialUpdate and then selects nodes or changes transits. Selecting a node makes the
 * tree ask the host above its pane for a page; a transit's status changes reach the tree as its
 * observer. Node types are compared as plain numbers: 14 is the first group under the root, 1 a
 * transit, and 9 and 17 the project nodes after the transits.
 */
#include "ui/views/CProjectTreeView.h"

#include "fw/CDocument.h"
#include "fw/ProjectDocument.h"
#include "fw/RightPaneHost.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QCoreApplication>
#include <QDir>
#include <QCursor>
#include <QHelpEvent>
#include <QTest>
#include <QWheelEvent>
#include <QMainWindow>
#include <QStatusBar>
#include <QToolTip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Gives the tree its project and lets a test pretend, through a plain flag, that a worker is
// changing it. Refreshing is reduced to setting the modified flag, so changes in the tree come
// from the tree's own methods.
class TreeDocument : public fw::CDocument, public ProjectDocument {
public:
    // The document is a member of the fixture, so it must not delete itself when its last view
    // goes.
    TreeDocument() { SetAutoDelete(false); }
    CJBSProject* GetProject() override { return &project; }
    void SetModifiedAndRefresh(bool modified, CJBSObject*) override { SetModifiedFlag(modified); }
    int ShowPackingPlanNode(bool) override { return 0; }
    bool IsProjectBusy() const override { return busy; }
    CJBSProject project { CJBSTransitUIConfig() };
    /// Whether a worker changes the project.
    bool busy = false;
};

// The arguments of one SwitchRightPane call, kept so that a test can check them afterwards.
struct PageSwitch {
    int page;
    bool storeOld;
    CJBSObject* object;
};

/// Stands in for the splitter above the tree's pane: records the pages asked for.
class RecordingHost : public QMainWindow, public RightPaneHost {
public:
    // Records and switches nothing, so selecting a node has no effect on the project through a
    // page.
    void SwitchRightPane(int page, bool storeOld, CJBSObject* object) override
    {
        switches.push_back({ page, storeOld, object });
    }
    void StoreFormToModel() override { ++stores; }
    void PrintView() override { }
    void PrintPreviewView() override { }
    std::vector<PageSwitch> switches;
    int stores = 0;
};

/// A tree over a project of its own, placed as a project window places it: in a pane whose
/// parent is the page host.
class ProjectTreeViewTest : public testing::Test {
protected:
    // Pane and tree are plain pointers owned through Qt: the host takes the pane, the layout makes
    // the tree the pane's child. A test may still delete the tree itself, as Qt then takes it out
    // of its parent.
    ProjectTreeViewTest()
    {
        pane = new QWidget;
        host.setCentralWidget(pane);
        tree = new CProjectTreeView;
        (new QVBoxLayout(pane))->addWidget(tree);
        document.AddView(tree);
        host.resize(500, 700);
    }

    CJBSProject& project() { return document.project; }
    // Adds the transit to the project alone. The tree shows it after the next OnInitialUpdate, or
    // when handed it through AddTransit or InsertTransitNode.
    CJBSTransit* addTransit(const QString& name, std::uint32_t products = 0)
    {
        CJBSTransit* transit = project().NewTransit();
        transit->SetName(name);
        transit->GetUIConfig().GetProductsFilter().SetTypeFlags(products);
        return transit;
    }
    QTreeWidgetItem* root() const { return tree->topLevelItem(0); }
    // The first direct child of the root with this type, or null when there is none; deeper nodes
    // are not searched.
    QTreeWidgetItem* rootChild(int type) const
    {
        for (int index = 0; index < root()->childCount(); ++index) {
            if (tree->GetNodeType(root()->child(index)) == type)
                return root()->child(index);
        }
        return nullptr;
    }
    static int stateImage(const QTreeWidgetItem* item)
    {
        return item->data(0, CProjectTreeView::StateImageRole).toInt();
    }

    // Declared before the host and so destroyed after it: the tree, which the host's widgets own,
    // goes while its document and project still exist.
    TreeDocument document;
    RecordingHost host;
    QWidget* pane;
    CProjectTreeView* tree;
};

TEST_F(ProjectTreeViewTest, WithoutTransitsRootAndGroupsOnly)
{
    project().SetName(QStringLiteral("Станция"));
    tree->OnInitialUpdate();
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(root()->text(0), QStringLiteral("Станция"));
    ASSERT_EQ(root()->childCount(), 1);
    EXPECT_EQ(tree->GetNodeType(root()->child(0)), 14);
    EXPECT_EQ(root()->child(0)->childCount(), 2);
    EXPECT_EQ(stateImage(root()), 0);
    EXPECT_EQ(host.statusBar()->currentMessage(),
        QStringLiteral("Заполнение информации о проекте и добавление кабельных вводов. "
                       "Количество вводов: 0"));
    // Building the tree selects nothing, so no page is asked for until a node is chosen.
    EXPECT_EQ(tree->currentItem(), nullptr);
}

TEST_F(ProjectTreeViewTest, NodesCarryTheirObjectsAndTexts)
{
    CJBSTransit* first = addTransit(QStringLiteral("Ввод 1"));
    CJBSTransit* second = addTransit(QStringLiteral("Ввод 2"));
    second->SetModified(true);
    tree->OnInitialUpdate();
    // The first group, the two transits and the two project nodes that appear once there is a
    // transit.
    ASSERT_EQ(root()->childCount(), 5);
    QTreeWidgetItem* firstItem = root()->child(1);
    QTreeWidgetItem* secondItem = root()->child(2);
    EXPECT_EQ(firstItem->text(0), QStringLiteral("Ввод 1"));
    EXPECT_EQ(secondItem->text(0), QStringLiteral("Ввод 2 (изм.)"));
    EXPECT_EQ(tree->GetNodeObject(firstItem), first);
    // The drawing node, two levels down, stands for its transit; project nodes for the project.
    QTreeWidgetItem* documentation = secondItem->child(secondItem->childCount() - 1);
    EXPECT_EQ(tree->GetNodeType(documentation->child(1)), 10);
    EXPECT_EQ(tree->GetNodeObject(documentation->child(1)), second);
    EXPECT_EQ(tree->FindTransitAncestor(documentation->child(1), 1), secondItem);
    EXPECT_EQ(tree->GetNodeObject(rootChild(17)), &project());
    EXPECT_EQ(tree->GetNodeObject(root()->child(0)->child(0)), &project());
    EXPECT_TRUE(documentation->isExpanded());
    EXPECT_FALSE(secondItem->isExpanded());
}

// The root shows the bits common to the transits: 3 and 5 share just 1, and after the second
// becomes 7 the root shows 3 & 7 = 3.
TEST_F(ProjectTreeViewTest, RootShowsTheFlagsEveryTransitHas)
{
    addTransit(QStringLiteral("A"), 1 | 2);
    CJBSTransit* second = addTransit(QStringLiteral("B"), 1 | 4);
    tree->OnInitialUpdate();
    EXPECT_EQ(stateImage(root()), 1);
    EXPECT_EQ(stateImage(root()->child(1)), 3);
    EXPECT_EQ(stateImage(root()->child(2)), 5);

    // Giving the second transit EMC too makes the root show Ex and EMC once refreshed.
    second->GetUIConfig().GetProductsFilter().SetTypeFlags(1 | 2 | 4);
    // UpdateTransitStateImage takes no argument, so a node below the changed transit is made
    // current first.
    tree->setCurrentItem(root()->child(2)->child(0));
    tree->UpdateTransitStateImage();
    EXPECT_EQ(stateImage(root()->child(2)), 7);
    EXPECT_EQ(stateImage(root()), 3);
}

TEST_F(ProjectTreeViewTest, ImportResultsShownOnceAfterTheRequest)
{
    // The request holds for one build: the group has a third child after the first OnInitialUpdate
    // and is back to two after the second.
    tree->ShowImportResultsOnRebuild();
    tree->OnInitialUpdate();
    QTreeWidgetItem* groups = root()->child(0);
    ASSERT_EQ(groups->childCount(), 3);
    EXPECT_EQ(tree->GetNodeType(groups->child(0)), 18);
    EXPECT_EQ(groups->child(0)->childCount(), 3);
    tree->OnInitialUpdate();
    // Looked up afresh, because the items held from before the rebuild may be gone.
    EXPECT_EQ(root()->child(0)->childCount(), 2);
}

TEST_F(ProjectTreeViewTest, SelectionShowsThePageOfEveryNode)
{
    addTransit(QStringLiteral("Ввод 1"));
    tree->ShowImportResultsOnRebuild();
    tree->OnInitialUpdate();
    // A node of a type the tree never builds falls back to the packing-plan page.
    auto* stray = new QTreeWidgetItem(root()->child(1));
    stray->setData(0, CProjectTreeView::NodeTypeRole, 4);
    // Indexed by node type: type 0 asks for page 1, type 6 for page 12, and types 3, 4 and 5 share
    // page 6.
    const int pages[]
        = { 1, 2, 3, 6, 6, 6, 12, 11, 8, 9, 10, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23 };

    // The page the window opened with shows the project: the first node chosen stores it.
    CJBSObject* previous = &project();
    int visited = 0;
    // Walks the tree in display order, so each step leaves one node for another and must cause
    // exactly one switch.
    for (QTreeWidgetItemIterator it(tree); *it; ++it, ++visited) {
        host.switches.clear();
        tree->setCurrentItem(*it);
        const int type = tree->GetNodeType(*it);
        ASSERT_EQ(host.switches.size(), 1u) << "type " << type;
        EXPECT_EQ(host.switches[0].page, pages[type]) << "type " << type;
        EXPECT_EQ(host.switches[0].object, tree->GetNodeObject(*it));
        // The old page is to be stored whenever the node left behind stood for an object.
        EXPECT_EQ(host.switches[0].storeOld, previous != nullptr);
        previous = tree->GetNodeObject(*it);
    }
    // The root, the first group with the 6 nodes below it, the transit, its 8 nodes, the stray one
    // and the 2 project nodes. A change in the tree's structure shows up here.
    EXPECT_EQ(visited, 1 + 7 + 1 + 8 + 1 + 2);
}

TEST_F(ProjectTreeViewTest, StatusBarFollowsSelectionExceptProjectCablesAndPipes)
{
    addTransit(QStringLiteral("Ввод 1"));
    tree->OnInitialUpdate();
    tree->setCurrentItem(root()->child(1));
    EXPECT_EQ(host.statusBar()->currentMessage(),
        QStringLiteral("Заполнение информации о кабельном вводе"));
    // The message stays that of the transit, as this node sets none of its own.
    tree->setCurrentItem(root()->child(0)->child(0));
    EXPECT_EQ(host.statusBar()->currentMessage(),
        QStringLiteral("Заполнение информации о кабельном вводе"));
}

TEST_F(ProjectTreeViewTest, NoPageWithoutTheSplitterAbove)
{
    // A second view of the same document, but with no parent and so no page host above it.
    // Selecting must then work without asking for a page.
    CProjectTreeView loose;
    document.AddView(&loose);
    addTransit(QStringLiteral("Ввод 1"));
    loose.OnInitialUpdate();
    loose.setCurrentItem(loose.topLevelItem(0));
    EXPECT_TRUE(host.switches.empty());
}

TEST_F(ProjectTreeViewTest, DesignStatusColoursTheTransitAndItsHint)
{
    // A new transit has no frame yet: red, and its hint says so.
    CJBSTransit* transit = addTransit(QStringLiteral("Ввод 1"));
    tree->OnInitialUpdate();
    QTreeWidgetItem* item = root()->child(1);
    EXPECT_EQ(item->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_TRUE(tree->NodeHint(item).startsWith(
        QStringLiteral("Не выбрана рама или не все ее параметры заданы.")));

    // Clears every status bit. The label turns black without a rebuild, because the transit tells
    // its observer.
    transit->ClearStatusFlags(~0);
    EXPECT_EQ(item->foreground(0).color(), QColor(0, 0, 0));
    EXPECT_EQ(tree->NodeHint(item), QStringLiteral("Модульный ввод корректно спроектирован"));

    // Two faults give two lines in the hint, the one for the missing frame first.
    transit->SetStatusFlags(1 | 8);
    EXPECT_EQ(item->foreground(0).color(), QColor(255, 0, 0));
    const QStringList lines = tree->NodeHint(item).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Не выбрана рама")));

    // Once the tree is gone, status changes reach nothing.
    delete tree;
    EXPECT_EQ(transit->GetStatusObserver(), nullptr);
    transit->ClearStatusFlags(~0);
}

// Status changes a worker makes, thousands of them, reach the labels through the UI thread:
// the worker touches no node, and the labels take the transits' last colours at a tick once
// no worker changes the project any more.
TEST_F(ProjectTreeViewTest, StatusChangesOfAWorkerRecolourTheLabelsOnTheUiThread)
{
    std::vector<CJBSTransit*> transits;
    for (const char* name : { "ПК-35", "ПК-40", "Т1", "ЩР-2А" })
        transits.push_back(addTransit(QString::fromUtf8(name)));
    tree->OnInitialUpdate();
    host.show();
    // Reads the colours straight from the labels, in tree order and for transit nodes alone, so it
    // shows what the user would see and not the transits' state.
    const auto colours = [this] {
        QList<QColor> shown;
        for (int index = 0; index < root()->childCount(); ++index) {
            if (tree->GetNodeType(root()->child(index)) == ProjectTreeNodes::TransitNode)
                shown << root()->child(index)->foreground(0).color();
        }
        return shown;
    };
    const QColor red(255, 0, 0);
    const QColor black(0, 0, 0);
    ASSERT_EQ(colours(), QList<QColor>(4, red));

    // Set before the thread starts and cleared after it is joined, so the plain bool is never
    // written while the worker runs.
    document.busy = true;
    std::thread worker([&transits] {
        // Ends with no bits set for any transit; the third alone then gets 16, which gives the
        // final black, black, red, black.
        for (int round = 0; round < 2000; ++round) {
            for (CJBSTransit* transit : transits) {
                transit->SetStatusFlags(8);
                transit->ClearStatusFlags(~0);
            }
        }
        transits[2]->SetStatusFlags(16);
    });
    // No events are processed between the start and the check below, so a changed colour there
    // could come only from the worker itself.
    worker.join();
    EXPECT_EQ(colours(), QList<QColor>(4, red)) << "the worker touched the nodes";
    // Lets events and timers run while the project still counts as busy; the labels must keep
    // their old colours through it.
    QTest::qWait(300);
    EXPECT_EQ(colours(), QList<QColor>(4, red)) << "the labels read the project while it was busy";

    document.busy = false;
    // The update comes at a later tick, so it is polled for and not expected at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return colours() == QList<QColor>({ black, black, red, black }); }));
}

TEST_F(ProjectTreeViewTest, HintOfTheNodeUnderTheRestingMouse)
{
    addTransit(QStringLiteral("Ввод 1"));
    tree->OnInitialUpdate();
    host.show();
    CPPToolTip& tip = tree->GetHintTip();
    // A short delay, so that the hint comes up soon after the cursor stops.
    tip.SetTiming(CPPToolTip::ShowDelay, 10);
    QTreeWidgetItem* transitItem = root()->child(1);
    const QPoint inside = tree->visualItemRect(transitItem).center();
    // Moves the real cursor, which needs the window shown and the point turned into screen
    // coordinates.
    QCursor::setPos(tree->viewport()->mapToGlobal(inside));
    ASSERT_TRUE(QTest::qWaitFor([&tip] { return tip.isVisible(); }, 5000));
    EXPECT_EQ(tip.GetCurrentTool().text, tree->NodeHint(transitItem));

    // The view's own tips show nothing; a wheel turn hides the hint.
    QHelpEvent help(QEvent::ToolTip, inside, tree->viewport()->mapToGlobal(inside));
    QCoreApplication::sendEvent(tree->viewport(), &help);
    EXPECT_FALSE(QToolTip::isVisible());
    QWheelEvent wheel(inside, tree->viewport()->mapToGlobal(inside), QPoint(), QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(tree->viewport(), &wheel);
    EXPECT_FALSE(tip.isVisible());
    // Takes the cursor off the tree, so that it does not rest on a node in a later test.
    QCursor::setPos(0, 0);
}

TEST_F(ProjectTreeViewTest, AddedTransitGoesAfterTheOthersAndBringsProjectNodes)
{
    tree->OnInitialUpdate();
    CJBSTransit* transit = addTransit(QStringLiteral("Ввод 1"), 2);
    tree->AddTransit(transit);
    ASSERT_EQ(root()->childCount(), 4);
    // The transit comes after the first group, and since it is the project's first, nodes 9 and 17
    // are added after it. The next transit goes in front of them without adding them again.
    const int types[] = { 14, 1, 9, 17 };
    for (int index = 0; index < 4; ++index)
        EXPECT_EQ(tree->GetNodeType(root()->child(index)), types[index]);
    EXPECT_EQ(tree->currentItem(), root()->child(1));
    // AddTransit must register the tree itself, because no rebuild follows that would do it.
    EXPECT_EQ(transit->GetStatusObserver(), tree);
    EXPECT_EQ(stateImage(root()), 2);
    EXPECT_TRUE(document.IsModified());
    EXPECT_EQ(root()->text(0), project().GetName() + QStringLiteral(" (изм.)"));

    CJBSTransit* second = addTransit(QStringLiteral("Ввод 2"));
    tree->AddTransit(second);
    EXPECT_EQ(tree->GetNodeObject(root()->child(2)), second);
    EXPECT_EQ(tree->GetNodeType(root()->child(3)), 9);
}

TEST_F(ProjectTreeViewTest, InsertedTransitsKeepTheRootOrderAndOpenNodes)
{
    addTransit(QStringLiteral("Ввод 1"));
    tree->OnInitialUpdate();
    QTreeWidgetItem* first = root()->child(1);
    first->setExpanded(true);
    tree->setCurrentItem(first->child(1));

    CJBSTransit* last = addTransit(QStringLiteral("Ввод 2"));
    CJBSTransit* front = addTransit(QStringLiteral("Ввод 0"));
    // With no node to go before, the transit is put after the last one but ahead of project nodes
    // 9 and 17. The call below names the first transit's node and so lands in front of it.
    QTreeWidgetItem* lastItem = tree->InsertTransitNode(last, nullptr, nullptr, false);
    QTreeWidgetItem* frontItem = tree->InsertTransitNode(front, nullptr, first, false);
    ASSERT_EQ(root()->childCount(), 6);
    const QTreeWidgetItem* order[]
        = { rootChild(14), frontItem, first, lastItem, rootChild(9), rootChild(17) };
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(root()->child(index), order[index]) << index;
    EXPECT_TRUE(first->isExpanded());
    EXPECT_TRUE(rootChild(14)->isExpanded());
    // Neither insertion moves the selection or closes a node, unlike AddTransit, which selects the
    // new transit.
    EXPECT_EQ(tree->currentItem(), first->child(1));
}

TEST_F(ProjectTreeViewTest, ModifiedMarkersFollowTheTransitBeingEdited)
{
    CJBSTransit* transit = addTransit(QStringLiteral("Ввод 1"));
    project().SetName(QStringLiteral("Станция"));
    tree->OnInitialUpdate();
    // The transit is edited through a node below it, yet the marker belongs on the transit's own
    // label.
    tree->setCurrentItem(root()->child(1)->child(0));
    transit->SetModified(true);
    tree->RefreshModifiedTexts();
    EXPECT_EQ(root()->child(1)->text(0), QStringLiteral("Ввод 1 (изм.)"));
    EXPECT_EQ(root()->text(0), QStringLiteral("Станция (изм.)"));

    // A change to the project keeps its marker while a saved transit is selected.
    transit->SetModified(false);
    project().SetModified(true);
    tree->RefreshModifiedTexts();
    EXPECT_EQ(root()->child(1)->text(0), QStringLiteral("Ввод 1"));
    EXPECT_EQ(root()->text(0), QStringLiteral("Станция (изм.)"));

    // A changed transit marks the root whichever node is selected, and after a rebuild.
    project().SetModified(false);
    transit->SetModified(true);
    tree->setCurrentItem(root());
    tree->RefreshModifiedTexts();
    EXPECT_EQ(root()->text(0), QStringLiteral("Станция (изм.)"));
    // A rebuild makes the labels anew, so the markers have to come from the modified flags and not
    // from the old texts.
    tree->OnInitialUpdate();
    EXPECT_EQ(root()->text(0), QStringLiteral("Станция (изм.)"));
    EXPECT_EQ(root()->child(1)->text(0), QStringLiteral("Ввод 1 (изм.)"));
}

TEST_F(ProjectTreeViewTest, PackingPlanNodeComesAndGoes)
{
    CJBSTransit* transit = addTransit(QStringLiteral("Ввод 1"));
    // Modules type 4 starts without a packing-plan node: 5 children, and 6 once the plan is shown.
    transit->SetModulesType(4);
    tree->OnInitialUpdate();
    QTreeWidgetItem* transitItem = root()->child(1);
    transitItem->setExpanded(true);
    tree->setCurrentItem(transitItem->child(0));
    // Returns 1 when the transit of the current node has the plan, or had it removed, as asked,
    // and 0 when there was nothing to do it to.
    ASSERT_EQ(tree->ShowPackingPlanNode(true), 1);
    ASSERT_EQ(transitItem->childCount(), 6);
    // The plan belongs straight after the components node, so it sits at index 3 and pushes the
    // rest down by one.
    QTreeWidgetItem* plan = transitItem->child(3);
    EXPECT_EQ(tree->GetNodeType(plan), 5);
    EXPECT_EQ(tree->GetNodeType(transitItem->child(2)), 2);
    EXPECT_EQ(tree->GetNodeObject(plan), transit);

    // Asked again from the components node, the plan that follows it is found, not doubled.
    tree->setCurrentItem(transitItem->child(2));
    EXPECT_EQ(tree->ShowPackingPlanNode(true), 1);
    EXPECT_EQ(transitItem->childCount(), 6);
    EXPECT_EQ(tree->ShowPackingPlanNode(false), 1);
    EXPECT_EQ(transitItem->childCount(), 5);
    EXPECT_EQ(tree->ShowPackingPlanNode(false), 0);

    // From the transit's own node, or a node after the plan, the plan is the transit's too.
    for (int selected : { -1, 4 }) {
        tree->setCurrentItem(selected < 0 ? transitItem : transitItem->child(selected));
        EXPECT_EQ(tree->ShowPackingPlanNode(true), 1);
        EXPECT_EQ(tree->ShowPackingPlanNode(true), 1);
        ASSERT_EQ(transitItem->childCount(), 6) << selected;
        EXPECT_EQ(tree->GetNodeType(transitItem->child(3)), 5);
        // The selection moves to the transit before the plan goes, so the removal does not depend
        // on which node the round began with.
        tree->setCurrentItem(transitItem);
        EXPECT_EQ(tree->ShowPackingPlanNode(false), 1);
    }
    // The project's node stands for no transit: none gets a plan.
    tree->setCurrentItem(root());
    EXPECT_EQ(tree->ShowPackingPlanNode(true), 0);
    EXPECT_EQ(transitItem->childCount(), 5);
}

TEST_F(ProjectTreeViewTest, SelectNextSiblingStepsAndEndsWithoutSelection)
{
    addTransit(QStringLiteral("Ввод 1"));
    tree->OnInitialUpdate();
    QTreeWidgetItem* transitItem = root()->child(1);
    tree->setCurrentItem(transitItem->child(0));
    tree->SelectNextSibling();
    EXPECT_EQ(tree->currentItem(), transitItem->child(1));
    // Node 17 is the last child of the root, so there is no next sibling and the selection becomes
    // empty instead of staying or wrapping round.
    tree->setCurrentItem(rootChild(17));
    tree->SelectNextSibling();
    EXPECT_EQ(tree->currentItem(), nullptr);
    tree->SelectRootItem();
    EXPECT_EQ(tree->currentItem(), root());
}

/// Renders a demonstration project into "project-tree.png" of the folder named by
/// KVX_TREE_SHOT when it is set (run under a display server to look at the tree).
TEST_F(ProjectTreeViewTest, DemonstrationProjectRenders)
{
    project().SetName(QStringLiteral("Демонстрационный проект"));
    // Without faults this transit is black, while the second gets one after the build, so the
    // picture holds both colours.
    addTransit(QStringLiteral("Ввод 1"), 1 | 2 | 4)->ClearStatusFlags(~0);
    CJBSTransit* faulty = addTransit(QStringLiteral("Ввод 2"), 1);
    faulty->SetModulesType(4);
    tree->OnInitialUpdate();
    faulty->SetStatusFlags(2);
    root()->child(1)->setExpanded(true);
    tree->setCurrentItem(root()->child(1)->child(3));
    host.show();
    // Draws the window into an image in memory, so the test checks the rendering even when no file
    // is written.
    const QImage shot = host.grab().toImage();
    EXPECT_FALSE(shot.isNull());
    const QByteArray folder = qgetenv("KVX_TREE_SHOT");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(shot.save(
            QDir(QString::fromLocal8Bit(folder)).filePath(QStringLiteral("project-tree.png"))));
    }
}

} // namespace
