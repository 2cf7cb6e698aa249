/*
 * Drives the main frame, its toolbar and its status bar with real child windows opened by the
 * fixture. The first test looks windows up by what their projects hold. The second hangs hand-made
 * nodes in a project tree and reads the flag buttons after each selection, so data runs from a
 * transit's products filter through the current node to the button state. The third works on the
 * status bar alone.
 */
#include "ProjectWindowFixture.h"

#include "app/CDRNStatusBar.h"
#include "fw/CMenu.h"
#include "model/CJBSTransit.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>

namespace {

// The cast is unchecked, so the frame's active document must be a TestProjectDocument. A reference
// is returned, so an id or name set through it reaches the project the main frame searches.
CJBSProject& projectOf(CChildFrame* frame)
{
    return static_cast<TestProjectDocument*>(frame->GetActiveDocument())->project;
}

} // namespace

TEST_F(ProjectWindowTest, TheMainFrameFindsAProjectWindowByIdNameOrUniqueId)
{
    CChildFrame* first = openProjectWindow();
    CChildFrame* second = openProjectWindow();
    ASSERT_TRUE(first && second && first != second);
    projectOf(first).SetId(CDatabaseId(4));
    projectOf(first).SetName(QStringLiteral("Harbour"));
    projectOf(second).SetId(CDatabaseId(9));
    projectOf(second).SetName(QStringLiteral("Bridge"));

    EXPECT_EQ(mainFrame->FindChildByProjectId(CDatabaseId(9)), second);
    EXPECT_EQ(mainFrame->FindChildByProjectId(CDatabaseId(5)), nullptr);
    // The name lookup ignores case but does not trim: the trailing space makes the next one miss.
    EXPECT_EQ(mainFrame->FindChildByProjectName(QStringLiteral("hARBOUR")), first);
    EXPECT_EQ(mainFrame->FindChildByProjectName(QStringLiteral("Harbour ")), nullptr);
    EXPECT_EQ(mainFrame->FindChildByProjectUid(projectOf(second).GetUid()), second);
    // One character after a complete unique id must miss, so matching the beginning is not enough.
    EXPECT_EQ(
        mainFrame->FindChildByProjectUid(projectOf(second).GetUid().toLower() + QLatin1Char('x')),
        nullptr);
    EXPECT_EQ(mainFrame->GetProjectOf(first), &projectOf(first));
}

TEST_F(ProjectWindowTest, TheFlagButtonsFollowTheSelectedNode)
{
    CChildFrame* frame = openProjectWindow(2);
    ASSERT_TRUE(frame);
    CJBSProject& project = projectOf(frame);
    CJBSTransit* plain = project.GetTransits().GetAt(0);
    CJBSTransit* ex = project.GetTransits().GetAt(1);
    // One transit has Ex and Emc, the other Emc alone. Only Emc is common to both, which is what
    // the project node must show.
    ex->GetUIConfig().GetProductsFilter().SetTypeFlags(
        CJBSProductsFilter::TypeEx | CJBSProductsFilter::TypeEmc);
    plain->GetUIConfig().GetProductsFilter().SetTypeFlags(CJBSProductsFilter::TypeEmc);

    CProjectTreeView* tree = frame->GetTreeView();
    const auto node = [](QTreeWidgetItem* item, int type, CJBSObject* object) {
        item->setData(0, CProjectTreeView::NodeTypeRole, type);
        item->setData(0, CProjectTreeView::NodeObjectRole, QVariant::fromValue<void*>(object));
        return item;
    };
    QTreeWidgetItem* root = node(new QTreeWidgetItem(tree), 0, &project);
    QTreeWidgetItem* exNode = node(new QTreeWidgetItem(root), 1, ex);
    // The node carries no object, so its flags can come only from the transit node above it.
    QTreeWidgetItem* exPlan = node(new QTreeWidgetItem(exNode), 3, nullptr);
    QTreeWidgetItem* cables = node(new QTreeWidgetItem(exNode), 14, nullptr);

    struct Case {
        const char* node;
        QTreeWidgetItem* item;
        bool enabled;
        bool ex;
        bool emc;
    };
    const Case cases[] = {
        { "project: the flags every transit has", root, true, false, true },
        { "transit", exNode, true, true, true },
        { "a node below a transit", exPlan, true, true, true },
        { "transit cables: disabled, showing no flag", cables, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.node);
        tree->setCurrentItem(c.item);
        mainFrame->OnIdleUpdateCmdUI();
        EXPECT_EQ(toolBarButton(mainFrame->GetMainToolBar(), 13022)->isEnabled(), c.enabled);
        EXPECT_EQ(toolBarButton(mainFrame->GetMainToolBar(), 13022)->isChecked(), c.ex);
        EXPECT_EQ(toolBarButton(mainFrame->GetMainToolBar(), 13023)->isChecked(), c.emc);
        EXPECT_FALSE(toolBarButton(mainFrame->GetMainToolBar(), 13024)->isChecked());
    }
}

TEST_F(ProjectWindowTest, TheStatusBarShowsItsSecondPaneForTheViewsThatAskForIt)
{
    CDRNStatusBar* bar = mainFrame->GetStatusBar();
    ASSERT_TRUE(bar);
    // Hidden first, so the bar's visibility below is the work of ShowExtraPane(true). Hiding the
    // pane afterwards must leave the bar shown.
    bar->hide();
    bar->ShowExtraPane(true);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(bar->extraPane()->isVisible());
    EXPECT_EQ(bar->extraPane()->width(), 100);
    bar->ShowExtraPane(false);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->extraPane()->isVisible());
}
