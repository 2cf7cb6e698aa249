// Drag and drop on the project tree: the root and transits leave as exported exchange
// files; dropped transit files of this project move their transits, others are pasted, and
// files of which none can be taken are refused with the reason.

#include "ui/views/CProjectTreeView.h"

#include "fw/ProjectDocument.h"
#include "fw/RightPaneHost.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/CClipboardManager.h"
#include "platform/MessageService.h"
#include "ui/dialogs/FrameRuleAfterChange.h"
#include "ui/dialogs/ReferenceBookChanges.h"
#include "ui/views/ProjectTreeNodes.h"
#include "xml/exchange/CDRNXMLio.h"

#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

#include <vector>

using namespace ProjectTreeNodes;

namespace {

// Lets the project and its transits leave the tree as exchange files and takes transit files in at
// a chosen place. dragEnterEvent inspects the files and keeps them in m_draggedFiles; each move
// works out m_dropPositions from them, which paintEvent turns into the insert mark. dropEvent
// works the positions out once more and hands files and positions to DropFiles. There a file
// carrying this project's uid moves the transit of that name, while a file of another project is
// imported. EndDrag empties both members, so what is needed after it must be copied first.
bool isTransitOrGroup(const XmlFileInfo& file)
{
    return file.kind == ExchangeFileKind::Transit || file.kind == ExchangeFileKind::CablesPipesGroup;
}

} // namespace

void CProjectTreeView::enableDragAndDrop()
{
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // The tree draws its own insert mark.
    setDropIndicatorShown(false);
}

// The first transit or group file speaks for the whole set: if it is of this project the drag
// shows as a move, even with files of other projects behind it. This is only the effect shown;
// DropFiles decides file by file.
Qt::DropAction CProjectTreeView::GetDropEffect(const QList<XmlFileInfo>& files) const
{
    CJBSProject* shown = project();
    const auto first = std::find_if(files.begin(), files.end(), isTransitOrGroup);
    if (!shown || first == files.end())
        return Qt::IgnoreAction;
    return first->rootProjectUid == shown->GetUid() ? Qt::MoveAction : Qt::CopyAction;
}

// Files of other kinds are passed over: transit, other, transit gives Transit. A transit together
// with a group gives Unknown, and so does a list holding neither.
ExchangeFileKind CProjectTreeView::GetCommonDropKind(const QList<XmlFileInfo>& files)
{
    ExchangeFileKind common = ExchangeFileKind::Unknown;
    for (const XmlFileInfo& file : files) {
        if (!isTransitOrGroup(file))
            continue;
        if (common != ExchangeFileKind::Unknown && common != file.kind)
            return ExchangeFileKind::Unknown;
        common = file.kind;
    }
    return common;
}

// Finds the node a drag started from, if the drag is one single file of this project; several
// files give null. The file is matched by name without regard to case.
QTreeWidgetItem* CProjectTreeView::FindDraggedTransitNode(const QList<XmlFileInfo>& files) const
{
    CJBSProject* shown = project();
    if (!shown || files.size() != 1 || files[0].rootProjectUid != shown->GetUid() || !root())
        return nullptr;
    QTreeWidgetItem* parent = root();
    // Transit nodes lie right under the root. For another kind the search moves under the first
    // groups node; without one `parent` stays null and the loop below does not run.
    if (files[0].kind != ExchangeFileKind::Transit) {
        parent = nullptr;
        for (int index = 0; !parent && index < root()->childCount(); ++index) {
            if (GetNodeType(root()->child(index)) == GroupsNode)
                parent = root()->child(index);
        }
    }
    for (int index = 0; parent && index < parent->childCount(); ++index) {
        QTreeWidgetItem* item = parent->child(index);
        const CJBSTransit* transit = isTransitNode(item) ? transitOfNode(item) : nullptr;
        if (transit && transit->GetName().compare(files[0].rootName, Qt::CaseInsensitive) == 0)
            return item;
    }
    return nullptr;
}

