/*
 * Builds a small MDI application whose parts record what reaches them. The document, view, child
 * frame, main frame and application each answer traceCommand by adding their name to one shared
 * trace and declining, so a single routed command writes down its whole route. The application
 * takes ownership of the main frame and the template; the fixture keeps plain pointers to both,
 * which hold only as long as those owners keep the objects.
 */
#include "FrameworkFixture.h"

#include "fw/CCmdUI.h"
#include "fw/CMultiDocTemplate.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

/// A handler that notes `name` and lets the command go on.
auto tracing(Trace& trace, const QString& name)
{
    // The trace is captured by reference and must outlive the target; the name is copied, as
    // callers pass a temporary.
    return [&trace, name](int) {
        trace.append(name);
        return false;
    };
}

} // namespace

TestDocument::TestDocument(Trace& trace)
    : m_trace(trace)
{
    addCommandEx(traceCommand, tracing(trace, QStringLiteral("document")));
    addCommand(documentCommand, [this] { ++documentCommands; });
}

TestDocument::~TestDocument()
{
    if (deleted)
        *deleted = true;
}

bool TestDocument::OnOpenDocument(const QString& path)
{
    m_trace.append(QStringLiteral("open ") + path);
    return opens;
}

bool TestDocument::OnSaveDocument(const QString& path)
{
    m_trace.append(QStringLiteral("save ") + path);
    // Without this a saved document would still count as modified and closing it would ask again.
    SetModifiedFlag(false);
    return true;
}

void TestDocument::makeMenu()
{
    // The title is read now, so SetTitle has to come first. A second call destroys the earlier
    // menu.
    m_menu = std::make_unique<fw::CMenu>(std::vector<fw::MenuItem>{
        {GetTitle(),
         {{QStringLiteral("Trace"), traceCommand},
          {QStringLiteral("Disabled"), disabledCommand},
          {QStringLiteral("&Close\tCtrl+K"), fw::IdFileClose}}},
    });
}

TestView::TestView(Trace& trace)
{
    addCommandEx(traceCommand, tracing(trace, QStringLiteral("view")));
    addUpdate(disabledCommand, [](fw::CCmdUI* ui) { ui->Enable(false); });
    // Leaves a mark in the trace if the command runs in spite of being disabled.
    addCommand(disabledCommand, [&trace] { trace.append(QStringLiteral("disabled command ran")); });
    addCommandRange(firstRangeCommand, lastRangeCommand, [this](int id) { rangeCommands.append(id); });
}

TestChildFrame::TestChildFrame(Trace& trace)
{
    addCommandEx(traceCommand, tracing(trace, QStringLiteral("child frame")));
}

TestMainFrame::TestMainFrame(Trace& trace)
{
    addCommandEx(traceCommand, tracing(trace, QStringLiteral("main frame")));
}

TestApp::TestApp(Trace& trace)
    : CWinApp(QStringLiteral("KVX"))
{
    addCommandEx(traceCommand, tracing(trace, QStringLiteral("application")));
}

FrameworkTest::FrameworkTest()
{
    // Set before the application exists, so that INI settings opened later go to the temporary
    // folder.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    app = std::make_unique<TestApp>(trace);
    app->SetRegistryKey(QStringLiteral("Nerith"));
    auto frame = std::make_unique<TestMainFrame>(trace);
    frame->setWindowTitle(QStringLiteral("KVX"));
    mainFrame = frame.get();
    app->SetMainWnd(std::move(frame));
    auto docs = std::make_unique<fw::CMultiDocTemplate>(
        500, [this] { return new TestDocument(trace); }, [this] { return new TestChildFrame(trace); },
        [this] { return new TestView(trace); });
    docTemplate = docs.get();
    app->AddDocTemplate(std::move(docs));
    mainFrame->LoadFrame();
    mainFrame->resize(800, 600);
    mainFrame->show();
}

FrameworkTest::~FrameworkTest()
{
    // Destroyed by hand, so that the deletes it leaves pending can run while the trace and the
    // prompts still exist.
    app.reset();
    flushDeletes();
}

TestDocument* FrameworkTest::openDocument(const QString& title)
{
    // An empty path asks for a new document. The cast holds because the template's factory creates
    // TestDocument objects.
    auto* document = static_cast<TestDocument*>(docTemplate->OpenDocumentFile(QString()));
    if (!document)
        return nullptr;
    document->SetTitle(title);
    document->makeMenu();
    // The window was opened before the document had a menu, so the frame is told to fetch it now.
    mainFrame->OnUpdateFrameMenu();
    return document;
}

void FrameworkTest::flushDeletes()
{
    // A null receiver stands for all objects; this carries out pending deleteLater calls without
    // running an event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
