#include "app/CMainFrame.h"

#include "app/AppGlobals.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CDRNDocTemplate.h"
#include "app/CDRNStatusBar.h"
#include "app/CommandIcons.h"
#include "app/ProjectMenus.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CMarksRecordset.h"
#include "catalogue/CSealingModules.h"
#include "fw/Accelerators.h"
#include "fw/CCmdUI.h"
#include "fw/CDocument.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CMenu.h"
#include "fw/ProjectDocument.h"
#include "fw/RegisteredMessage.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransits.h"
#include "platform/CClipboardManager.h"
#include "platform/CFileManager.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "ui/dialogs/CCablesTypesDlg.h"
#include "ui/dialogs/CCategoriesDlg.h"
#include "ui/dialogs/CMarksDlg.h"
#include "ui/dialogs/CModulesInfo.h"

#include <QAction>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMimeData>
#include <QShortcut>
#include <QStatusTipEvent>
#include <QToolBar>

#include <algorithm>

namespace {

/// The commands of the main toolbar; 0 is a separator.
const std::vector<int> mainToolBarCommands { fw::IdFileNew, fw::IdFileOpen, fw::IdFileSave, 0,
    12743, 13111, 0, 13022, 13023, 13024, 0, 24274, 24267, 24268, 0, fw::IdAppAbout };
/// The toolbar's check boxes: the Ex, EMC and fire-resistance flags.
const int firstCheckCommand = 13022;
const int lastCheckCommand = 13024;

const int deleteProjectsCommand = 11740;
const int pasteProjectsCommand = 11743;
/// The hint with which the visible pages store their data on request.
const int saveVisibleViewDataHint = 1;
const int deleteProjectsRequest = 12755;
/// The message naming the transits whose cables left their modules, with the project's name.
const int cablesTakenOutText = 11909;
/// The message naming the open projects that use a reference-book row.
const int referenceInUseText = 11910;
/// The message that a project's state file could not be written after the books changed.
const int stateFileNotRewrittenText = 250;
/// The sealing-module types of the modules window's groups, all of EMC type 1.
const long regularModulesType = 6;
const long compactModulesType = 1;
const long undergroundModulesType = 9;
const long modulesEmcType = 1;

/// What the clipboard offers; null when there is no clipboard to ask.
const QMimeData* clipboardData()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return nullptr;
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->mimeData() : nullptr;
}

/// Whether `data` carries a project file; only files of the transfer folder count unless
/// `anyFolder`.
bool carriesProject(const QMimeData& data, bool anyFolder)
{
    CDRNApp* app = CDRNApp::current();
    QStringList names;
    CClipboardManager::GetXmlFileList(data, names);
    return app && app->HasProjectXml(names, anyFolder);
}

/// Opens the project files that `data` carries; true when each one opened.
bool openProjects(const QMimeData& data)
{
    CDRNApp* app = CDRNApp::current();
    QStringList names;
    CClipboardManager::GetXmlFileList(data, names);
    return app && app->ImportProjectFileList(names);
}

} // namespace

CMainFrame::CMainFrame()
{
    addCommand(deleteProjectsRequest, [this] {
        QMetaObject::invokeMethod(
            this, [this] { routeCommand(deleteProjectsCommand); }, Qt::QueuedConnection);
    });
    for (int paste : { int(fw::IdEditPaste), pasteProjectsCommand }) {
        addCommand(paste, [this] { OnPasteProjects(); });
        addUpdate(paste, [this](fw::CCmdUI* ui) { OnUpdatePasteProjects(ui); });
    }
    for (const fw::Accelerator& accelerator : fw::MainAccelerators()) {
        auto* shortcut = new QShortcut(QKeySequence(accelerator.key), this);
        connect(shortcut, &QShortcut::activated, this,
            [this, id = accelerator.command] { routeCommand(id); });
    }
    mdiArea()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mdiArea(), &QWidget::customContextMenuRequested, this, &CMainFrame::OnContextMenu);
    // The status bar tells of a project's node or page: with the last project window gone
    // (one whose load failed is hidden before it goes), of nothing.
    connect(mdiArea(), &QMdiArea::subWindowActivated, this, [this] {
        const QList<fw::CMDIChildWnd*> frames = childFrames();
        const bool shown = std::any_of(frames.begin(), frames.end(),
            [](const fw::CMDIChildWnd* frame) { return frame->subWindow() && frame->subWindow()->isVisible(); });
        if (m_statusBar && !shown)
            m_statusBar->clearMessage();
    });
    setAcceptDrops(true);
}

