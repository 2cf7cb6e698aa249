#include "app/CDRNApp.h"

#include "app/AppGlobals.h"
#include "app/AppSettings.h"
#include "app/CDRNDoc.h"
#include "app/CDRNDocTemplate.h"
#include "app/CMainFrame.h"
#include "app/CommandIcons.h"
#include "app/FirstWindowPlacement.h"
#include "app/NewTransitWizard.h"
#include "app/QtTranslations.h"
#include "app/RightPanePages.h"
#include "app/SingleInstance.h"
#include "app/UpdateCheck.h"
#include "cad/graphic/CadLibrary.h"
#include "catalogue/CatalogueCaches.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/DatabaseLifeCycle.h"
#include "app/CChildFrame.h"
#include "fw/CCmdUI.h"
#include "fw/CMDIChildWnd.h"
#include "fw/DeferredDelete.h"
#include "fw/CView.h"
#include "fw/CWaitCursor.h"
#include "model/CJBSProject.h"
#include "model/CJBSProductsFilter.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"
#include "platform/CClipboardManager.h"
#include "platform/MessageService.h"
#include "platform/PathHelpers.h"
#include "platform/ProgramVersion.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "platform/UiThread.h"
#include "ui/controls/CSplashScreen.h"
#include "ui/dialogs/CAboutDlg.h"
#include "ui/dialogs/CCreateTransitWizardPropSheet.h"
#include "ui/dialogs/CDeleteProjectDlg.h"
#include "ui/dialogs/CCablesTypesDlg.h"
#include "ui/dialogs/CCategoriesDlg.h"
#include "ui/dialogs/CMarksDlg.h"
#include "ui/dialogs/CExportProjectsDlg.h"
#include "ui/dialogs/COpenProjectDlg.h"
#include "ui/dialogs/ReferenceBookChanges.h"
#include "ui/dialogs/ReferenceBookFiles.h"
#include "ui/views/CCablesGroupForm.h"
#include "ui/views/CCablesPipesGroupsForm.h"
#include "ui/views/CDxfDrawingsView.h"
#include "ui/views/CEmptyPage.h"
#include "ui/views/CImportReportView.h"
#include "ui/views/CInstallationConfigForm.h"
#include "ui/views/CDocDxfFrameForm.h"
#include "ui/views/CDocumentationForm.h"
#include "ui/views/CKVXCustomConfigForm.h"
#include "ui/views/CKVXDxfSpecificView.h"
#include "ui/views/CKVXPackingPlanView.h"
#include "ui/views/CKVXSpecificView.h"
#include "ui/views/CPipesGroupForm.h"
#include "ui/views/CKVXTransitCablesPipesForm.h"
#include "ui/views/CProjectSettingsForm.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/CSummaryExcelImportForm.h"
#include "ui/views/CTransitSettingsForm.h"
#include "xml/exchange/CDRNXMLio.h"
#include "xml/state/StateDumpCache.h"
#include "xml/state/StateFile.h"

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace {

const QString programName = QStringLiteral("KVX");
/// The inside of the main window at its start, where the screen has room for it.
constexpr QSize mainWindowSize(1024, 768);
const QString registryCompany = QStringLiteral("Nerith");
const QString noSplashSwitch = QStringLiteral("/s");
const int deleteProjectsCommand = 11740;
const int exportProjectsCommand = 12730;
const int importProjectsCommand = 12729;
const int cableTypesCommand = 40014;
const int xmlFilesFilterText = 12764;
const int stateWriteFailedText = 171;
const int unexpectedErrorText = 187;

/// A command on one reference book, and the book: flags as CDRNXMLio takes them.
struct ReferenceBookCommand {
    int command;
    bool categories;
    bool marks;
    bool cableTypes;
    bool cables;
};
/// The export commands.
constexpr ReferenceBookCommand referenceBookExports[] = {
    { 12737, true, false, false, true },
    { 12738, false, true, false, true },
    { 12739, true, false, false, false },
    { 12740, false, true, false, false },
    { 14098, false, false, true, true },
};

/// The commands that open a reference book on the main window, and the window's handler.
struct ReferenceBookWindow {
    int command;
    void (CMainFrame::*open)();
};
const ReferenceBookWindow referenceBookWindows[] = {
    { 12745, &CMainFrame::OnModulesInfo },
    { 12746, &CMainFrame::OnCableCategories },
    { 12749, &CMainFrame::OnPipeCategories },
    { 12747, &CMainFrame::OnCableMarks },
    { 12750, &CMainFrame::OnPipeMarks },
    { cableTypesCommand, &CMainFrame::OnCableTypes },
};

/// The import commands of the reference books and the book each one reads.
constexpr ReferenceBookCommand referenceBookImports[] = {
    { 12733, true, false, false, true },
    { 12734, false, true, false, true },
    { 12735, true, false, false, false },
    { 12736, false, true, false, false },
    { 14097, false, false, true, true },
};

/// Whether any argument contains "/s" (case-sensitive): a longer option such as "/silent"
/// suppresses the splash screen too.
bool isSplashSuppressed(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' ')).contains(noSplashSwitch);
}

} // namespace

