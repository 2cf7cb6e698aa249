#include "ui/views/CProjectTreeView.h"

CProjectTreeView::CProjectTreeView()
    : fw::CView(this)
{
    setHeaderHidden(true);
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
