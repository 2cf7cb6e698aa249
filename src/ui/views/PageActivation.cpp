/*
 * Switches the window around a page to that page: first the menu, then the status text, which is
 * skipped when the top-level window is not a QMainWindow.
 */
#include "ui/views/PageActivation.h"

#include "fw/CView.h"
#include "fw/PageMenu.h"
#include "platform/StringTable.h"

#include <QMainWindow>
#include <QStatusBar>

void PageActivation::Activate(fw::CView& view, int menu, int statusTextId)
{
    fw::ShowPageMenu(view, menu);
    if (auto* mainWindow = qobject_cast<QMainWindow*>(view.widget()->window()))
        mainWindow->statusBar()->showMessage(StringTable::text(statusTextId));
}
