#ifndef KVX_UI_VIEWS_CPROJECTTREEVIEW_H
#define KVX_UI_VIEWS_CPROJECTTREEVIEW_H

#include "fw/CView.h"

#include <QTreeWidget>

class CJBSObject;

/// The project tree: the first view of every project window, on the left under the transit
/// search box. Each item is one node of the project with its node type (0 the project,
/// 1 a transit, ...) and the model object it stands for, kept in the item's data roles.
class CProjectTreeView : public QTreeWidget, public fw::CView {
    Q_OBJECT
public:
    /// Data roles of column 0 of an item: the node type (int) and the model object
    /// (CJBSObject*, stored as a void pointer).
    static constexpr int NodeTypeRole = Qt::UserRole;
    static constexpr int NodeObjectRole = Qt::UserRole + 1;

    CProjectTreeView();

    /// The node type of `item`; -1 for no item.
    int GetNodeType(const QTreeWidgetItem* item) const;
    /// The model object of `item`; null for no item or a node without one.
    CJBSObject* GetNodeObject(const QTreeWidgetItem* item) const;
    /// The model object of the selected item; null when nothing is selected.
    CJBSObject* GetSelectedObject() const;
    /// The nearest item at or above `item` whose node type is `type`; null when none.
    QTreeWidgetItem* FindTransitAncestor(QTreeWidgetItem* item, int type) const;
};

#endif
