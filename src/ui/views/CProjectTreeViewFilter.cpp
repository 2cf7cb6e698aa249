// The project tree's side of the transit search: transit nodes taken out of the tree and
// put back, without a rebuild.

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
    const CJBSTransits& transits = shown->GetTransits();
    for (int index = 0; index < transits.GetCount(); ++index) {
        const CJBSTransit* transit = transits.GetAt(index);
        if (!transit->GetName().contains(text, Qt::CaseSensitive))
            RemoveTransitNodes(transit);
    }
    return true;
}

bool CProjectTreeView::RemoveTransitNodes(const CJBSTransit* transit)
{
    QTreeWidgetItem* top = root();
    if (!top)
        return false;
    setCurrentItem(top);
    for (int index = top->childCount() - 1; index >= 0; --index) {
        QTreeWidgetItem* item = top->child(index);
        const int type = GetNodeType(item);
        const CJBSTransit* shownTransit = transitOfNode(item);
        const bool matches = type == TransitNode
            && (!transit || (shownTransit && shownTransit->GetName() == transit->GetName()));
        if (matches || (!transit && (type == ProjectSpecificationNode || type == AllDrawingsNode)))
            delete item;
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
    for (int index = 0; index < transits.GetCount(); ++index)
        InsertTransitNode(transits.GetAt(index), nullptr, nullptr, false);
    addProjectLevelNodes();
    return true;
}
