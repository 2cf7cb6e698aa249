/*
 * Ties the packing-plan view to the menus of its project window. On activation the document's page
 * menu is chosen first, the main frame then updates its menu, and the view's own module and filler
 * menus are hung into the placement submenus. After that a change of mode moves the radio mark in
 * the same popup. Both jobs find their place by searching for the drag-mode command and counting
 * on from it, so the order of the items behind that one must stay as it is.
 */
#include "ui/views/CKVXPackingPlanView.h"

#include "fw/CDocument.h"
#include "fw/CFrameWnd.h"
#include "fw/CMDIFrameWnd.h"
#include "fw/CMenu.h"
#include "fw/ControlId.h"
#include "fw/ProjectDocument.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"
#include "ui/views/PageActivation.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

namespace {

const int dragModeCommand = 10703;
const int zoomPaneId = 10737;
/// The drag-mode item is followed by the three placement submenus and the cover plates.
const int placementItems = 5;

/// The place after the drag-mode item whose radio mark stands for `mode`.
int radioPlace(int mode)
{
    // Both modes of a submenu share its mark: 10706 and 10707 give 2. Any other id gives 0, the
    // drag-mode item itself, and so does the -1 that the base view sets while its context menu is
    // open.
    switch (mode) {
    case 10704:
    case 10705:
        return 1;
    case 10706:
    case 10707:
        return 2;
    case 10708:
    case 10709:
        return 3;
    case 10713:
        return 4;
    default:
        return 0;
    }
}

QMenu* submenuAt(const QMenu* menu, int position)
{
    // A position past the end gives null, as does an item without a submenu, so callers test one
    // result for both.
    const QList<QAction*> items = menu->actions();
    return position >= 0 && position < items.size() ? items[position]->menu() : nullptr;
}

} // namespace

CKVXPackingPlanView::CKVXPackingPlanView(CDRNStorage* database)
    : CPackingPlanView(database)
{
}

void CKVXPackingPlanView::SetMode(int id)
{
    // The base must store the mode first, because the command update that follows reads it to
    // check and enable the buttons.
    CPackingPlanView::SetMode(id);
    if (fw::CFrameWnd* frame = GetParentFrame())
        frame->OnIdleUpdateCmdUI();
    auto* document = dynamic_cast<ProjectDocument*>(GetDocument());
    QMenu* popup = document ? document->GetPackingPlanPopup() : nullptr;
    const int first = popup ? FindDragModeItem(popup) : -1;
    if (first < 0)
        return;
    const QList<QAction*> items = popup->actions();
    // Counting starts at the drag-mode item, so k = 0 is that item and k = 4 the cover plates. A
    // popup with fewer items is marked as far as it goes.
    for (int k = 0; k < placementItems && first + k < items.size(); ++k) {
        items[first + k]->setCheckable(true);
        items[first + k]->setChecked(k == radioPlace(id));
    }
}

void CKVXPackingPlanView::OnActivateView(bool activate, fw::CView* activateView, fw::CView* deactiveView)
{
    if (activate) {
        if (auto* document = dynamic_cast<ProjectDocument*>(GetDocument())) {
            // The menu bar offers the packing-plan menu for configured transits only.
            const bool configured = GetTransit() && GetTransit()->HasConfigId();
            // The page menu has to be set before the frame updates its menu, and the popup is
            // filled after both.
            document->SetPageMenu(configured ? PageActivation::PackingPlanMenu : PageActivation::ProjectMenu);
            if (auto* mainFrame = qobject_cast<fw::CMDIFrameWnd*>(window()))
                mainFrame->OnUpdateFrameMenu();
            RebuildPlacementMenuItems(document->GetPackingPlanPopup());
        }
        // The status bar's second pane shows the zoom.
        if (auto* mainWindow = qobject_cast<QMainWindow*>(window())) {
            if (QWidget* pane = fw::childWithControlId(mainWindow->statusBar(), zoomPaneId))
                pane->show();
        }
        UpdateStatusText();
    }
    // Called last; on deactivation this is where the base gives up the selection.
    CPackingPlanView::OnActivateView(activate, activateView, deactiveView);
}

int CKVXPackingPlanView::FindDragModeItem(const QMenu* menu)
{
    const QList<QAction*> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        if (fw::CMenu::commandId(items[i]) == dragModeCommand)
            return i;
    }
    return -1;
}

void CKVXPackingPlanView::ReplaceWithPopupItem(QMenu* menu, QMenu* submenu, int position, int stringId)
{
    QAction* item = submenu->menuAction();
    // Text and enabled state are refreshed even when the item is already in place, since the
    // submenu may have been filled or emptied since the last call.
    item->setText(StringTable::text(stringId));
    item->setEnabled(!submenu->isEmpty());
    const QList<QAction*> items = menu->actions();
    QAction* old = position < items.size() ? items[position] : nullptr;
    if (old == item)
        return;
    if (old) {
        // `removeAction` takes the item out without deleting it. One that opens a menu is that
        // menu's own action and goes with it, so just a plain item is deleted here.
        menu->removeAction(old);
        // A popup item belongs to the view that put it there.
        if (!old->menu())
            delete old;
    }
    // The list is read again because the removal moved the later items up; inserting before the
    // one now at `position` fills the gap, and a null one appends.
    const QList<QAction*> rest = menu->actions();
    menu->insertAction(position < rest.size() ? rest[position] : nullptr, item);
}

void CKVXPackingPlanView::RebuildPlacementMenuItems(QMenu* popup)
{
    const int first = popup ? FindDragModeItem(popup) : -1;
    if (first < 0)
        return;
    // Each submenu: the single item, then the row item.
    const struct {
        int single;
        int row;
        int singleText;
        int rowText;
    } submenus[] = {
        { 10704, 10705, 11780, 11782 },
        { 10706, 10707, 11784, 11785 },
        { 10708, 10709, 11784, 11785 },
    };
    for (int k = 0; k < 3; ++k) {
        // With the drag-mode item at position 2, the three submenus are looked for at 3, 4 and 5.
        QMenu* submenu = submenuAt(popup, first + 1 + k);
        if (!submenu)
            continue;
        ReplaceWithPopupItem(submenu, GetModeMenu(submenus[k].single), 0, submenus[k].singleText);
        ReplaceWithPopupItem(submenu, GetModeMenu(submenus[k].row), 1, submenus[k].rowText);
    }
}