CDRNApp::CDRNApp(QStringList arguments, QString instanceSocket)
    : fw::CWinApp(programName)
    , m_arguments(std::move(arguments))
    , m_instanceSocket(std::move(instanceSocket))
{
    installCatalogueServices(m_storage);
    addCommand(fw::IdFileNew, [this] { OnFileNew(); });
    addCommand(fw::IdFileOpen, [this] { OnOpenProjects(); });
    addCommand(deleteProjectsCommand, [this] { OnDeleteProjects(); });
    addCommand(exportProjectsCommand, [this] { OnExportProjects(); });
    addCommand(importProjectsCommand, [this] { OnImportProjects(); });
    for (const ReferenceBookCommand& book : referenceBookExports) {
        addCommand(book.command, [this, book] {
            OnExportReferenceBook(book.categories, book.marks, book.cableTypes, book.cables);
        });
    }
    for (const ReferenceBookCommand& book : referenceBookImports) {
        addCommand(book.command, [this, book] {
            OnImportReferenceBook(book.categories, book.marks, book.cableTypes, book.cables);
        });
    }
    for (const ReferenceBookWindow& book : referenceBookWindows) {
        addCommand(book.command, [this, open = book.open] {
            if (auto* frame = qobject_cast<CMainFrame*>(GetMainWnd()))
                (frame->*open)();
        });
    }
    // The cable types are the active project's book: without a project there is none to show.
    addUpdate(cableTypesCommand, [this](fw::CCmdUI* ui) { ui->Enable(GetActiveProject() != nullptr); });
    addCommand(fw::IdAppAbout, [] {
        CAboutDlg dialog;
        dialog.DoModal();
    });
}

CDRNApp::~CDRNApp()
{
    StopAutoSave();
    // Windows and documents go before the database they may still read.
    CloseAllDocuments(true);
    SetMainWnd(nullptr);
    fw::flushDeferredDeletes();
}

QString CDRNApp::defaultInstanceSocket()
{
    return SingleInstance::defaultSocketName();
}

CDRNApp* CDRNApp::current()
{
    return dynamic_cast<CDRNApp*>(fw::CWinApp::instance());
}