CMainFrame::~CMainFrame()
{
    // Files still offered on the clipboard outlive the program; the rest of the transfer
    // folder goes. Without a clipboard to ask, nothing is removed.
    const QMimeData* data = clipboardData();
    if (!data)
        return;
    CFileManager transfer;
    QStringList offered;
    if (CClipboardManager::HasFiles(*data) && CClipboardManager::GetXmlFileList(*data, offered) && !offered.isEmpty())
        transfer.RemoveAllExcept(offered);
    else
        transfer.RemoveAll();
}

int CMainFrame::OnCreate(const fw::CCreateContext* context)
{
    if (fw::CMDIFrameWnd::OnCreate(context) != 0)
        return -1;
    // The program is never left without a way to open or create a project.
    SetDefaultMenu(std::make_unique<fw::CMenu>(ProjectMenus::table(ProjectMenus::MainMenu)));
    m_toolBar = createToolBar(QString(), mainToolBarCommands);
    m_toolBar->setIconSize(QSize(32, 32));
    for (QAction* action : m_toolBar->actions()) {
        const int id = fw::CMenu::commandId(action);
        action->setCheckable(id >= firstCheckCommand && id <= lastCheckCommand);
    }
    CommandIcons::decorate(m_toolBar);
    setControlBar(fw::IdViewToolbar, m_toolBar);
    m_statusBar = new CDRNStatusBar;
    setStatusBar(m_statusBar);
    setControlBar(fw::IdViewStatusBar, m_statusBar);
    return 0;
}

CChildFrame* CMainFrame::findChild(const std::function<bool(const CJBSProject&)>& matches)
{
    for (fw::CMDIChildWnd* child : childFrames()) {
        auto* frame = qobject_cast<CChildFrame*>(child);
        const CJBSProject* project = frame ? GetProjectOf(frame) : nullptr;
        if (project && matches(*project))
            return frame;
    }
    return nullptr;
}

CChildFrame* CMainFrame::FindChildByProjectId(const CDatabaseId& id)
{
    return findChild([&id](const CJBSProject& project) { return project.GetId().IsEqual(id); });
}

CChildFrame* CMainFrame::FindChildByProjectName(const QString& name)
{
    return findChild([&name](const CJBSProject& project) {
        return project.GetName().compare(name, Qt::CaseInsensitive) == 0;
    });
}

CChildFrame* CMainFrame::FindChildByProjectUid(const QString& uid)
{
    return findChild([&uid](const CJBSProject& project) { return project.GetUid() == uid; });
}

CJBSProject* CMainFrame::GetProjectOf(fw::CMDIChildWnd* frame)
{
    auto* document = frame ? dynamic_cast<ProjectDocument*>(frame->GetActiveDocument()) : nullptr;
    return document ? document->GetProject() : nullptr;
}

void CMainFrame::OnContextMenu(const QPoint& position)
{
    if (!childFrames().isEmpty())
        return;
    fw::CMenu menu({ { QStringLiteral("&Проект"),
        { { QStringLiteral("&Вставить проект"), fw::IdEditPaste } } } });
    connect(&menu, &fw::CMenu::commandTriggered, this, &CMainFrame::routeCommand);
    activateWindow();
    menu.GetSubMenu(0)->exec(mdiArea()->mapToGlobal(position));
}

void CMainFrame::OnPasteProjects()
{
    if (const QMimeData* data = clipboardData())
        openProjects(*data);
}

void CMainFrame::OnUpdatePasteProjects(fw::CCmdUI* ui)
{
    if (const QMimeData* data = clipboardData())
        ui->Enable(m_clipboardCarriesProject.get([data] { return carriesProject(*data, false); }));
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    m_dragCarriesProject = carriesProject(*event->mimeData(), true);
    dragMoveEvent(event);
}

void CMainFrame::dragMoveEvent(QDragMoveEvent* event)
{
    if (!m_dragCarriesProject) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    m_dragCarriesProject = false;
    if (!openProjects(*event->mimeData())) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
}

void CMainFrame::OnModulesInfo()
{
    CDRNApp* app = CDRNApp::current();
    if (!app)
        return;
    CSealingModules regular(app->GetStorage());
    CSealingModules compact(app->GetStorage());
    CSealingModules underground(app->GetStorage());
    // Types 0 and 6 select the same regular modules.
    if (!regular.SelectModulesForClassType(0, modulesEmcType)
        || !regular.SelectModulesForClassType(regularModulesType, modulesEmcType)
        || !compact.SelectModulesForClassType(compactModulesType, modulesEmcType)
        || !underground.SelectModulesForClassType(undergroundModulesType, modulesEmcType))
        return;
    if (m_modulesWindow && m_modulesWindow->isVisible()) {
        m_modulesWindow->activateWindow();
        m_modulesWindow->raise();
        return;
    }
    // A window closed earlier goes; the new one shows the database as it is now.
    delete m_modulesWindow;
    m_modulesWindow = new CModulesInfo(this);
    m_modulesWindow->SetRecordsets(&regular, &compact, &underground);
    m_modulesWindow->Create();
    m_modulesWindow->activateWindow();
}