// Works out where files dropped on `item` would go: after the transit holding it, or, if none
// does, before the first transit further down. Empty positions mean that there is no place or that
// the dragged transit would land where it already is.
CProjectTreeView::DropPositions CProjectTreeView::GetDropPositions(
    QTreeWidgetItem* item, const QList<XmlFileInfo>& files) const
{
    DropPositions positions;
    QTreeWidgetItem* dragged = FindDraggedTransitNode(files);
    const ExchangeFileKind kind = GetCommonDropKind(files);
    if (!item || item == dragged || kind == ExchangeFileKind::Unknown)
        return positions;
    // The node holding the object of `node` when that object takes files of the kind.
    const auto holderOf = [this, kind](QTreeWidgetItem* node) -> QTreeWidgetItem* {
        if (kind == ExchangeFileKind::Transit && transitOfNode(node))
            return FindTransitAncestor(node, TransitNode);
        CJBSObject* object = GetNodeObject(node);
        if (kind == ExchangeFileKind::CablesPipesGroup && object && object == project())
            return root();
        return nullptr;
    };
    if (QTreeWidgetItem* holder = holderOf(item)) {
        QTreeWidgetItem* parent = holder->parent();
        // child() gives null for an index past the end, so the last child has no `next`.
        QTreeWidgetItem* next = parent ? parent->child(parent->indexOfChild(holder) + 1) : nullptr;
        // With transits A, B, C and B dragged, dropping on A would put B after A, where it is:
        // `next` is B. Dropping on a page of B makes B the holder. Both leave the positions empty.
        if (holder == dragged || (next && next == dragged))
            return positions;
        positions.insertAfter = holder;
        positions.insertBefore = next;
        // Marking the top of the next node puts the line below the holder's whole open subtree.
        // Only a holder without a next node is marked at its own lower edge.
        positions.mark = next ? next : holder;
        positions.markAfter = !next;
        return positions;
    }
    for (QTreeWidgetItem* below = itemBelow(item); below; below = itemBelow(below)) {
        QTreeWidgetItem* holder = holderOf(below);
        if (!holder)
            continue;
        // The first holder ends the search even when it is the dragged transit itself: going
        // before itself would be no move, and searching on would jump over it.
        if (holder != dragged) {
            positions.insertBefore = holder;
            positions.mark = holder;
        }
        break;
    }
    return positions;
}

// Accepts null and answers null, which DropFiles relies on for a side without a transit.
QTreeWidgetItem* CProjectTreeView::transitNodeOf(const CJBSTransit* transit) const
{
    for (int index = 0; transit && root() && index < root()->childCount(); ++index) {
        QTreeWidgetItem* item = root()->child(index);
        if (isTransitNode(item) && GetNodeObject(item) == transit)
            return item;
    }
    return nullptr;
}

// Takes away the node only; the transit stays in the project, and DropFiles gives it a new node at
// its new place.
void CProjectTreeView::removeTransitNode(const CJBSTransit* transit)
{
    QTreeWidgetItem* item = transitNodeOf(transit);
    if (!item)
        return;
    const bool caretInside = caretTransitNode() == item;
    if (caretInside) {
        if (RightPaneHost* host = rightPaneHost())
            host->StoreFormToModel();
    }
    {
        // The page was stored: the node taking the caret shows its page without storing.
        const QSignalBlocker quiet(this);
        delete item;
    }
    // Needed only if the caret was on the deleted node or below it; otherwise the page on show
    // still belongs to the caret.
    if (caretInside)
        onCurrentItemChanged(currentItem(), nullptr);
}

// Moves or imports the files one by one and tells whether at least one transit was placed. A file
// that gives no transit is passed over and does not stop the rest.
bool CProjectTreeView::DropFiles(const QList<XmlFileInfo>& files, const DropPositions& positions)
{
    ProjectDocument* document = projectDocument();
    CJBSProject* shown = project();
    if (!document || !shown || !root())
        return false;
    const bool hadNone = shown->GetTransits().GetCount() == 0;
    // Positions are kept as transits: moving a transit deletes and remakes its node.
    CJBSTransit* after = transitOfNode(FindTransitAncestor(positions.insertAfter, TransitNode));
    CJBSTransit* before = transitOfNode(FindTransitAncestor(positions.insertBefore, TransitNode));
    bool placed = false;
    std::vector<CJBSTransit*> imported;
    for (const XmlFileInfo& file : files) {
        if (file.fileName.isEmpty())
            continue;
        CJBSTransit* transit = nullptr;
        if (file.rootProjectUid != shown->GetUid()) {
            transit = ImportTransitFromFile(file.fileName);
            if (transit)
                imported.push_back(transit);
        } else if (file.kind == ExchangeFileKind::Transit) {
            transit = shown->FindTransitByName(file.rootName);
            // A transit dropped beside itself stays where it is.
            if (transit == after || transit == before)
                continue;
            // The old node must go before InsertImportedTransit adds the new one, or the transit
            // would stand in the tree twice.
            removeTransitNode(transit);
        }
        if (!transit)
            continue;
        InsertImportedTransit(transit, transitNodeOf(after), transitNodeOf(before));
        placed = true;
    }
    EndDrag();
    if (placed) {
        afterTransitsAdded(hadNone);
        // As after a paste: the imported transits meet the rule of the frames they may take, and
        // their cables are checked against their modules.
        if (!imported.empty()) {
            // Only transits read from files are checked; those merely moved within the project are
            // not in `imported`.
            ApplyFrameRuleAfterChange(document, m_storage, imported, /*incoming=*/true);
            ReferenceBookChanges::RefreshOpenProjects();
        }
        reloadProjectPage();
    }
    return placed;
}

// Used when no file is a transit or a group. Each file is asked about separately, so several files
// can bring several messages.
void CProjectTreeView::RefuseDroppedFiles(const QList<XmlFileInfo>& files) const
{
    if (!m_storage)
        return;
    for (const XmlFileInfo& file : files) {
        const QString refusal = CDRNXMLio(m_storage).RefusalOfKind(file.fileName, ExchangeFileKind::Transit);
        if (!refusal.isEmpty())
            MessageService::current().message(refusal, MessageService::Icon::Exclamation);
    }
}

