// The project tree's side of the transit search: transit nodes taken out of the tree and
// put back, without a rebuild. Each keystroke changes the tree once, whatever the number of
// nodes it takes out or puts back, so that its cost grows with the project, not faster.

#include "ui/views/CProjectTreeView.h"

#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "ui/views/ProjectTreeNodes.h"

using namespace ProjectTreeNodes;

bool CProjectTreeView::ApplyFilter(const QString& text)
{
    if (text.isEmpty())
        return RestoreTransitNodes();
    CJBSProject* shown = project();
    if (!shown)
        return false;
    const auto lacksText = [&text](const CJBSTransit* transit) {
        return transit && !transit->GetName().contains(text, Qt::CaseSensitive);
    };
    // A text that some transit lacks selects the project's node, also when the nodes of all
    // such transits are away already.
    const CJBSTransits& transits = shown->GetTransits();
    for (int index = 0; index < transits.GetCount(); ++index) {
        if (lacksText(transits.GetAt(index)))
            return removeTransitNodesWhere(lacksText, false);
    }
    return true;
}

bool CProjectTreeView::RemoveTransitNodes(const CJBSTransit* transit)
{
    if (!transit)
        return removeTransitNodesWhere([](const CJBSTransit*) { return true; }, true);
    const QString name = transit->GetName();
    return removeTransitNodesWhere(
        [&name](const CJBSTransit* shown) { return shown && shown->GetName() == name; }, false);
}

bool CProjectTreeView::removeTransitNodesWhere(
    const std::function<bool(const CJBSTransit*)>& away, bool projectLevelNodes)
{
    QTreeWidgetItem* top = root();
    if (!top)
        return false;
    setCurrentItem(top);
    QList<QTreeWidgetItem*> kept;
    QList<QTreeWidgetItem*> removed;
    for (int index = 0; index < top->childCount(); ++index) {
        QTreeWidgetItem* item = top->child(index);
        const int type = GetNodeType(item);
        const bool gone = type == TransitNode
            ? away(transitOfNode(item))
            : projectLevelNodes && (type == ProjectSpecificationNode || type == AllDrawingsNode);
        (gone ? removed : kept).append(item);
    }
    if (!removed.isEmpty()) {
        replaceRootChildren(kept);
        qDeleteAll(removed);
    }
    removeProjectLevelNodesWithoutTransits();
    return true;
}

bool CProjectTreeView::RestoreTransitNodes()
{
    CJBSProject* shown = project();
    if (!shown)
        return false;
    RemoveTransitNodes(nullptr);
    const CJBSTransits& transits = shown->GetTransits();
    if (transits.GetCount() == 0)
        return true;
    QTreeWidgetItem* top = root();
    QList<QTreeWidgetItem*> items;
    for (int index = 0; index < transits.GetCount(); ++index) {
        CJBSTransit* transit = transits.GetAt(index);
        items.append(newNode(top, Node { TransitNode, transit, TransitChildren(*transit) }));
    }
    top->addChildren(items);
    for (QTreeWidgetItem* item : std::as_const(items))
        expandOpenNodes(item);
    top->setExpanded(true);
    sortRootChildren();
    addProjectLevelNodes();
    return true;
}
