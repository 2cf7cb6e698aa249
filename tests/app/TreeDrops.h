#ifndef KVX_TESTS_APP_TREEDROPS_H
#define KVX_TESTS_APP_TREEDROPS_H

#include <Qt>

class CProjectTreeView;
class QMimeData;
class QTreeWidgetItem;

/// Drags over a project tree and drops on it, as the window system hands a drag to a tree:
/// the events reach its viewport over the label of an item.
namespace TreeDrops {

/// The data a drag of a tree's node offers: the files the clipboard holds after the tree's
/// copy of that node, as the tree's drag puts them.
QMimeData* clipboardDragData();

/// Drags `data` into `view` and over the label of `item`; whether the tree takes the drop there.
bool dragOver(CProjectTreeView* view, QTreeWidgetItem* item, QMimeData& data);

/// The drag leaves `view`.
void leave(CProjectTreeView* view);

/// Drags `data` over the label of `item` of `view` and drops it there; the action the drop
/// took, ignore when it was refused on the way.
Qt::DropAction dragAndDrop(CProjectTreeView* view, QTreeWidgetItem* item, QMimeData& data);

} // namespace TreeDrops

#endif
