/*
 * Runs an application with the real main frame and project windows around test documents and pages
 * that record the calls they receive. The fixture's constructor sets up the settings path, frame,
 * document template and page kinds; openProjectWindow then makes a document and its window through
 * that template. Tests read the counters to learn which object a command or refresh reached.
 */
#include "ProjectWindowFixture.h"

#include "app/AppGlobals.h"
#include "app/CDRNSplitterWnd.h"
#include "app/CFilterTreeSplitterWnd.h"
#include "app/RightPanePages.h"
#include "fw/CMenu.h"
#include "fw/CMultiDocTemplate.h"
#include "model/CJBSTransitUIConfig.h"

#include <QCoreApplication>
#include <QToolBar>
#include <QSettings>

TestProjectDocument::TestProjectDocument()
    : project(CJBSTransitUIConfig())
{
}

CommandEdit::CommandEdit(QWidget* parent)
    : QLineEdit(parent)
{
    addCommand(treeCommand, [this] { ++commands; });
}

TestPage::TestPage(int page)
    : madeFor(page)
    , edit(new CommandEdit(this))
{
    addCommand(fw::IdFilePrint, [this] { ++prints; });
    addCommand(fw::IdFilePrintPreview, [this] { ++printPreviews; });
}

bool TestPage::event(QEvent* event)
{
    // Returning true marks the refresh as handled, so the base form never sees it; other events
    // pass on.
    if (event->type() == AppGlobals::cablesPipesDiamsRefreshMessage()) {
        ++diameterRefreshes;
        return true;
    }
    return fw::CFormView::event(event);
}

void TestPage::SaveToModel(int)
{
    // Records whatever was loaded last, so a save after ResetForm, or before any load, appends
    // null.
    saved.append(object);
}

void TestPage::LoadFromModel(CJBSObject* loaded)
{
    object = loaded;
}

void TestPage::ResetForm()
{
    object = nullptr;
    ++resets;
}

CommandTree::CommandTree()
{
    addCommand(treeCommand, [this] { ++commands; });
    addCommand(treeOnlyCommand, [this] { ++treeOnlyCommands; });
}

ProjectWindowTest::ProjectWindowTest()
{
    // Set before the application and frame exist, so that INI settings they open go to the
    // temporary folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    app = std::make_unique<fw::CWinApp>(QStringLiteral("KVX"));
    auto frame = std::make_unique<CMainFrame>();
    // The plain pointer is taken first because SetMainWnd takes over the frame.
    mainFrame = frame.get();
    app->SetMainWnd(std::move(frame));
    app->AddDocTemplate(std::make_unique<fw::CMultiDocTemplate>(
        11711, [] { return new TestProjectDocument; }, [] { return new CChildFrame; },
        fw::ViewFactory()));
    mainFrame->LoadFrame();
    mainFrame->resize(1200, 800);
    mainFrame->show();

    const auto configure
        = [](fw::CView* view, int page) { static_cast<TestPage*>(view)->configuredFor = page; };
    const auto create = [](int page) { return new TestPage(page); };
    // These pages answer with the type they were last configured for: one made for 3 and then
    // configured for 6 answers 6.
    RightPanePages::Register({ 1, 2, 3, 6, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20 },
        { create, configure, [](const fw::CView* view, int) {
             return static_cast<const TestPage*>(view)->configuredFor;
         } });
    RightPanePages::Register({ 8, 9 },
        { create, configure, [](const fw::CView*, int shown) { return shown == 8 ? 9 : 8; } });
    // Zero is in none of the registered lists, so it matches no page type.
    RightPanePages::Register(
        { 21, 22, 23 }, { create, configure, [](const fw::CView*, int) { return 0; } });
}

ProjectWindowTest::~ProjectWindowTest()
{
    // The application goes first, while prompts and settings still exist; deletions it deferred
    // are then flushed explicitly, since no event loop is left to run them.
    app.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

CChildFrame* ProjectWindowTest::openProjectWindow(int transits)
{
    fw::CMultiDocTemplate* docTemplate = app->docTemplates().front();
    auto* document = static_cast<TestProjectDocument*>(docTemplate->OpenDocumentFile(QString()));
    if (!document)
        return nullptr;
    for (int index = 0; index < transits; ++index)
        document->project.NewTransit();
    return dynamic_cast<CChildFrame*>(mainFrame->MDIGetActive());
}

CommandTree* ProjectWindowTest::replaceTree(CChildFrame* frame)
{
    CFilterTreeSplitterWnd* left = frame->GetLeftSplitter();
    // The old tree is destroyed before its pane is filled again, so pointers to it or its items
    // are dead after this call. The context passes on the frame's document.
    delete left->GetTreeView();
    const fw::CCreateContext context { {}, frame->GetActiveDocument() };
    left->CreateView(
        1, 0, [] { return new CommandTree; }, QSize(410, 400), &context);
    return static_cast<CommandTree*>(left->GetTreeView());
}

TestPage* ProjectWindowTest::rightPage(CChildFrame* frame)
{
    return dynamic_cast<TestPage*>(frame->GetMainSplitter()->GetRightPaneView());
}

QAction* ProjectWindowTest::toolBarButton(QToolBar* bar, int id)
{
    for (QAction* action : bar->actions()) {
        if (fw::CMenu::commandId(action) == id)
            return action;
    }
    return nullptr;
}