CModulesInfo* CMainFrame::GetModulesWindow() const
{
    return m_modulesWindow;
}

void CMainFrame::OnCableCategories()
{
    OpenCategories(true);
}

void CMainFrame::OnPipeCategories()
{
    OpenCategories(false);
}

void CMainFrame::OpenCategories(bool cables)
{
    CDRNApp* app = CDRNApp::current();
    if (!app)
        return;
    CCategoriesRecordset categories(app->GetStorage(), cables);
    CCategoriesDlg dialog(&categories, cables, app->GetStorage(), this);
    dialog.DoModal();
}

void CMainFrame::OnCableMarks()
{
    OpenMarks(true);
}

void CMainFrame::OnPipeMarks()
{
    OpenMarks(false);
}

void CMainFrame::OpenMarks(bool cables)
{
    CDRNApp* app = CDRNApp::current();
    if (!app)
        return;
    CMarksRecordset marks(app->GetStorage(), cables);
    CMarksDlg dialog(&marks, cables, app->GetStorage(), this);
    dialog.DoModal();
}

void CMainFrame::OnCableTypes()
{
    CDRNApp* app = CDRNApp::current();
    CJBSProject* project = app ? app->GetActiveProject() : nullptr;
    if (!project)
        return;
    CCablesTypesDlg dialog(app->GetStorage(), &project->GetCablesTypes(), this);
    dialog.DoModal();
}

void CMainFrame::RefreshOpenProjects()
{
    // One list per project, so that each project names only its own transits.
    QStringList texts;
    for (fw::CMDIChildWnd* child : childFrames()) {
        auto* frame = qobject_cast<CChildFrame*>(child);
        if (!frame)
            continue;
        if (auto* document = dynamic_cast<CDRNDoc*>(frame->GetActiveDocument())) {
            CJBSTransits changed;
            document->RefreshReferenceData(changed);
            if (changed.GetCount() > 0) {
                QString text = StringTable::text(cablesTakenOutText).arg(document->GetProject()->GetName());
                for (int i = 0; i < changed.GetCount(); ++i)
                    text += changed.GetAt(i)->GetName() + QLatin1Char('\n');
                texts.append(text);
            }
        }
        RegisteredMessage::post(frame, AppGlobals::cablesPipesDiamsRefreshMessage());
    }
    if (!texts.isEmpty())
        MessageService::current().message(texts.join(QLatin1Char('\n')), MessageService::Icon::Information);
}

void CMainFrame::WriteStateFiles()
{
    // Not only the active project's file, which the auto-save writes: a project in the
    // background, ended with KVX before it came to the front, would reopen naming rows by
    // their former names, which other rows may have taken since.
    CDRNApp* app = CDRNApp::current();
    CDRNDocTemplate* docTemplate = app ? app->GetDocTemplate() : nullptr;
    if (!docTemplate)
        return;
    for (const auto& [name, error] : docTemplate->WriteStateFiles()) {
        MessageService::current().message(
            StringTable::text(stateFileNotRewrittenText).arg(name, error), MessageService::Icon::Exclamation);
    }
}

bool CMainFrame::IsReferenceUnused(const CDatabaseId& id, bool category, bool mark, bool cableType, bool cables)
{
    QString users;
    for (fw::CMDIChildWnd* child : childFrames()) {
        auto* frame = qobject_cast<CChildFrame*>(child);
        auto* document = frame ? dynamic_cast<CDRNDoc*>(frame->GetActiveDocument()) : nullptr;
        // One project a line under the message's own colon.
        if (document && !document->IsReferenceUnused(id, category, mark, cableType, cables))
            users += document->GetProject()->GetName() + QLatin1Char('\n');
    }
    if (users.isEmpty())
        return true;
    MessageService::current().message(StringTable::text(referenceInUseText) + users, MessageService::Icon::Stop);
    return false;
}

bool CMainFrame::event(QEvent* event)
{
    if (event->type() == QEvent::StatusTip && m_statusBar) {
        m_statusBar->ShowStatusTip(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    if (event->type() == AppGlobals::saveVisibleViewDataMessage()) {
        CDRNApp* app = CDRNApp::current();
        if (CDRNDoc* document = app ? app->GetActiveDocument() : nullptr)
            document->SyncVisibleForms(false, false, saveVisibleViewDataHint);
        return true;
    }
    return fw::CMDIFrameWnd::event(event);
}