bool CDRNApp::InitInstance()
{
    // Only one instance per user: a second start brings the first one to the front and ends.
    m_instance = std::make_unique<SingleInstance>(m_instanceSocket);
    if (!m_instance->claim())
        return false;
    QObject::connect(m_instance.get(), &SingleInstance::activationRequested, [this] { BringMainWindowToFront(); });
    m_userInput.Watch();

    // Texts, menus and dialogs are the program's own: there is no resource module to load.
    // Every window, the project windows among them, carries the program's icon.
    QApplication::setWindowIcon(CommandIcons::programIcon());
    // The splash screen lives until start-up ends, whichever way it ends.
    const CSplashScreen splash(!isSplashSuppressed(m_arguments));
    // Qt's own buttons and dialogs speak the interface's language.
    m_qtTranslations = std::make_unique<QtTranslations>(GetUiLanguageId());

    SetRegistryKey(registryCompany);
    InitCadLibrary();
    CJBSProductsFilter::InitRadioIdMaps();
    LoadSettings();

    // The database: opened (compacted, upgraded) or created with the whole catalogue, its
    // catalogue refreshed when the settings ask for it, that request cleared.
    const std::optional<long> lastProjectId = DatabaseLifeCycle(m_storage).start(programFolder());
    if (!lastProjectId)
        return startFailed();
    m_projectCounter = *lastProjectId;
    CatalogueCaches::CacheSpecialClassIds(&m_storage);
    CatalogueCaches::CacheWallSleeveIds(&m_storage);

    // Page 6 is the packing plan; every other page of a project window is empty until its
    // form exists, and each page type keeps its own page.
    RightPanePages::Register({ 6 },
        { [this](int page) -> fw::CView* {
             if (page == 6)
                 return new CKVXPackingPlanView(GetStorage());
             return new CEmptyPage(page);
         },
            {},
            [](const fw::CView* view, int) {
                const auto* empty = dynamic_cast<const CEmptyPage*>(view);
                return empty ? empty->GetPage() : 6;
            } });
    // Page 1 is the project's settings, page 2 a transit's; each kept while hidden.
    RightPanePages::RegisterOwnPage(1, [] { return new CProjectSettingsForm; });
    RightPanePages::RegisterOwnPage(2, [] { return new CTransitSettingsForm; });
    // Page 13 is a transit's installation.
    RightPanePages::RegisterOwnPage(
        13, [this] { return new CInstallationConfigForm(GetStorage()); });
    // Page 3 is a transit's components.
    RightPanePages::RegisterOwnPage(3, [this] { return new CKVXCustomConfigForm(GetStorage()); });
    // Pages 17 and 18 are the project's cables and pipes.
    RightPanePages::RegisterOwnPage(17, [this] { return new CCablesGroupForm(GetStorage()); });
    RightPanePages::RegisterOwnPage(18, [this] { return new CPipesGroupForm(GetStorage()); });
    // Pages 14 and 15 are a transit's cables and its pipes, each kept while hidden.
    RightPanePages::Register({ 14, 15 },
        { [this](int page) -> fw::CView* { return new CKVXTransitCablesPipesForm(page == 14, GetStorage()); },
            {},
            [](const fw::CView* view, int) {
                const auto* form = dynamic_cast<const CKVXTransitCablesPipesForm*>(view);
                return form && form->IsCables() ? 14 : 15;
            } });
    // Pages 8 and 9 are the specification of a transit and of the project: one class, two
    // views that take either page.
    RightPanePages::Register({ 8, 9 },
        { [this](int) -> fw::CView* { return new CKVXSpecificView(GetStorage()); },
            [](fw::CView* view, int page) { static_cast<CSpecificView*>(view)->SetProjectMode(page == 9); },
            [](const fw::CView*, int shown) { return shown == 8 ? 9 : 8; } });
    // Page 11 is the project's documentation, page 12 a transit's drawing options.
    RightPanePages::RegisterOwnPage(11, [] { return new CDocumentationForm; });
    RightPanePages::RegisterOwnPage(
        12, [this] { return new CDocDxfFrameForm(&GetDxfFileList(), GetDefaultTransitUIConfig()); });
    // Page 10 is a transit's drawing, page 19 the drawings of the project's transits.
    RightPanePages::RegisterOwnPage(10, [this] {
        return new CKVXDxfSpecificView(GetStorage(), &GetDxfFileList(), GetDefaultTransitUIConfig());
    });
    RightPanePages::RegisterOwnPage(19, [this] {
        return new CDxfDrawingsView(GetStorage(), &GetDxfFileList(), GetDefaultTransitUIConfig());
    });
    // The step-by-step creation of a transit hands a finished one to its document.
    NewTransitWizard::Register([](CDRNStorage* storage, CDRNDoc& document) -> std::unique_ptr<fw::CPropertySheet> {
        return std::make_unique<CCreateTransitWizardPropSheet>(
            storage, document, [&document](CJBSTransit* transit) { document.AddNewTransit(transit); });
    });
    // Page 16 is the journal import.
    RightPanePages::RegisterOwnPage(
        16, [this] { return new CCablesPipesGroupsForm(GetDefaultProjectUIConfig()); });
    // Page 20 is the counts of the last import, pages 21 to 23 its printed summaries of
    // cables, transits and marks: one class, each view kept for its page while hidden.
    RightPanePages::RegisterOwnPage(20, [] { return new CSummaryExcelImportForm; });
    RightPanePages::Register({ 21, 22, 23 },
        { [this](int) -> fw::CView* { return new CImportReportView(GetStorage()); },
            [](fw::CView* view, int page) {
                static_cast<CImportReportView*>(view)->SetReportKind(CImportReportView::KindOfPage(page));
            },
            [](const fw::CView* view, int) {
                const int kind = static_cast<const CImportReportView*>(view)->GetReportKind();
                for (const int page : { 21, 22, 23 }) {
                    if (CImportReportView::KindOfPage(page) == kind)
                        return page;
                }
                return 0;
            } });
    AddDocTemplate(std::make_unique<CDRNDocTemplate>([] { return new CChildFrame; },
                                                     [] { return new CProjectTreeView; }));
    if (!CreateMainWindow())
        return startFailed();
    // The command line counts only when there was no project of the previous run to reopen.
    if (!RestoreSession() && !ProcessShellCommand(m_arguments))
        return startFailed();
    CheckForUpdate();
    StartAutoSave();
    return true;
}