void CProjectTreeView::EndDrag()
{
    m_draggedFiles.clear();
    m_dropPositions = DropPositions();
    viewport()->update();
}

void CProjectTreeView::startDrag(Qt::DropActions)
{
    QTreeWidgetItem* item = currentItem();
    // The copy stands last in the test, so nothing is exported for a node that cannot be dragged.
    // A drag goes by way of the clipboard and replaces what was on it.
    if (!item || (item != root() && !isTransitNode(item)) || !CopyToClipboard(nullptr))
        return;
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    // The clipboard keeps its own data object while QDrag takes over the one it is given, so the
    // urls go into a new object.
    auto* data = new QMimeData;
    data->setUrls(copied ? copied->urls() : QList<QUrl>());
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    // A move is done by the drop itself; the source has nothing left to do.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
}

Qt::DropAction CProjectTreeView::updateDropAt(const QPoint& point)
{
    // Cleared and repainted first, so that each early return below also takes the old mark off the
    // screen.
    m_dropPositions = DropPositions();
    viewport()->update();
    if (m_draggedFiles.isEmpty())
        return Qt::IgnoreAction;
    QTreeWidgetItem* item = itemAt(point);
    QTreeWidgetItem* dragged = FindDraggedTransitNode(m_draggedFiles);
    if (dragged && item == dragged)
        return Qt::IgnoreAction;
    m_dropPositions = GetDropPositions(item, m_draggedFiles);
    // A transit of this window that would land where it is does not move.
    if (dragged && !m_dropPositions.insertAfter && !m_dropPositions.insertBefore)
        return Qt::IgnoreAction;
    // Files of another project can be dropped even without positions: InsertImportedTransit then
    // puts them after the transit around the caret.
    return GetDropEffect(m_draggedFiles);
}

void CProjectTreeView::dragEnterEvent(QDragEnterEvent* event)
{
    QStringList names;
    if (event->mimeData())
        CClipboardManager::GetXmlFileList(*event->mimeData(), names);
    // Inspected once on entering; moves and the drop use this list instead of reading the files at
    // every step of the mouse.
    m_draggedFiles = InspectXmlFiles(m_storage, names);
    const Qt::DropAction effect = GetDropEffect(m_draggedFiles);
    // Files of which none can be taken are taken all the same, to be refused with the reason;
    // but for the project this tree drags out, which it never takes.
    if (m_draggedFiles.isEmpty() || !project() || (effect == Qt::IgnoreAction && event->source() == this)) {
        EndDrag();
        event->ignore();
        return;
    }
    event->setDropAction(effect == Qt::IgnoreAction ? Qt::CopyAction : effect);
    event->accept();
}

void CProjectTreeView::dragMoveEvent(QDragMoveEvent* event)
{
    // Files that will be refused are accepted at any point, without a position or a mark, so that
    // the drop arrives and the reason can be told.
    if (!m_draggedFiles.isEmpty() && GetDropEffect(m_draggedFiles) == Qt::IgnoreAction) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    const Qt::DropAction effect = updateDropAt(event->position().toPoint());
    if (effect == Qt::IgnoreAction) {
        event->ignore();
        return;
    }
    event->setDropAction(effect);
    event->accept();
}

void CProjectTreeView::dragLeaveEvent(QDragLeaveEvent*)
{
    EndDrag();
}

void CProjectTreeView::dropEvent(QDropEvent* event)
{
    // A copy, because EndDrag empties m_draggedFiles before the files are used.
    const QList<XmlFileInfo> files = m_draggedFiles;
    if (!files.isEmpty() && GetDropEffect(files) == Qt::IgnoreAction) {
        EndDrag();
        RefuseDroppedFiles(files);
        // The event is accepted as dealt with, while the ignore action tells the source that
        // nothing was taken.
        event->setDropAction(Qt::IgnoreAction);
        event->accept();
        return;
    }
    // Worked out again for the point of the drop itself rather than trusting the last move event.
    const Qt::DropAction effect = updateDropAt(event->position().toPoint());
    const DropPositions positions = m_dropPositions;
    // Has to come before DropFiles, which deletes and remakes nodes: m_dropPositions holds plain
    // node pointers, and a repaint in between would use a deleted one as its mark.
    EndDrag();
    if (effect == Qt::IgnoreAction || !DropFiles(files, positions)) {
        event->ignore();
        return;
    }
    event->setDropAction(effect);
    event->accept();
}

void CProjectTreeView::paintEvent(QPaintEvent* event)
{
    // The rows are painted first so that the mark lies on top of them.
    QTreeWidget::paintEvent(event);
    if (!m_dropPositions.mark)
        return;
    const QRect rect = visualItemRect(m_dropPositions.mark);
    const int y = m_dropPositions.markAfter ? rect.bottom() : rect.top();
    QPainter painter(viewport());
    painter.setPen(QPen(palette().color(QPalette::Text), 2));
    painter.drawLine(rect.left(), y, viewport()->width(), y);
}
