#include "app/CChildFrame.h"

#include "app/AppGlobals.h"
#include "app/CDRNApp.h"
#include "app/CDRNSplitterWnd.h"
#include "app/CFilterTreeSplitterWnd.h"
#include "app/CommandIcons.h"
#include "app/RightPanePages.h"
#include "fw/CCmdUI.h"
#include "fw/CMenu.h"
#include "fw/RegisteredMessage.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "ui/controls/CToolBarColumns.h"
#include "ui/views/CProjectFilterTreeView.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"
#include "ui/views/TransitFlags.h"

#include <QAction>
#include <QDropEvent>
#include <QSignalBlocker>
#include <QToolBar>

#include <algorithm>

namespace {

/// Width of the left column and height of the search box, in pixels.
const int leftColumnWidth = 410;
const int searchBoxHeight = 85;

/// The Ex, EMC and fire-resistance commands; each stands for one product-filter flag.
const int firstTransitFlagCommand = 13022;
const int lastTransitFlagCommand = 13024;

/// Button 10703 of the packing-plan toolbars is a check box.
const int packingPlanCheckButton = 10703;

/// The page toolbars in the order they are created: which, caption string, buttons.
struct PageToolBarTable {
    CChildFrame::PageToolBar which;
    int caption;
    std::vector<int> commands;
};

const std::vector<PageToolBarTable>& pageToolBarTable()
{
    static const std::vector<PageToolBarTable> table {
        { CChildFrame::PackingPlanToolBar, 11715,
            { 10710, 10711, 10704, 10705, 10706, 10707, 10708, 10709, 10713, 10701, 10702, 10703,
                10712, 10714 } },
        { CChildFrame::ConfiguredPackingPlanToolBar, 11715,
            { 10710, 10704, 10705, 10701, 10702, 10703, 10712, 10714 } },
        { CChildFrame::DrawingToolBar, 13007, { 12720, 12721, 12722, 12724, 12723, 12725 } },
        { CChildFrame::SpecificationToolBar, 13006,
            { 12712, 12713, 12714, 12715, 12716, 12717, 13166 } },
        { CChildFrame::DrawingsToolBar, 40040,
            { 40032, 40033, 40034, 40036, 40035, 40038, 40037, 40039 } },
    };
    return table;
}

bool isSpecificationPage(int page)
{
    return page == 8 || page == 9 || (page >= 21 && page <= 23);
}

} // namespace

CChildFrame::CChildFrame()
{
    setAcceptDrops(true);
    addCommandEx(fw::IdViewToolbar, [this](int) { return OnViewToolbar(); });
    addUpdateRange(firstTransitFlagCommand, lastTransitFlagCommand,
        [this](fw::CCmdUI* ui) { OnUpdateTransitFlags(ui); });
}

CProjectTreeView* CChildFrame::GetTreeView() const
{
    return m_leftSplitter ? m_leftSplitter->GetTreeView() : nullptr;
}

QToolBar* CChildFrame::GetPageToolBar(PageToolBar which) const
{
    return m_pageToolBars[which - 1];
}

void CChildFrame::ActivateFrame(int showCommand)
{
    CMDIUpdateChildWnd::ActivateFrame(showCommand == ShowDefault ? ShowMaximized : showCommand);
    // The window gives its first control the focus, the search box: the tree's keys (Ctrl+V
    // pasting a transit among them) must work in a new project at once.
    if (CProjectTreeView* tree = GetTreeView(); tree && showCommand != ShowHide)
        tree->setFocus();
}

void CChildFrame::OnMDIActivate(bool activate, fw::CMDIChildWnd* activated, fw::CMDIChildWnd* deactivated)
{
    CMDIUpdateChildWnd::OnMDIActivate(activate, activated, deactivated);
    CProjectTreeView* tree = GetTreeView();
    if (!activate || !tree)
        return;
    // Before a node is selected the tree shows the project's text.
    QTreeWidgetItem* selected = tree->currentItem();
    tree->UpdateStatusBarText(selected ? tree->GetNodeType(selected) : ProjectTreeNodes::ProjectNode);
}

