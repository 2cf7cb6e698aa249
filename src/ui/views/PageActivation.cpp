#include "ui/views/PageActivation.h"

#include "fw/CDocument.h"
#include "fw/CMDIFrameWnd.h"
#include "fw/CView.h"
#include "fw/ProjectDocument.h"
#include "platform/StringTable.h"

#include <QStatusBar>
#include <QWidget>

void PageActivation::Activate(fw::CView& view, int menu, int statusTextId)
{
    if (auto* document = dynamic_cast<ProjectDocument*>(view.GetDocument()))
        document->SetPageMenu(menu);
    QWidget* window = view.widget()->window();
    if (auto* mainFrame = qobject_cast<fw::CMDIFrameWnd*>(window))
        mainFrame->OnUpdateFrameMenu();
    if (auto* mainWindow = qobject_cast<QMainWindow*>(window))
        mainWindow->statusBar()->showMessage(StringTable::text(statusTextId));
}
