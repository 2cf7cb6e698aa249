#ifndef KVX_UI_VIEWS_CKVXPACKINGPLANVIEW_H
#define KVX_UI_VIEWS_CKVXPACKINGPLANVIEW_H

#include "ui/views/CPackingPlanView.h"

/// The packing-plan page of a project window: the packing-plan view that brings the
/// project's packing-plan menu along, puts its menus of modules and fillers into that menu's
/// placement submenus, and shows each tool change at once on the page's toolbar and with
/// the menu's radio mark.
class CKVXPackingPlanView : public CPackingPlanView {
    Q_OBJECT
public:
    explicit CKVXPackingPlanView(CDRNStorage* database);

    void SetMode(int id) override;
    void OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView) override;

    /// Replaces the first two items of the three placement submenus of `popup` (those after
    /// the drag-mode item) by this view's menus of modules, spare and solid fillers.
    void RebuildPlacementMenuItems(QMenu* popup);
    /// Puts at `position` of `menu` an item with the text of string `stringId` that opens
    /// `submenu`, greyed while `submenu` is empty; the item that was there is removed.
    static void ReplaceWithPopupItem(QMenu* menu, QMenu* submenu, int position, int stringId);
    /// The position of the drag-mode item in `menu`; -1 without one.
    static int FindDragModeItem(const QMenu* menu);
};

#endif