bool CChildFrame::OnCreateClient(const fw::CCreateContext* context)
{
    auto* mainSplitter = new CDRNSplitterWnd;
    if (!mainSplitter->CreateStatic(this, 1, 2)) {
        delete mainSplitter;
        return false;
    }
    setCentralWidget(mainSplitter);
    m_mainSplitter = mainSplitter;
    m_leftSplitter = new CFilterTreeSplitterWnd;
    if (!m_leftSplitter->CreateStatic(m_mainSplitter, 2, 1, m_mainSplitter->IdFromRowCol(0, 0)))
        return false;

    const QSize frame = size();
    if (!m_leftSplitter->CreateView(
            0, 0, [] { return new CProjectFilterTreeView; },
            QSize(leftColumnWidth, searchBoxHeight), context)
        || !m_leftSplitter->CreateView(
            1, 0,
            [] {
                CDRNApp* app = CDRNApp::current();
                return new CProjectTreeView(app ? app->GetStorage() : nullptr);
            },
            QSize(leftColumnWidth, frame.height() - searchBoxHeight), context)
        || !m_mainSplitter->CreateView(
            0, 1, [] { return RightPanePages::Create(1); },
            QSize(frame.width() - leftColumnWidth, frame.height()), context))
        return false;

    m_mainSplitter->SetColumnInfo(0, leftColumnWidth, 0);
    // A page in a window narrower or lower than it needs scrolls to what the window cannot show.
    m_mainSplitter->SetPaneScrolls(0, 1);
    m_leftSplitter->SetRowInfo(0, searchBoxHeight, 0);
    m_mainSplitter->RecalcLayout();
    m_leftSplitter->RecalcLayout();
    m_mainSplitter->SetActivePane(0, 0);
    return createPageToolBars();
}

bool CChildFrame::createPageToolBars()
{
    for (const PageToolBarTable& entry : pageToolBarTable()) {
        auto* bar = new CToolBarColumns(this);
        createToolBar(StringTable::text(entry.caption), entry.commands, bar);
        bar->setAllowedAreas(Qt::AllToolBarAreas);
        bar->setIconSize(QSize(32, 32));
        for (QAction* action : bar->actions()) {
            if (fw::CMenu::commandId(action) == packingPlanCheckButton)
                action->setCheckable(true);
        }
        CommandIcons::decorate(bar);
        bar->ArrangeInColumn();
        bar->hide();
        m_pageToolBars[entry.which - 1] = bar;
    }
    return true;
}

int CChildFrame::GetSelectedPageType() const
{
    CProjectTreeView* tree = GetTreeView();
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    if (!item)
        return 0;
    switch (const int type = tree->GetNodeType(item)) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 3;
    case 6:
    case 7:
        return 11;
    case 8:
    case 9:
    case 10:
        return type;
    default:
        return 6;
    }
}

void CChildFrame::ShowPageToolBars(int page, CJBSObject* object)
{
    if (page == 6) {
        auto* transit = dynamic_cast<CJBSTransit*>(object);
        m_noConfiguration = !transit || !transit->HasConfigId();
        // Only one of the two packing-plan toolbars is ever shown.
        GetPageToolBar(PackingPlanToolBar)->setVisible(m_noConfiguration);
        GetPageToolBar(ConfiguredPackingPlanToolBar)->setVisible(!m_noConfiguration);
    } else {
        GetPageToolBar(PackingPlanToolBar)->hide();
        GetPageToolBar(ConfiguredPackingPlanToolBar)->hide();
    }
    GetPageToolBar(SpecificationToolBar)->setVisible(isSpecificationPage(page));
    GetPageToolBar(DrawingToolBar)->setVisible(page == 10);
    GetPageToolBar(DrawingsToolBar)->setVisible(page == 19);
}

int CChildFrame::CheckToolbarButton(int id, int check)
{
    const auto visible = std::find_if(m_pageToolBars.begin(), m_pageToolBars.end(),
        [](const QToolBar* bar) { return bar && !bar->isHidden(); });
    if (visible == m_pageToolBars.end())
        return 0;
    for (QAction* action : (*visible)->actions()) {
        if (fw::CMenu::commandId(action) == id) {
            action->setCheckable(true);
            action->setChecked(check != 0);
            return 1;
        }
    }
    return 0;
}

QToolBar* CChildFrame::currentPageToolBar() const
{
    const int page = GetSelectedPageType();
    // The page type is the packing plan's for every node without one of its own (the journal
    // import's page among them): only a node that shows the plan has the plan's toolbars.
    const CProjectTreeView* tree = GetTreeView();
    if (page == 6 && ProjectTreeNodes::Info(tree->GetNodeType(tree->currentItem())).page != 6)
        return nullptr;
    switch (page) {
    case 6:
        return GetPageToolBar(
            m_noConfiguration ? PackingPlanToolBar : ConfiguredPackingPlanToolBar);
    case 8:
        return GetPageToolBar(SpecificationToolBar);
    case 10:
        return GetPageToolBar(DrawingToolBar);
    default:
        return nullptr;
    }
}

