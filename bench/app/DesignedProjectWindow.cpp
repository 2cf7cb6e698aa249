/*
 * Starts the program in its own folder, fills its project with generated transits, designs them
 * and only then has the document rebuild its tree. The tree pointer is set last and is what
 * ready() tests, so a start that stops early leaves the object not ready. Closing the window or
 * ending the program clears the document and tree pointers again.
 */
#include "DesignedProjectWindow.h"

#include "NoDocument.h"

#include "app/AppGlobals.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CView.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "ui/views/CProjectTreeView.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

/// Runs `run` with the auto-design of `project` on `frameClass`, nothing observing it.
template <typename Run>
void withDesigner(
    CDRNStorage* storage, CJBSProject& project, const GeneratedFrameClass& frameClass, Run run)
{
    // All three live only for this call, so `run` must not keep the designer.
    DatabaseDesignSteps steps(storage);
    NoDocument host;
    ProjectAutoDesigner designer(
        project, frameClass.choice, steps, host, AppGlobals::autoSaveLock());
    run(designer);
}

} // namespace

// m_folder is declared before m_app, so it exists when start() runs here and is removed after the
// program object.
DesignedProjectWindow::DesignedProjectWindow(int transitCount)
    : m_app(m_folder.start())
{
    if (!m_app || !m_app->GetActiveDocument()
        || !chooseGeneratedFrameClass(m_app->GetStorage(), m_frameClass))
        return;
    m_document = m_app->GetActiveDocument();
    addGeneratedTransits(project(), m_frameClass.diameters, transitCount, FewestCables, MostCables);
    designTransits(project());
    // The design ran with nothing observing it, so the tree learns of the transits and their
    // results only here.
    m_document->RefreshProjectTree(true);
    QApplication::processEvents();
    for (fw::CView* view : m_document->GetViews()) {
        if (auto* tree = dynamic_cast<CProjectTreeView*>(view))
            m_tree = tree;
    }
}

DesignedProjectWindow::~DesignedProjectWindow()
{
    end();
}

CJBSProject& DesignedProjectWindow::project() const
{
    return *m_document->GetProject();
}

CDRNDoc* DesignedProjectWindow::openProjectBehind(int transitCount)
{
    // ready() comes first because m_tree is null when there is no window.
    auto* frame = ready() ? dynamic_cast<fw::CMDIChildWnd*>(m_tree->GetParentFrame()) : nullptr;
    CDRNDoc* other = frame ? m_app->OpenProjectById(CDatabaseId(), QString()) : nullptr;
    if (!other)
        return nullptr;
    addGeneratedTransits(*other->GetProject(), m_frameClass.diameters, transitCount, FewestCables, MostCables);
    designTransits(*other->GetProject());
    other->RefreshProjectTree(true);
    frame->subWindow()->mdiArea()->setActiveSubWindow(frame->subWindow());
    QApplication::processEvents();
    // The new project counts as opened only if the first document is the active one again.
    return m_app->GetActiveDocument() == m_document ? other : nullptr;
}

void DesignedProjectWindow::designTransits(CJBSProject& project) const
{
    withDesigner(
        m_app->GetStorage(), project, m_frameClass, [&project](ProjectAutoDesigner& designer) {
            CJBSTransits& transits = project.GetTransits();
            for (int i = 0; i < transits.GetCount(); ++i)
                designer.AutoDesignTransit(*transits.GetAt(i));
        });
}

void DesignedProjectWindow::clearDesign(CJBSProject& project) const
{
    withDesigner(m_app->GetStorage(), project, m_frameClass,
        [](ProjectAutoDesigner& designer) { designer.ClearDesignResults(); });
}

CDatabaseId DesignedProjectWindow::projectId() const
{
    // Once closeProjectWindow() has run, m_document is null and the id kept there is returned.
    return m_document ? project().GetId() : m_closedProjectId;
}

void DesignedProjectWindow::closeProjectWindow()
{
    if (!m_document)
        return;
    // Taken before the window closes, as project() needs the document.
    m_closedProjectId = project().GetId();
    if (auto* frame = dynamic_cast<fw::CMDIChildWnd*>(m_tree->GetParentFrame()))
        frame->subWindow()->close();
    // Carries out the deletions put off by deleteLater() now, without waiting for an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_document = nullptr;
    m_tree = nullptr;
}

void DesignedProjectWindow::end()
{
    // A second call, such as the destructor's after an explicit end(), stops here.
    if (!m_app)
        return;
    m_app->ExitInstance();
    m_app.reset();
    m_document = nullptr;
    m_tree = nullptr;
}