int CDRNApp::ExitInstance()
{
    StopAutoSave();
    CloseAppDatabase();
    // Settings that were never read are not written: they would replace the user's with
    // the defaults (a start that ended early, such as a second instance).
    if (m_settingsLoaded)
        SaveSettings();
    ShutdownCadLibrary();
    return m_exitCode;
}

bool CDRNApp::startFailed()
{
    m_exitCode = StartFailedExitCode;
    return false;
}

bool CDRNApp::OnIdle(long count)
{
    if (!IsWorkerFinished())
        return false;
    return fw::CWinApp::OnIdle(count);
}

void CDRNApp::CheckForUpdate()
{
    const AppSettings settings;
    m_updateCheck = std::make_unique<UpdateCheck>(
        QUrl(settings.GetUpdateCheckAddress()), settings.GetUpdateDownloadAddress(), ProgramVersion::text());
    if (!m_updateCheck->start())
        m_updateCheck.reset();
}

void CDRNApp::LoadSettings()
{
    AppSettings().Load(m_defaultTransitUIConfig, m_defaultProjectUIConfig,
                       GetDxfFileList().GetDefaultFrameName());
    m_settingsLoaded = true;
}

void CDRNApp::SaveSettings()
{
    AppSettings().Save(m_defaultTransitUIConfig, m_defaultProjectUIConfig);
}

const DxfFileList& CDRNApp::GetDxfFileList()
{
    if (!m_dxfFileList)
        m_dxfFileList.emplace();
    return *m_dxfFileList;
}

void CDRNApp::CloseAppDatabase()
{
    m_storage.Close(true);
}

bool CDRNApp::CreateMainWindow()
{
    auto frame = std::make_unique<CMainFrame>();
    frame->setWindowTitle(programName);
    frame->resize(mainWindowSize);
    if (!frame->LoadFrame())
        return false;
    // Until project windows report their own activation, the main frame's area tells which
    // one became active.
    QObject::connect(frame->mdiArea(), &QMdiArea::subWindowActivated,
                     [this](QMdiSubWindow* subWindow) { OnProjectWindowActivated(subWindow); });
    fw::CFrameWnd* const window = frame.get();
    SetMainWnd(std::move(frame));
    showInFreeArea(*window, mainWindowSize);
    return true;
}

