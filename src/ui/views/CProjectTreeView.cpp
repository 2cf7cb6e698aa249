#include "ui/views/CProjectTreeView.h"

#include "fw/CDocument.h"
#include "fw/CFrameWnd.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CMDIFrameWnd.h"
#include "fw/CSplitterWnd.h"
#include "fw/ProjectDocument.h"
#include "fw/RightPaneHost.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/UiThread.h"
#include "ui/views/ProjectTreeNodes.h"
#include "ui/views/TransitFlags.h"

#include <QEvent>
#include <QHeaderView>
#include <QMainWindow>
#include <QPainter>
#include <QScopeGuard>
#include <QStatusBar>

#include <algorithm>

using namespace ProjectTreeNodes;

namespace {

const int imageSize = 32;
/// The shortest time from a worker's status change to the labels' recolouring.
constexpr std::chrono::milliseconds statusColoursTick(100);

/// Colours of the node pictures, one per image pair (normal and selected image).
const QColor& pairColour(int image)
{
    static const QColor colours[] = { QColor(40, 90, 160), QColor(30, 120, 60), QColor(90, 90, 90),
        QColor(90, 90, 90), QColor(150, 100, 20), QColor(20, 130, 130), QColor(110, 60, 140),
        QColor(160, 70, 40), QColor(90, 90, 90), QColor(90, 90, 90), QColor(120, 80, 50),
        QColor(180, 120, 20), QColor(40, 110, 170), QColor(100, 60, 30), QColor(60, 60, 140) };
    return colours[std::clamp(image / 2, 0, 14)];
}

/// The product flags as marks along the bottom edge: Ex orange, EMC blue, fire red.
void paintStateImage(QPainter& painter, std::uint32_t flags)
{
    static const QColor colours[] = { QColor(240, 140, 0), QColor(0, 90, 220), QColor(220, 0, 0) };
    for (int bit = 0; bit < 3; ++bit) {
        if (!(flags & (1u << bit)))
            continue;
        const QRect mark(2 + bit * 10, imageSize - 9, 8, 8);
        painter.setPen(Qt::white);
        painter.setBrush(colours[bit]);
        painter.drawEllipse(mark);
    }
}

QPixmap nodePixmap(int image, std::uint32_t stateFlags)
{
    QPixmap pixmap(imageSize, imageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour = pairColour(image);
    painter.setPen(QPen(colour.darker(140), 2));
    painter.setBrush(image % 2 ? colour.lighter(150) : colour);
    painter.drawRoundedRect(QRectF(4, 3, 24, 24), 4, 4);
    paintStateImage(painter, stateFlags);
    return pixmap;
}

/// The normal and selected pictures of image pair `image` with the state marks.
QIcon paintNodeIcon(int image, std::uint32_t stateFlags)
{
    QIcon icon(nodePixmap(image, stateFlags));
    icon.addPixmap(nodePixmap(image + 1, stateFlags), QIcon::Selected);
    return icon;
}

/// A transit's label colour: red while the transit has design problems, black otherwise.
QColor statusColour(const CJBSTransit& transit)
{
    return transit.GetStatus() ? QColor(255, 0, 0) : QColor(0, 0, 0);
}

/// Appends `item` and each node below it to `open` while it is open.
void appendOpenNodes(QTreeWidgetItem* item, QList<QTreeWidgetItem*>& open)
{
    if (item->isExpanded())
        open.append(item);
    for (int index = 0; index < item->childCount(); ++index)
        appendOpenNodes(item->child(index), open);
}

/// The root's text: the project's name, marked while the project or any of its transits
/// has a change to save, whichever node is selected.
QString rootText(const CJBSProject& project)
{
    bool modified = project.IsModified();
    const CJBSTransits& transits = project.GetTransits();
    for (int index = 0; !modified && index < transits.GetCount(); ++index)
        modified = transits.GetAt(index)->IsModified();
    return NameText(project.GetName(), modified);
}

} // namespace

CProjectTreeView::CProjectTreeView(CDRNStorage* storage)
    : fw::CView(this)
    , m_storage(storage)
    , m_statusColours([this] { return recolourUnlessBusy(); }, statusColoursTick)
{
    setHeaderHidden(true);
    // Labels are never cut short: the column is as wide as the widest label, and a narrow
    // window scrolls sideways to it.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Every label counts, not only the thousand rows about those in sight that Qt measures by
    // default: a project of 1,200 transits had the labels far from the view cut.
    header()->setResizeContentsPrecision(-1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setIconSize(QSize(imageSize, imageSize));
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    connect(this, &QTreeWidget::currentItemChanged, this, &CProjectTreeView::onCurrentItemChanged);
    viewport()->setMouseTracking(true);
    m_hintTip.Create(this);
    m_hintTip.SetDefaultToolFlags(CPPToolTip::RearmOnMove);
    m_hintTip.EnableParentNotify(
        [this](QWidget*, QPoint& point, TipTool& tool) { setHintOfNodeAt(point, tool); });
    m_hintTip.AddToolWindow(this);
    registerCommands();
    enableDragAndDrop();
}

CProjectTreeView::~CProjectTreeView()
{
    // A transit outliving the window must not call into it.
    CJBSProject* shown = project();
    const int count = shown ? shown->GetTransits().GetCount() : 0;
    for (int index = 0; index < count; ++index) {
        CJBSTransit* transit = shown->GetTransits().GetAt(index);
        if (transit->GetStatusObserver() == this)
            transit->SetStatusObserver(nullptr);
    }
}

ProjectDocument* CProjectTreeView::projectDocument() const
{
    return dynamic_cast<ProjectDocument*>(GetDocument());
}

CJBSProject* CProjectTreeView::project() const
{
    ProjectDocument* document = projectDocument();
    return document ? document->GetProject() : nullptr;
}

RightPaneHost* CProjectTreeView::rightPaneHost() const
{
    QWidget* pane = parentWidget();
    return dynamic_cast<RightPaneHost*>(pane ? pane->parentWidget() : nullptr);
}

void CProjectTreeView::OnInitialUpdate()
{
    CJBSProject* shown = project();
    if (!shown)
        return;
    {
        const QSignalBlocker quiet(this);
        clear();
    }
    // The transit nodes take their colours as they are made: a recolouring asked for before
    // is done then, and a status change after it asks again.
    const CJBSTransits& transits = shown->GetTransits();
    for (int index = 0; index < transits.GetCount(); ++index)
        transits.GetAt(index)->SetStatusObserver(this);
    m_statusColours.Cancel();
    QTreeWidgetItem* top = insertNode(nullptr, -1, ProjectNodes(*shown, m_showImportResults));
    m_showImportResults = false;
    // A rebuild keeps the page the window opened with for the same project; a project put in
    // place of the one it showed is another object.
    m_openingPageObject = !m_built || m_openingPageObject == shown ? shown : nullptr;
    m_built = true;
    updateRootStateImage();
    sortRootChildren();
    top->setExpanded(true);
    UpdateStatusBarText(ProjectNode);
}

QTreeWidgetItem* CProjectTreeView::insertNode(QTreeWidgetItem* parent, int index, const Node& node)
{
    QTreeWidgetItem* item = newNode(parent, node);
    if (!parent)
        addTopLevelItem(item);
    else if (index < 0)
        parent->addChild(item);
    else
        parent->insertChild(index, item);
    expandOpenNodes(item);
    return item;
}

QTreeWidgetItem* CProjectTreeView::newNode(const QTreeWidgetItem* parent, const Node& node)
{
    auto* item = new QTreeWidgetItem;
    CJBSObject* object = node.transit;
    if (node.type == ProjectNode) {
        CJBSProject* shown = project();
        object = shown;
        item->setText(0, rootText(*shown));
    } else if (node.type == TransitNode) {
        item->setText(0, NameText(node.transit->GetName(), node.transit->IsModified()));
        item->setForeground(0, statusColour(*node.transit));
    } else {
        item->setText(0, FixedText(node.type));
        object = transitOfNode(parent);
        if (!object)
            object = project();
    }
    item->setData(0, NodeTypeRole, node.type);
    item->setData(0, NodeObjectRole, QVariant::fromValue<void*>(object));
    if (node.type == ProjectNode || node.type == TransitNode)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    setStateImage(item, node.type == TransitNode ? GetTransitFlags(*node.transit) : 0);
    QList<QTreeWidgetItem*> children;
    for (const Node& child : node.children)
        children.append(newNode(item, child));
    item->addChildren(children);
    return item;
}

void CProjectTreeView::expandOpenNodes(QTreeWidgetItem* item)
{
    const int type = GetNodeType(item);
    if (type == TransitDocumentationNode || type == GroupsNode)
        item->setExpanded(true);
    for (int index = 0; index < item->childCount(); ++index)
        expandOpenNodes(item->child(index));
}

QTreeWidgetItem* CProjectTreeView::InsertTransitNode(
    CJBSTransit* transit, QTreeWidgetItem* insertAfter, QTreeWidgetItem* insertBefore, bool select)
{
    QTreeWidgetItem* top = root();
    if (!top || !transit)
        return nullptr;
    int index = top->childCount();
    if (insertAfter)
        index = top->indexOfChild(insertAfter) + 1;
    else if (insertBefore)
        index = std::max(0, top->indexOfChild(insertBefore));
    QTreeWidgetItem* item
        = insertNode(top, index, Node { TransitNode, transit, TransitChildren(*transit) });
    top->setExpanded(true);
    sortRootChildren();
    if (select)
        selectInSight(item);
    return item;
}

void CProjectTreeView::selectInSight(QTreeWidgetItem* item)
{
    setCurrentItem(item);
    scrollToItem(item);
}

void CProjectTreeView::AddTransit(CJBSTransit* transit)
{
    CJBSProject* shown = project();
    QTreeWidgetItem* top = root();
    if (!shown || !top || !transit)
        return;
    QTreeWidgetItem* lastTransit = nullptr;
    for (int index = 0; index < top->childCount(); ++index) {
        if (GetNodeType(top->child(index)) == TransitNode)
            lastTransit = top->child(index);
    }
    transit->SetStatusObserver(this);
    addProjectLevelNodes();
    InsertTransitNode(transit, lastTransit, nullptr, true);
    updateRootStateImage();
    GetDocument()->SetModifiedFlag(true);
    shown->SetModified(true);
    RefreshModifiedTexts();
}

void CProjectTreeView::addProjectLevelNodes()
{
    QTreeWidgetItem* top = root();
    for (const int type : { ProjectSpecificationNode, AllDrawingsNode }) {
        bool present = false;
        for (int index = 0; index < top->childCount(); ++index)
            present = present || GetNodeType(top->child(index)) == type;
        if (!present && !FixedText(type).isEmpty())
            insertNode(top, -1, Node { type, nullptr, {} });
    }
}

void CProjectTreeView::sortRootChildren()
{
    QTreeWidgetItem* top = root();
    if (!top)
        return;
    const auto before = [this](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return SortsAfter(GetNodeType(b), GetNodeType(a));
    };
    QList<QTreeWidgetItem*> children;
    for (int index = 0; index < top->childCount(); ++index)
        children.append(top->child(index));
    if (std::is_sorted(children.begin(), children.end(), before))
        return;
    std::stable_sort(children.begin(), children.end(), before);
    replaceRootChildren(children);
}

void CProjectTreeView::replaceRootChildren(const QList<QTreeWidgetItem*>& children)
{
    // Taking the children out forgets which of the nodes put back were open and which one had
    // the caret.
    QList<QTreeWidgetItem*> open;
    for (QTreeWidgetItem* child : children)
        appendOpenNodes(child, open);
    QTreeWidgetItem* current = currentItem();
    const QSignalBlocker quiet(this);
    root()->takeChildren();
    root()->addChildren(children);
    for (QTreeWidgetItem* item : std::as_const(open))
        item->setExpanded(true);
    setCurrentItem(current);
}

void CProjectTreeView::setStateImage(QTreeWidgetItem* item, std::uint32_t flags)
{
    item->setData(0, StateImageRole, static_cast<int>(flags));
    item->setIcon(0, nodeIcon(Info(GetNodeType(item)).image, flags));
}

const QIcon& CProjectTreeView::nodeIcon(int image, std::uint32_t flags)
{
    const auto key = std::make_pair(image, flags);
    auto painted = m_nodeIcons.find(key);
    if (painted == m_nodeIcons.end())
        painted = m_nodeIcons.emplace(key, paintNodeIcon(image, flags)).first;
    return painted->second;
}

void CProjectTreeView::changeManyNodes(const std::function<void()>& change)
{
    // An outer change already holds the width and fits the column at its end.
    const QHeaderView::ResizeMode mode = header()->sectionResizeMode(0);
    header()->setSectionResizeMode(0, QHeaderView::Interactive);
    const auto fit = qScopeGuard([this, mode] { header()->setSectionResizeMode(0, mode); });
    change();
}

void CProjectTreeView::updateRootStateImage()
{
    CJBSProject* shown = project();
    if (root() && shown && shown->GetTransits().GetCount() > 0)
        setStateImage(root(), GetCommonTransitFlags(shown->GetTransits()));
}

void CProjectTreeView::UpdateTransitStateImage()
{
    QTreeWidgetItem* current = currentItem();
    if (!current || current == root())
        return;
    QTreeWidgetItem* transitItem = FindTransitAncestor(current, TransitNode);
    if (CJBSTransit* transit = transitOfNode(transitItem))
        setStateImage(transitItem, GetTransitFlags(*transit));
    updateRootStateImage();
}

void CProjectTreeView::updateTransitColours()
{
    changeManyNodes([this] {
        QTreeWidgetItem* top = root();
        for (int index = 0; top && index < top->childCount(); ++index) {
            QTreeWidgetItem* item = top->child(index);
            if (const CJBSTransit* transit = GetNodeType(item) == TransitNode ? transitOfNode(item) : nullptr)
                item->setForeground(0, statusColour(*transit));
        }
    });
}

void CProjectTreeView::OnTransitStatusChanged()
{
    if (!UiThread::isCurrent()) {
        m_statusColours.Request();
        return;
    }
    updateTransitColours();
    viewport()->update();
}

bool CProjectTreeView::recolourUnlessBusy()
{
    // The nodes point at transits a worker may be changing or removing: they are read once it
    // has ended and the tree is rebuilt from what it left, which recolours them anyway.
    const ProjectDocument* document = projectDocument();
    if (document && document->IsProjectBusy())
        return false;
    updateTransitColours();
    viewport()->update();
    return true;
}

int CProjectTreeView::GetNodeType(const QTreeWidgetItem* item) const
{
    return item ? item->data(0, NodeTypeRole).toInt() : -1;
}

CJBSObject* CProjectTreeView::GetNodeObject(const QTreeWidgetItem* item) const
{
    return item ? static_cast<CJBSObject*>(item->data(0, NodeObjectRole).value<void*>()) : nullptr;
}

CJBSObject* CProjectTreeView::GetSelectedObject() const
{
    return GetNodeObject(currentItem());
}

QTreeWidgetItem* CProjectTreeView::FindTransitAncestor(QTreeWidgetItem* item, int type) const
{
    for (; item; item = item->parent()) {
        if (GetNodeType(item) == type)
            return item;
    }
    return nullptr;
}

QString CProjectTreeView::NodeHint(const QTreeWidgetItem* item) const
{
    const int type = GetNodeType(item);
    return Hint(type, type == TransitNode ? transitOfNode(item) : nullptr);
}

void CProjectTreeView::SetRootItemText(const QString& text)
{
    if (QTreeWidgetItem* top = root())
        top->setText(0, text);
}

void CProjectTreeView::SelectRootItem()
{
    setCurrentItem(root());
}

void CProjectTreeView::SelectNextSibling()
{
    QTreeWidgetItem* current = currentItem();
    if (!current)
        return;
    QTreeWidgetItem* parent = current->parent();
    const int next = parent ? parent->indexOfChild(current) + 1 : indexOfTopLevelItem(current) + 1;
    QTreeWidgetItem* sibling = parent ? parent->child(next) : topLevelItem(next);
    if (sibling) {
        setCurrentItem(sibling);
    } else {
        clearSelection();
        setCurrentItem(nullptr);
    }
}

void CProjectTreeView::RefreshModifiedTexts()
{
    CJBSProject* shown = project();
    QTreeWidgetItem* top = root();
    if (!shown || !top)
        return;
    changeManyNodes([&] {
        for (int index = 0; index < top->childCount(); ++index) {
            QTreeWidgetItem* item = top->child(index);
            if (const CJBSTransit* each = GetNodeType(item) == TransitNode ? transitOfNode(item) : nullptr)
                item->setText(0, NameText(each->GetName(), each->IsModified()));
        }
        top->setText(0, rootText(*shown));
    });
}

int CProjectTreeView::ShowPackingPlanNode(bool show)
{
    // The node is the selected transit's own: it is looked for among that transit's nodes,
    // expanded or not, so that designing a transit again never adds a second one and no
    // other transit's nodes change.
    QTreeWidgetItem* transitItem = FindTransitAncestor(currentItem(), TransitNode);
    if (!transitItem)
        return 0;
    QTreeWidgetItem* found = nullptr;
    QTreeWidgetItem* components = nullptr;
    for (int index = 0; index < transitItem->childCount(); ++index) {
        QTreeWidgetItem* child = transitItem->child(index);
        if (GetNodeType(child) == PackingPlanNode)
            found = child;
        else if (GetNodeType(child) == ComponentsNode)
            components = child;
    }
    if (!show) {
        delete found;
        return found ? 1 : 0;
    }
    if (found)
        return 1;
    if (!components)
        return 0;
    insertNode(transitItem, transitItem->indexOfChild(components) + 1,
        Node { PackingPlanNode, nullptr, {} });
    return 1;
}

void CProjectTreeView::UpdateStatusBarText(int type)
{
    CJBSProject* shown = project();
    if (!shown)
        return;
    const QString text = StatusText(type, shown->GetTransits().GetCount());
    auto* mainFrame = qobject_cast<QMainWindow*>(window());
    if (text.isEmpty() || !mainFrame)
        return;
    // Among project windows the bar tells of the one in front alone: not of one still loading,
    // nor of one whose load fails and which is never shown.
    if (auto* windows = qobject_cast<fw::CMDIFrameWnd*>(mainFrame); windows && windows->MDIGetActive() != GetParentFrame())
        return;
    mainFrame->statusBar()->showMessage(text);
}

void CProjectTreeView::onCurrentItemChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    if (!current)
        return;
    const int type = GetNodeType(current);
    CJBSObject* object = GetNodeObject(current);
    CJBSObject* oldObject = previous ? GetNodeObject(previous) : m_openingPageObject;
    m_openingPageObject = nullptr;
    RightPaneHost* host = rightPaneHost();
    if (!host)
        return;
    // The page of the new node becomes the active view; a person clicking or moving through
    // the tree keeps the keyboard in it, for its Delete and arrow keys.
    const fw::CFrameWnd::FocusStays stays(hasFocus() ? GetParentFrame() : nullptr);
    host->SwitchRightPane(Info(type).page, oldObject != nullptr, object);
    if (auto* splitter = dynamic_cast<fw::CSplitterWnd*>(host))
        splitter->SetActivePane(0, 1);
    UpdateStatusBarText(type);
}

void CProjectTreeView::OnActivateView(
    bool activate, fw::CView* activateView, fw::CView* deactiveView)
{
    if (activate && currentItem())
        UpdateStatusBarText(GetNodeType(currentItem()));
    fw::CView::OnActivateView(activate, activateView, deactiveView);
}

bool CProjectTreeView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        // The hints show in the hint tooltip, not in the view's own tips.
        return true;
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        m_hintTip.HandleParentMessage(event);
        break;
    default:
        break;
    }
    return QTreeWidget::viewportEvent(event);
}

void CProjectTreeView::setHintOfNodeAt(QPoint& point, TipTool& tool) const
{
    const QTreeWidgetItem* item = itemAt(viewport()->mapFromGlobal(point));
    if (!item)
        return;
    // The hint is plain text, the tip's text markup: its markup characters are escaped.
    QString hint = NodeHint(item);
    hint.replace(u'&', QStringLiteral("&amp;"));
    hint.replace(u'<', QStringLiteral("&lt;"));
    tool.text = hint;
    // The hint sits on the node's label, one pixel right of and below its corner.
    point = viewport()->mapToGlobal(visualItemRect(item).topLeft() + QPoint(1, 1));
}
