/*
 * Stores the menu choice in the view's project document before the main frame updates its menu, so
 * that the update comes after the change.
 */
#include "fw/PageMenu.h"

#include "fw/CDocument.h"
#include "fw/CMDIFrameWnd.h"
#include "fw/CView.h"
#include "fw/ProjectDocument.h"

#include <QWidget>

namespace fw {

void ShowPageMenu(const CView& view, int menuId)
{
    auto* document = dynamic_cast<ProjectDocument*>(view.GetDocument());
    if (!document)
        return;
    document->SetPageMenu(menuId);
    if (auto* mainFrame = qobject_cast<CMDIFrameWnd*>(view.widget()->window()))
        mainFrame->OnUpdateFrameMenu();
}

} // namespace fw