void CDRNApp::BringMainWindowToFront()
{
    fw::CFrameWnd* const window = GetMainWnd();
    if (!window)
        return;
    window->setWindowState((window->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    window->show();
    window->raise();
    window->activateWindow();
}

void CDRNApp::OnProjectWindowActivated(QMdiSubWindow* subWindow)
{
    auto* frame = dynamic_cast<fw::CMDIChildWnd*>(subWindow ? subWindow->widget() : nullptr);
    auto* document = frame ? dynamic_cast<CDRNDoc*>(frame->GetActiveDocument()) : nullptr;
    const CDRNDocTemplate* docTemplate = GetDocTemplate();
    // Windows that close (one by one, or all at exit) do not hand the activation on.
    if (!document || document->IsClosing() || (docTemplate && docTemplate->IsClosingAll()))
        return;
    SetActiveDocument(document);
}

CJBSProject* CDRNApp::GetActiveProject() const
{
    return m_activeDocument ? m_activeDocument->GetProject() : nullptr;
}

void CDRNApp::SetActiveDocument(CDRNDoc* document)
{
    {
        const std::lock_guard<std::recursive_mutex> lock(AppGlobals::autoSaveLock());
        if (m_activeDocument && m_activeDocument != document)
            m_activeDocument->LeftFront(GetUserInputCount());
        m_activeDocument = document;
    }
    if (document && document->GetProject())
        AppSettings().SetActiveProjectUid(document->GetProject()->GetUid());
}

void CDRNApp::ClearActiveDocument()
{
    const std::lock_guard<std::recursive_mutex> lock(AppGlobals::autoSaveLock());
    m_activeDocument = nullptr;
}

CDRNDocTemplate* CDRNApp::GetDocTemplate() const
{
    const std::vector<fw::CMultiDocTemplate*> templates = docTemplates();
    return templates.empty() ? nullptr : dynamic_cast<CDRNDocTemplate*>(templates.front());
}

CDRNDoc* CDRNApp::OpenProjectById(CDatabaseId id, const QString& name)
{
    if (CChildFrame* frame = id.IsValid() ? FindFrameByProjectId(id) : nullptr) {
        frame->ActivateFrame();
        return dynamic_cast<CDRNDoc*>(frame->GetActiveDocument());
    }
    CDRNDocTemplate* docTemplate = GetDocTemplate();
    if (const auto kept = m_keptStateFiles.find(id); docTemplate && kept != m_keptStateFiles.end()) {
        const QString path = kept->second;
        m_keptStateFiles.erase(kept);
        // A reopening that fails again is told, and the file noted as kept again; a file that
        // does not stand for the stored project, or no longer loads at all (it opens no window
        // at any start), leaves the project to the database.
        if (CDRNDoc* document = docTemplate->OpenKeptStateFile(path, id); document || m_keptStateFiles.count(id))
            return document;
    }
    return docTemplate ? docTemplate->OpenDocumentById(id, name, true) : nullptr;
}

void CDRNApp::NoteStateFileKept(const CDatabaseId& id, const QString& path)
{
    if (id.IsValid())
        m_keptStateFiles[id] = path;
}

CDRNDoc* CDRNApp::FindDocumentByProjectId(const CDatabaseId& id, const CDRNDoc* except) const
{
    const CDRNDocTemplate* docTemplate = GetDocTemplate();
    if (!id.IsValid() || !docTemplate)
        return nullptr;
    for (fw::CDocument* document : docTemplate->GetDocuments()) {
        auto* project = dynamic_cast<CDRNDoc*>(document);
        if (project && project != except && !project->IsClosing() && project->GetProject()
            && project->GetProject()->GetId() == id)
            return project;
    }
    return nullptr;
}

CDRNDoc* CDRNApp::OpenStateFile(const QString& path)
{
    CDRNDocTemplate* docTemplate = GetDocTemplate();
    return docTemplate ? dynamic_cast<CDRNDoc*>(docTemplate->OpenDocumentFile(path, true)) : nullptr;
}

CChildFrame* CDRNApp::FindFrameByProjectUid(const QString& uid)
{
    auto* frame = qobject_cast<CMainFrame*>(GetMainWnd());
    return frame ? frame->FindChildByProjectUid(uid) : nullptr;
}

bool CDRNApp::RestoreSession()
{
    const QString activeUid = AppSettings().GetActiveProjectUid();
    const QString folder = GetStateFolder();
    if (folder.isEmpty())
        return false;
    bool tried = false;
    // The latest first: of two files of one stored project (KVX ended with it in two
    // windows), the one written last reopens as the stored project, the other as unsaved
    // work of its own; one older than the project's last save that holds changes reopens as
    // such work whichever comes first (CDRNDoc::OnOpenDocument).
    for (const QFileInfo& entry : StateFile::filesIn(folder)) {
        OpenStateFile(entry.filePath());
        tried = true;
    }
    // The project active last comes to the front, maximised, whichever window opened last.
    if (CChildFrame* frame = FindFrameByProjectUid(activeUid); frame && frame->subWindow()) {
        frame->subWindow()->mdiArea()->setActiveSubWindow(frame->subWindow());
        frame->subWindow()->showMaximized();
    }
    return tried;
}

void CDRNApp::AddAutoSavedDocument(CDRNDoc* document)
{
    m_autoSavedDocuments.add(document);
}

void CDRNApp::RemoveAutoSavedDocument(const CDRNDoc* document)
{
    m_autoSavedDocuments.remove(document);
}

void CDRNApp::StartAutoSave(std::chrono::milliseconds period)
{
    m_autoSave.Start([this](const QString& stateFolder) { AutoSaveRound(stateFolder); }, period);
}

void CDRNApp::StopAutoSave()
{
    m_autoSave.Stop();
}

void CDRNApp::AutoSaveRound(const QString& stateFolder)
{
    // Every open project, not only the one in front: a change made just before another window
    // came to the front would otherwise wait for the exit. Each snapshot is a call of its own,
    // so that the UI thread serves its events between them.
    std::vector<std::uint64_t> documents;
    UiThread::invokeBlocking([&] { documents = m_autoSavedDocuments.numbers(m_activeDocument); });
    for (const std::uint64_t number : documents)
        autoSaveDocument(number, stateFolder);
}

void CDRNApp::autoSaveDocument(std::uint64_t number, const QString& stateFolder)
{
    // The model has no lock: it is read on the UI thread, where nothing else changes it,
    // and only while no worker runs on it. The UI thread is not asked while the lock is
    // held, so it never waits for this thread while this thread waits for it.
    CDRNDoc* document = nullptr;
    StateDumpCache::Take content;
    QString uid;
    QString name;
    QString error;
    int saves = 0;
    try {
        UiThread::invokeBlocking([&] {
            document = m_autoSavedDocuments.find(number);
            if (!document || document->IsClosing() || !document->GetProject())
                return;
            uid = document->GetProject()->GetUid();
            name = document->GetProject()->GetName();
            saves = document->GetSaveCount();
            content = document->TakeStateTextIfChanged();
        });
    } catch (const std::exception& failure) {
        error = QString::fromUtf8(failure.what());
    } catch (...) {
        error = StringTable::text(unexpectedErrorText);
    }
    // Nothing to write (no project, or one that is busy) is no failure; a snapshot that
    // failed is told as a failed write is.
    if (!document || (content.text.isEmpty() && error.isEmpty()))
        return;
    const std::lock_guard<std::recursive_mutex> lock(AppGlobals::autoSaveLock());
    // A document that closed meanwhile may have deleted its file; one saved meanwhile wrote a
    // file newer than the copy.
    if (m_autoSavedDocuments.find(number) != document || document->GetSaveCount() != saves)
        return;
    const bool written = error.isEmpty() && document->WriteStateText(content, uid, stateFolder, &error);
    // A failure is told once, until a write succeeds again; the next rounds keep trying.
    const bool told = m_stateWriteFailing.count(number) != 0;
    if (written)
        m_stateWriteFailing.erase(number);
    else
        m_stateWriteFailing.insert(number);
    if (written || told)
        return;
    UiThread::invokeQueued([name, error] {
        // Once the program is closing, the exit writes every state file itself and tells
        // what it could not keep: this message would only cover that one.
        const CDRNApp* app = CDRNApp::current();
        const CDRNDocTemplate* docTemplate = app ? app->GetDocTemplate() : nullptr;
        if (!app || (docTemplate && docTemplate->IsClosingAll()))
            return;
        MessageService::current().message(
            StringTable::text(stateWriteFailedText).arg(name, error), MessageService::Icon::Exclamation);
    });
}

CChildFrame* CDRNApp::FindFrameByProjectId(const CDatabaseId& id)
{
    auto* frame = qobject_cast<CMainFrame*>(GetMainWnd());
    return frame ? frame->FindChildByProjectId(id) : nullptr;
}

void CDRNApp::OnOpenProjects()
{
    DatabaseTransitMapper transits(&m_storage);
    COpenProjectDlg dialog(&m_storage, transits, m_defaultTransitUIConfig);
    if (dialog.DoModal() != fw::IdOk)
        return;
    // In record-id order; a project already shown is brought up rather than opened again.
    for (const auto& [id, name] : dialog.GetSelectedProjects()) {
        if (id.IsValid())
            OpenProjectById(id, name);
    }
}

void CDRNApp::OnDeleteProjects()
{
    DatabaseTransitMapper transits(&m_storage);
    CDeleteProjectDlg dialog(&m_storage, transits, m_defaultTransitUIConfig);
    dialog.DoModal();
}

void CDRNApp::OnExportProjects()
{
    DatabaseTransitMapper transits(&m_storage);
    CExportProjectsDlg dialog(&m_storage, transits, m_defaultTransitUIConfig);
    if (dialog.DoModal() != fw::IdOk)
        return;
    QString folder = dialog.GetExportFolder();
    EnsureTrailingSeparator(folder);
    QStringList failures;
    // In record-id order; a project that cannot be read is passed over.
    for (const auto& [id, name] : dialog.GetSelectedProjects()) {
        if (!id.IsValid())
            continue;
        CJBSProject project(m_defaultTransitUIConfig);
        project.SetId(id);
        project.SetName(name);
        if (!CJBSProject_Serializator(&m_storage, &project, transits).Load())
            continue;
        const fw::CWaitCursor wait;
        QString error;
        const QString path = folder + SanitizeFileName(name) + QStringLiteral(".xml");
        if (!CDRNXMLio(&m_storage).ExportProject(project, path, &error))
            failures << error;
    }
    if (!failures.isEmpty())
        ReferenceBookFiles::ReportExportFailure(failures.join(QLatin1Char('\n')));
}

void CDRNApp::OnExportReferenceBook(bool categories, bool marks, bool cableTypes, bool cables)
{
    ReferenceBookFiles::ExportBook(&m_storage, categories, marks, cableTypes, cables);
}

void CDRNApp::OnImportReferenceBook(bool categories, bool marks, bool cableTypes, bool cables)
{
    if (categories)
        ImportCategoriesFromXml(cables, &m_storage);
    if (marks)
        ImportMarksFromXml(cables, &m_storage);
    if (cableTypes)
        ImportCablesTypesFromXml(&m_storage);
    // Whatever the import's outcome, the open projects read the books again.
    ReferenceBookChanges::RefreshOpenProjects();
}

void CDRNApp::OnImportProjects()
{
    MessageService::FileChoice choice;
    choice.filter = StringTable::text(xmlFilesFilterText);
    choice.multiple = true;
    const QStringList paths = MessageService::current().chooseOpenFiles(choice);
    const fw::CWaitCursor wait;
    // Each import says itself what went wrong.
    ImportProjectFileList(paths);
}

bool CDRNApp::ImportProjectFile(const QString& path)
{
    auto project = std::make_unique<CJBSProject>(m_defaultTransitUIConfig);
    project->GetUIConfig().CopyFrom(m_defaultProjectUIConfig);
    if (!CDRNXMLio(&m_storage).ImportProject(*project, path, /*report=*/true))
        return false;
    // The project is never stored by the import: the window shows it modified.
    CDRNDoc* document = OpenProjectById(CDatabaseId(), QString());
    if (!document)
        return false;
    document->ReplaceProject(std::move(project));
    // The import may have changed marks' diameters in the reference books, and the file's
    // cables take their marks' diameters, which the modules it gives them may not take.
    ReferenceBookChanges::RefreshOpenProjects();
    return true;
}

bool CDRNApp::ImportProjectFileList(const QStringList& paths)
{
    bool imported = true;
    for (const QString& path : paths) {
        if (!path.isEmpty())
            imported = ImportProjectFile(path) && imported;
    }
    return imported;
}

bool CDRNApp::HasXmlOfKinds(QStringList& names, const std::vector<ExchangeFileKind>& kinds, bool anyFolder)
{
    if (!anyFolder)
        CClipboardManager::KeepTransferFiles(names);
    CDRNXMLio detection(&m_storage);
    return detection.HasFileOfKinds(names, kinds);
}

bool CDRNApp::HasProjectXml(QStringList& names, bool anyFolder)
{
    return HasXmlOfKinds(names, { ExchangeFileKind::Project }, anyFolder);
}

void CDRNApp::InspectXmlFiles(const QStringList& names, QList<XmlFileInfo>& infos)
{
    infos = ::InspectXmlFiles(&m_storage, names);
}