bool CChildFrame::OnCmdMsg(int id, fw::CmdCode code, fw::CCmdUI* ui)
{
    // The frame's own toolbar update declines for want of a toolbar, so the page's comes first.
    if (id == fw::IdViewToolbar && code == fw::CmdCode::Update && ui) {
        OnUpdateViewToolbar(ui);
        if (!ui->takeContinueRouting())
            return true;
    }
    return CMDIUpdateChildWnd::OnCmdMsg(id, code, ui);
}

void CChildFrame::OnUpdateViewToolbar(fw::CCmdUI* ui)
{
    QToolBar* bar = currentPageToolBar();
    if (!bar) {
        ui->ContinueRouting();
        return;
    }
    ui->SetCheck(bar->isHidden() ? 0 : 1);
}

bool CChildFrame::OnViewToolbar()
{
    QToolBar* bar = currentPageToolBar();
    if (!bar)
        return false;
    bar->setVisible(bar->isHidden());
    return true;
}

void CChildFrame::OnUpdateTransitFlags(fw::CCmdUI* ui)
{
    CProjectTreeView* tree = GetTreeView();
    QTreeWidgetItem* item = tree ? tree->currentItem() : nullptr;
    const int type = tree ? tree->GetNodeType(item) : -1;
    const bool enabled = type == 0 || (type > 0 && type != 9 && (type < 14 || type > 21));
    ui->Enable(enabled);
    // The buttons show the flags of what the selected node stands for, and none where that is
    // no transit (no node, a project without transits, a disabled node): never the state that
    // another node or another project's window left on them.
    std::uint32_t flags = 0;
    if (type == 0) {
        if (auto* project = dynamic_cast<CJBSProject*>(tree->GetNodeObject(item)))
            flags = GetCommonTransitFlags(project->GetTransits());
    } else if (enabled) {
        if (auto* transit
            = dynamic_cast<CJBSTransit*>(tree->GetNodeObject(tree->FindTransitAncestor(item, 1))))
            flags = transit->GetUIConfig().GetProductsFilter().GetTypeFlags();
    }
    const std::uint32_t flag = 1u << (ui->id() - firstTransitFlagCommand);
    ui->SetCheck((flags & flag) ? 1 : 0);
}

QTreeWidgetItem* CChildFrame::firstVisibleNode(int type) const
{
    CProjectTreeView* tree = GetTreeView();
    if (!tree)
        return nullptr;
    for (QTreeWidgetItem* item = tree->topLevelItem(0); item; item = tree->itemBelow(item)) {
        if (tree->GetNodeType(item) == type)
            return item;
    }
    return nullptr;
}

void CChildFrame::selectQuietly(QTreeWidgetItem* item) const
{
    CProjectTreeView* tree = GetTreeView();
    const QSignalBlocker quiet(tree);
    if (!item)
        tree->clearSelection();
    tree->setCurrentItem(item);
}

void CChildFrame::SelectJournalImportNode()
{
    if (GetTreeView())
        selectQuietly(firstVisibleNode(ProjectTreeNodes::GroupsNode));
}

void CChildFrame::ShowImportSummary()
{
    CProjectTreeView* tree = GetTreeView();
    if (!tree)
        return;
    const bool hadObject = tree->GetSelectedObject() != nullptr;
    QTreeWidgetItem* item = firstVisibleNode(ProjectTreeNodes::ImportResultsNode);
    m_mainSplitter->SwitchRightPane(20, hadObject, tree->GetNodeObject(item));
    tree->UpdateStatusBarText(ProjectTreeNodes::ImportResultsNode);
    selectQuietly(item);
}

bool CChildFrame::event(QEvent* event)
{
    if (event->type() == AppGlobals::cablesPipesDiamsRefreshMessage()) {
        passOnCablesPipesDiamsRefresh(event->type());
        return true;
    }
    return CMDIUpdateChildWnd::event(event);
}

void CChildFrame::passOnCablesPipesDiamsRefresh(QEvent::Type type)
{
    // One pass over the grandchildren: the right-pane page and the left column.
    for (QWidget* child : childWindows(this)) {
        for (QWidget* grandChild : childWindows(child))
            RegisteredMessage::post(grandChild, type);
    }
}

void CChildFrame::focusInEvent(QFocusEvent* event)
{
    CMDIUpdateChildWnd::focusInEvent(event);
    if (CProjectTreeView* tree = GetTreeView())
        tree->setFocus();
}

// Files dragged over a project window are taken and dropped without effect: an ignored drag
// would travel on to the main frame, which imports project files.
void CChildFrame::dragEnterEvent(QDragEnterEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void CChildFrame::dragMoveEvent(QDragMoveEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}

void CChildFrame::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
}
