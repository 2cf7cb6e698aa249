#include "app/CDRNDoc.h"

#include "app/AppGlobals.h"
#include "app/CChildFrame.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "app/CDRNApp.h"
#include "app/CDRNDocTemplate.h"
#include "app/CoolProgressDisplay.h"
#include "app/DocumentAutoDesignHost.h"
#include "app/NewTransitWizard.h"
#include "app/ProjectMenus.h"
#include "app/UndesignedTransitsMessage.h"
#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "db/EngineFaultText.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProgressBridge.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "fw/CCmdUI.h"
#include "fw/CDRNForm.h"
#include "fw/CFrameWnd.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CMenu.h"
#include "fw/CPropertySheet.h"
#include "fw/CView.h"
#include "fw/CWaitCursor.h"
#include "fw/CommandIds.h"
#include "fw/ProjectTree.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "model/HeldStatusNotifications.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseReadFault.h"
#include "persistence/DatabaseTransitMapper.h"
#include "persistence/ProjectRowsHeld.h"
#include "persistence/ProjectSaveSequence.h"
#include "persistence/RefusedFrames.h"
#include "persistence/ReferenceReload.h"
#include "persistence/SaveTransaction.h"
#include "persistence/StateFileStanding.h"
#include "platform/MessageService.h"
#include "platform/PathHelpers.h"
#include "platform/StringTable.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "ui/dialogs/ReferenceBookChanges.h"
#include "ui/dialogs/ReferenceBookFiles.h"
#include "ui/dialogs/ShownFormLoad.h"
#include "xml/exchange/CDRNXMLio.h"
#include "xml/state/CDRNXMLDUMPio.h"
#include "xml/state/StateFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace {

/// Program texts of the document.
enum : int {
    OpenFailedText = 61697,
    ReopenReadFailedText = 166,
    ReopenedAsNewProjectText = 215,
    StoredProjectNotLoadedText = 216,
    ChangesOfAnotherWindowText = 217,
    TransitNameTakenText = 11744,
    ClearDesignQuestion = 40120,
    DatabaseRefusedText = 20133,
    JournalBuildFailedText = 20191,
    JournalDesignFailedText = 20192,
};

/// Auto-design commands of the project menus and the main toolbar.
enum : int {
    AutoDesignCommand = 24267,
    ClearDesignCommand = 24268,
    AutoDesignTransitCommand = 24269,
    ClearTransitDesignCommand = 24270,
    AutoDesignProjectCommand = 24271,
    ClearProjectDesignCommand = 24272,
};

/// The main toolbar's step-by-step creation of a transit.
const int newTransitWizardCommand = 24274;
/// "&Текущий проект/&Экспорт ...", and the filter of its file chooser.
const int exportProjectCommand = 12728;
const int projectFilesFilterText = 12764;

/// Main toolbar buttons that a closing project unchecks.
const int emcButton = 13023;
const int exButton = 13022;

CDRNStorage* storage()
{
    CDRNApp* app = CDRNApp::current();
    return app ? app->GetStorage() : nullptr;
}

/// Strings of the imports' progress dialog: captions of the journal and the marks imports,
/// and the status texts of their steps.
enum ImportText : int {
    JournalImportCaption = 40124,
    ImportingCablesText = 40125,
    AutoDesigningText = 40126,
    ImportingText = 40128,
    MarksImportCaption = 40129,
};
constexpr int ImportProgressMaximum = 100;

/// Worker: sleeps until the progress dialog's window exists or the run is cancelled.
void waitForProgressWindow(AutoDesignProgress& progress)
{
    while (!progress.IsWindowCreated() && !progress.IsCancelled())
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

/// Worker, at the end of an import that was not cancelled: closes the dialog and sets and
/// acknowledges the cancel flag.
void finishImport(AutoDesignProgress& progress)
{
    if (progress.IsLongOperationCancelled())
        return;
    progress.Close();
    progress.SetCancelled();
    progress.IsLongOperationCancelled();
}

CJBSTransitUIConfig newTransitDefaults()
{
    CDRNApp* app = CDRNApp::current();
    return app ? *app->GetDefaultTransitUIConfig() : CJBSTransitUIConfig();
}

/// The engine error that the last failed operation of `database` met, as a fault to tell.
DbException faultOf(const CDRNStorage& database)
{
    return DatabaseReadFault(database).value_or(DbException(DbException::OtherError, database.lastEngineError()));
}

/// Tells the person what reopening the project `name` from its state file with the file's
/// cables added to the reference books, and which of its cables lost what.
void tellBookRows(const StateFileBookRows& rows, const QString& name)
{
    if (rows.empty())
        return;
    MessageService::current().message(rows.message(name),
        rows.lost.empty() ? MessageService::Icon::Information : MessageService::Icon::Exclamation);
}

/// Whether `project`, just read from a state file, holds changes not saved when the file was
/// written: the project's or a transit's (a change of a transit marks the transit alone).
bool holdsChanges(const CJBSProject& project)
{
    if (project.IsModified())
        return true;
    const CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        if (transits.GetAt(i) && transits.GetAt(i)->IsModified())
            return true;
    }
    return false;
}

/// Whether a state file of the state folder other than the one at `path` is one of the
/// stored project `project` (CDRNXMLDUMPio::NamesStoredRowOf).
bool anotherStateFileOf(const CJBSProject& project, const QString& path)
{
    const QString folder = GetStateFolder();
    if (folder.isEmpty())
        return false;
    const QFileInfo own(path);
    for (const QFileInfo& file : StateFile::filesIn(folder)) {
        if (file != own && CDRNXMLDUMPio::NamesStoredRowOf(file.filePath(), project))
            return true;
    }
    return false;
}

} // namespace

CDRNDoc::CDRNDoc()
    : m_journal(std::make_unique<CDRNDocProcessingHistory>())
    , m_project(std::make_unique<CJBSProject>(newTransitDefaults()))
    , m_worker(std::make_unique<WorkerThread>())
    , m_importStorage(std::make_unique<CImportStorage>())
{
    m_project->SetObserver(m_journal.get());
    for (int id : {ProjectMenus::ProjectMenu, ProjectMenus::MainMenu, ProjectMenus::PackingPlanMenu,
                   ProjectMenus::SpecificationMenu, ProjectMenus::DrawingMenu, ProjectMenus::DrawingsMenu})
        m_menus[id] = std::make_unique<fw::CMenu>(ProjectMenus::table(id));
    // No parent window: the document owns the dialog, and a modal dialog without a parent
    // blocks every window of the program all the same.
    m_progress = std::make_unique<CCoolProgressDlg>();
    m_progress->SetWorker(m_worker.get());
    registerAutoDesignCommands();
    addCommand(newTransitWizardCommand, [this] { OnNewTransitWizard(); });
    addUpdate(newTransitWizardCommand, [](fw::CCmdUI* ui) { ui->Enable(NewTransitWizard::IsRegistered()); });
    addCommand(exportProjectCommand, [this] { OnExportProject(); });
}

CDRNDoc::~CDRNDoc()
{
    if (CDRNApp* app = CDRNApp::current())
        app->RemoveAutoSavedDocument(this);
    DeleteProject();
}

void CDRNDoc::SetPathName(const QString& name, bool)
{
    fw::CDocument::SetPathName(name);
    SetTitle(name);
}

bool CDRNDoc::OnNewDocument()
{
    if (!fw::CDocument::OnNewDocument())
        return false;
    m_project->SetName(GetTitle());
    m_project->ResetId();
    takeDefaultSettings();
    return true;
}

void CDRNDoc::takeDefaultSettings()
{
    if (CDRNApp* app = CDRNApp::current())
        m_project->GetUIConfig().CopyFrom(*app->GetDefaultProjectUIConfig());
}

bool CDRNDoc::OpenFromDatabase(CDatabaseId id, const QString& name)
{
    SetModifiedAndRefresh(true, m_project.get());
    const fw::CWaitCursor wait;
    if (!loadStoredProject(id, name)) {
        m_loadFailed = true;
        MessageService::current().message(OpenFailedText, MessageService::Icon::Exclamation);
        return false;
    }
    SetModifiedAndRefresh(false, m_project.get());
    dropRefusedFrames();
    return true;
}

void CDRNDoc::dropRefusedFrames(bool incoming)
{
    if (!storage())
        return;
    const std::vector<RefusedFrame> refused = DropRefusedFrames(storage(), *m_project, incoming);
    if (refused.empty())
        return;
    // The transits changed: the project has them to save.
    SetModifiedFlag(true);
    TellRefusedFrames(m_project->GetName(), refused);
}

bool CDRNDoc::loadStoredProject(CDatabaseId id, const QString& name)
{
    m_project->SetName(name);
    m_project->SetId(id);
    // What the database keeps of the settings replaces the defaults; the rest (the use of the
    // kept separators) stays as the user last chose it.
    takeDefaultSettings();
    DatabaseTransitMapper transits(storage());
    return CJBSProject_Serializator(storage(), m_project.get(), transits).Load();
}

bool CDRNDoc::OnOpenDocument(const QString& path)
{
    SetModifiedAndRefresh(true, m_project.get());
    const fw::CWaitCursor wait;
    // A state file keeps no import settings: the project takes the user's last choices.
    takeDefaultSettings();
    CDRNStorage* database = storage();
    // The rows the file's cables name and the database lacks are added to the books in a
    // transaction, kept only where the project opens with the file's cables: a file that does
    // not load, a read the database fails and a project that reopens as stored add nothing.
    std::optional<SaveTransaction> bookRows;
    if (database) {
        bookRows.emplace(*database);
        // Nothing of the file is read yet: it stays kept for the project the list opens it for.
        if (!bookRows->begin())
            return stateFileNotOpened(path, faultOf(*database), m_keptFileOf);
    }
    CDRNXMLDUMPio dump(database);
    QString error;
    const bool loaded = dump.LoadDump(*m_project, path, &error);
    // A file written while a save making the project a new row was under way (its first save,
    // or a save as a new project) names no row of its own: the row that save made is looked
    // for (RowOfFirstSave), and the one it was saved in before («Сохранить как...» leaves that
    // as it was) is not the file's.
    const QDateTime newRowBegun = dump.FirstSaveBegun();
    if (newRowBegun.isValid())
        m_project->ResetId();
    // Only a file whose ids are this database's, with no save making a new row under way,
    // names a stored project the list may open from it. Where the database failed before the
    // file's was known, the list may open the project the file names: whether the file stands
    // for it is found out then.
    const bool ofAnotherDatabase = dump.DatabaseOfFileKnown() && !dump.IdsOfThisDatabase();
    const CDatabaseId listedAs = ofAnotherDatabase ? CDatabaseId() : m_project->GetId();
    if (m_keptFileOf.IsValid() && dump.DatabaseOfFileKnown() && listedAs != m_keptFileOf) {
        bookRows.reset();
        m_loadFailed = true;
        return false;
    }
    if (!loaded) {
        bookRows.reset();
        if (dump.DatabaseFault())
            return stateFileNotOpened(path, *dump.DatabaseFault(), listedAs);
        // The file is kept as it is; why it did not load goes where failed checks go.
        std::fprintf(stderr, "State file not loaded: %s\n", qPrintable(error));
        m_loadFailed = true;
        return false;
    }
    // The file against the database: a read the database fails here is told as one of the
    // file's look-ups is, since what it decides may drop the file's ids.
    StateFileStanding standing = StateFileStanding::NotSavedSince;
    bool held = true;
    std::optional<DbException> fault;
    try {
        // The row the save that the file tells of made, when it made one, holds all the file
        // holds; without one the file holds that save's unsaved work.
        if (newRowBegun.isValid()) {
            const CDatabaseId stored = RowOfFirstSave(database, *m_project, newRowBegun);
            if (stored.IsValid()) {
                m_project->SetId(stored);
                standing = StateFileStanding::SavedSince;
            }
            held = stored.IsValid();
        } else {
            standing = StandingOf(database, *m_project);
            held = standing == StateFileStanding::SavedSince || ProjectRowsHeld(database, *m_project);
        }
    } catch (const DbException& failure) {
        fault = failure;
    }
    if (!fault && database)
        fault = DatabaseReadFault(*database);
    if (fault) {
        bookRows.reset();
        return stateFileNotOpened(path, *fault, listedAs);
    }
    // A stored project shows in one window at most. A second state file of one that another
    // window shows (KVX ended with the project in two windows) holds work of its own, which
    // its saves would store over the other window's: it reopens as a new project. So does a
    // file older than the project's last save that holds changes while another file of the
    // project is there: that save was made in the other window, without them.
    CDRNApp* app = CDRNApp::current();
    const bool shownElsewhere = held && app && app->FindDocumentByProjectId(m_project->GetId(), this);
    const bool changesOfAnotherWindow = !shownElsewhere && standing == StateFileStanding::SavedSince
        && !newRowBegun.isValid() && holdsChanges(*m_project) && anotherStateFileOf(*m_project, path);
    const bool asNewProject = shownElsewhere || changesOfAnotherWindow;
    // The project was saved after the file was written: that save holds all the file holds,
    // under ids and without removed objects the file does not know. It reopens as stored.
    if (standing == StateFileStanding::SavedSince && !asNewProject) {
        bookRows.reset();
        return reopenStoredProject(path);
    }
    // The project opens with the file's cables: the rows added for them are kept, and told.
    if (bookRows && !bookRows->commit()) {
        bookRows.reset();
        return stateFileNotOpened(path, faultOf(*database), listedAs);
    }
    tellBookRows(dump.BookRows(), m_project->GetName());
    // A project the file names no row of (never stored, or the save that was to make its row
    // did not end) has its first «Сохранить» ask for a name, as in the run it was made in.
    if (asNewProject || !m_project->HasId())
        SetTitle(m_project->GetName());
    else
        SetPathName(m_project->GetName());
    // A project whose rows the database does not hold (the database was replaced since the
    // file was written, or the save that was to make them did not) is unsaved work of this
    // database, and so is the second file of a stored project: its next save makes rows of its
    // own, and looks for none of the rows its removed objects had.
    if (!held || asNewProject) {
        m_project->ResetId();
        m_journal->Clear();
        m_project->SetModified(true);
    }
    if (asNewProject) {
        MessageService::current().message(
            StringTable::text(shownElsewhere ? ReopenedAsNewProjectText : ChangesOfAnotherWindowText)
                .arg(m_project->GetName(), QDir::toNativeSeparators(path)),
            MessageService::Icon::Exclamation);
    }
    SetModifiedAndRefresh(m_project->IsModified(), m_project.get());
    // A change of a transit marks the transit alone: the document still has it to save.
    if (holdsChanges(*m_project))
        SetModifiedFlag(true);
    dropRefusedFrames();
    return true;
}

bool CDRNDoc::OpenKeptStateFile(const QString& path, const CDatabaseId& id)
{
    m_keptFileOf = id;
    const bool opened = OnOpenDocument(path);
    m_keptFileOf = CDatabaseId();
    return opened;
}

bool CDRNDoc::reopenStoredProject(const QString& path)
{
    // The project keeps its unique id, so that its state file is the one written from now on.
    const QString uid = m_project->GetUid();
    const CDatabaseId id = m_project->GetId();
    const QString name = m_project->GetName();
    DeleteProject();
    m_journal->Clear();
    m_project = std::make_unique<CJBSProject>(newTransitDefaults());
    m_project->SetObserver(m_journal.get());
    m_project->SetUid(uid);
    CDRNStorage* database = storage();
    if (database)
        database->ForgetLastEngineError();
    const bool loaded = loadStoredProject(id, name);
    const std::optional<DbException> fault = database ? DatabaseReadFault(*database) : std::nullopt;
    if (fault)
        return stateFileNotOpened(path, *fault, id);
    // The database read all it was asked, and what it holds of the project cannot be loaded.
    if (!loaded) {
        return stateFileKept(path,
            StringTable::text(StoredProjectNotLoadedText).arg(name, QDir::toNativeSeparators(path)), id);
    }
    std::fprintf(stderr, "State file older than the project's last save, reopened as stored: %s\n", qPrintable(path));
    SetPathName(m_project->GetName());
    SetModifiedAndRefresh(false, m_project.get());
    dropRefusedFrames();
    return true;
}

bool CDRNDoc::stateFileNotOpened(const QString& path, const DbException& fault, const CDatabaseId& listedAs)
{
    // A damaged page the engine reports is told as the disk's unless the file is found damaged,
    // as the start tells it.
    const CDRNStorage* database = storage();
    const QString reason = database ? EngineFaultText::ofFileError(fault.number(), fault.text(), database->filePath())
                                    : EngineFaultText::ofError(fault.number(), fault.text());
    return stateFileKept(path,
        StringTable::text(ReopenReadFailedText)
            .arg(m_project ? m_project->GetName() : QString(), QDir::toNativeSeparators(path), reason),
        listedAs);
}

bool CDRNDoc::stateFileKept(const QString& path, const QString& text, const CDatabaseId& listedAs)
{
    m_loadFailed = true;
    if (CDRNApp* app = CDRNApp::current())
        app->NoteStateFileKept(listedAs, path);
    MessageService::current().message(text, MessageService::Icon::Stop);
    return false;
}

bool CDRNDoc::OnSaveDocument(const QString& name)
{
    DatabaseTransitMapper transits(storage());
    return ProjectSaveSequence(storage(), m_project.get(), *m_journal, transits, this).Run(name);
}

bool CDRNDoc::saveAsNewProject(const QString& name)
{
    DatabaseTransitMapper transits(storage());
    return ProjectSaveSequence(storage(), m_project.get(), *m_journal, transits, this).RunAsNewProject(name);
}

void CDRNDoc::SaveStarted(const QDateTime& newRowBegun)
{
    m_saveWait = std::make_unique<fw::CWaitCursor>();
    SyncVisibleForms(false, false, 0);
    // A project stored as a new row (for the first time, or as a new project) has no row its
    // state file could name: the file names none, or the one the project leaves as it was.
    // It tells that this save is under way, so that a start after KVX ended before the file
    // was written again finds the row the save made (RowOfFirstSave), or else reopens the
    // project as the unsaved work of that save.
    if (newRowBegun.isValid()) {
        m_firstSaveBegun = newRowBegun;
        writeStateFileOfSave();
    }
}

void CDRNDoc::ProjectSaved(const QString& name)
{
    if (ProjectTree* tree = FindProjectTree())
        tree->SetRootItemText(name);
    // The save wrote every transit: none is changed against the database any more.
    const CJBSTransits& transits = m_project->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        if (CJBSTransit* transit = transits.GetAt(i))
            transit->SetModified(false);
    }
    SetModifiedAndRefresh(false, m_project.get());
    // The state file follows the save at once: the project reopens from it as it is now,
    // where from one written before the save it reopens as stored.
    m_firstSaveBegun = QDateTime();
    writeStateFileOfSave();
}

void CDRNDoc::SaveFinished()
{
    m_saveWait.reset();
    // A first save that failed: the state file no longer tells of a save under way.
    if (std::exchange(m_firstSaveBegun, QDateTime()).isValid())
        writeStateFileOfSave();
}

void CDRNDoc::writeStateFileOfSave()
{
    // The count is read by the auto-save under the same lock.
    const std::lock_guard<std::recursive_mutex> lock(AppGlobals::autoSaveLock());
    ++m_saveCount;
    if (const QString folder = GetStateFolder(); !folder.isEmpty())
        WriteStateFile(folder);
}

void CDRNDoc::OnCloseDocument()
{
    m_closing = true;
    CDRNApp* app = CDRNApp::current();
    if (app && app->GetActiveDocument() == this)
        app->ClearActiveDocument();
    // No auto-save writes the file from now on: it is deleted below, or kept as the exit wrote it.
    if (app)
        app->RemoveAutoSavedDocument(this);
    auto* docTemplate = dynamic_cast<CDRNDocTemplate*>(GetDocTemplate());
    const bool closingAll = docTemplate && docTemplate->IsClosingAll();
    // At exit the state file stays for the next start; a project that failed to load never
    // had one of its own.
    if (!closingAll && !m_loadFailed && m_project) {
        const QString name = StateFile::fileName(m_project->GetUid());
        const QString folder = GetStateFolder();
        if (!name.isEmpty() && !folder.isEmpty()) {
            const QFileInfo file(QDir(folder).filePath(name));
            if (file.isFile()) {
                // Under the lock: an auto-save of this project may be writing the file.
                const std::lock_guard<std::recursive_mutex> lock(AppGlobals::autoSaveLock());
                QFile::remove(file.filePath());
            }
        }
    }
    fw::CDocument::OnCloseDocument();
}

bool CDRNDoc::SaveModified()
{
    if (CDRNApp* app = CDRNApp::current(); app && app->GetMainWnd()) {
        for (QAction* action : app->GetMainWnd()->findChildren<QAction*>()) {
            const int id = fw::CMenu::commandId(action);
            if (id == emcButton || id == exButton)
                action->setChecked(false);
        }
    }
    if (!IsModified())
        return true;
    auto* docTemplate = dynamic_cast<CDRNDocTemplate*>(GetDocTemplate());
    if (docTemplate && docTemplate->IsNoQuestion())
        return true;
    return fw::CDocument::SaveModified();
}

bool CDRNDoc::DoSave(const QString& name, bool replace)
{
    QString newName = name;
    bool asNewProject = false;
    if (newName.isEmpty()) {
        newName = GetPathName();
        if (newName.isEmpty() && replace)
            newName = GetTitle();
        DatabaseTransitMapper transits(storage());
        // The dialog keeps a reference to the defaults: they must outlive it.
        const CJBSTransitUIConfig defaults = newTransitDefaults();
        CSaveProjectDlg dialog(storage(), transits, defaults, newName, m_project->GetId());
        if (dialog.DoModal() != fw::IdOk)
            return false;
        newName = dialog.GetChosenName();
        if (dialog.GetCopyId().IsValid()) {
            // The copy made in the list is what the user saves under the name: it opens in
            // a window of its own, and this window closes (asking about its changes).
            if (QMdiSubWindow* window = subWindow())
                QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
            if (CDRNApp* app = CDRNApp::current())
                app->OpenProjectById(dialog.GetCopyId(), newName);
            return true;
        }
        // Stored as a new project: the rows of the removed objects stay with the project
        // stored so far.
        asNewProject = true;
    }
    const fw::CWaitCursor wait;
    if (!(asNewProject ? saveAsNewProject(newName) : OnSaveDocument(newName)))
        return false;
    if (replace)
        SetPathName(newName);
    if (CDRNApp* app = CDRNApp::current())
        app->GetDefaultProjectUIConfig()->CopyFrom(m_project->GetUIConfig());
    return true;
}

QMdiSubWindow* CDRNDoc::subWindow() const
{
    if (GetViews().isEmpty())
        return nullptr;
    auto* frame = dynamic_cast<fw::CMDIChildWnd*>(GetViews().front()->GetParentFrame());
    return frame ? frame->subWindow() : nullptr;
}

bool CDRNDoc::DoFileSave()
{
    // A stored project is saved under its own name, which a journal import may have changed
    // since it was opened; a project never stored asks for a name.
    return DoSave(GetPathName().isEmpty() ? QString() : m_project->GetName());
}

fw::CMenu* CDRNDoc::GetDefaultMenu()
{
    const std::pair<int, int> flags[] = {
        {m_packingPlanMenu, ProjectMenus::PackingPlanMenu}, {m_specificationMenu, ProjectMenus::SpecificationMenu},
        {m_drawingMenu, ProjectMenus::DrawingMenu},         {m_drawingsMenu, ProjectMenus::DrawingsMenu},
        {m_mainMenu, ProjectMenus::MainMenu},
    };
    for (const auto& [flag, menu] : flags) {
        if (flag)
            return m_menus.at(menu).get();
    }
    return m_menus.at(ProjectMenus::ProjectMenu).get();
}

void CDRNDoc::SetPageMenu(int menuId)
{
    SetPackingPlanMenu(menuId == ProjectMenus::PackingPlanMenu);
    SetSpecificationMenu(menuId == ProjectMenus::SpecificationMenu);
    SetDrawingMenu(menuId == ProjectMenus::DrawingMenu);
    SetDrawingsMenu(menuId == ProjectMenus::DrawingsMenu);
}

QMenu* CDRNDoc::viewPopup(int menuId) const
{
    return m_menus.at(menuId)->GetSubMenu(3);
}

QMenu* CDRNDoc::GetPackingPlanPopup() const
{
    return viewPopup(ProjectMenus::PackingPlanMenu);
}

QMenu* CDRNDoc::GetProjectPopup() const
{
    return m_menus.at(ProjectMenus::SpecificationMenu)->GetSubMenu(1);
}

QMenu* CDRNDoc::GetDrawingPopup() const
{
    return viewPopup(ProjectMenus::DrawingMenu);
}

QMenu* CDRNDoc::GetDrawingsPopup() const
{
    return viewPopup(ProjectMenus::DrawingsMenu);
}

ProjectTree* CDRNDoc::FindProjectTree(bool visibleOnly) const
{
    for (fw::CView* view : GetViews()) {
        auto* tree = dynamic_cast<ProjectTree*>(view);
        if (tree && (!visibleOnly || view->widget()->isVisible()))
            return tree;
    }
    return nullptr;
}

void CDRNDoc::SetModifiedAndRefresh(bool modified, CJBSObject* object)
{
    // The auto-design worker marks the project from its own thread; the tree is the UI's.
    UiThread::invokeBlocking([this, modified, object] {
        SetModifiedFlag(modified);
        if (!object)
            return;
        object->SetModified(modified);
        if (ProjectTree* tree = m_importRunning ? nullptr : FindProjectTree())
            tree->RefreshModifiedTexts();
    });
}

void CDRNDoc::SyncVisibleForms(bool load, bool refreshTree, int hint)
{
    ProjectTree* tree = FindProjectTree(true);
    if (!tree)
        return;
    CJBSObject* selected = tree->GetSelectedObject();
    if (refreshTree)
        tree->UpdateTransitStateImage();
    // A page shown before any node was chosen (the one a project window opens with) holds
    // its object all the same, and what was typed there is stored.
    if (!selected && load)
        return;
    for (fw::CView* view : GetViews()) {
        auto* form = dynamic_cast<CDRNForm*>(view);
        if (!form || !view->widget()->isVisible())
            continue;
        if (load)
            LoadShownForm(*form, selected, this);
        else
            form->SaveToModel(hint);
    }
}

void CDRNDoc::RefreshProjectTree(bool selectRoot)
{
    ProjectTree* tree = FindProjectTree();
    if (!tree)
        return;
    tree->OnInitialUpdate();
    if (selectRoot)
        tree->SelectRootItem();
}

void CDRNDoc::NotifyProjectTree(int)
{
    if (ProjectTree* tree = FindProjectTree())
        tree->ShowImportResultsOnRebuild();
}

int CDRNDoc::ShowPackingPlanNode(bool show)
{
    ProjectTree* tree = m_importRunning ? nullptr : FindProjectTree();
    return tree ? tree->ShowPackingPlanNode(show) : 0;
}

bool CDRNDoc::IsProjectBusy() const
{
    return m_importRunning || m_projectWorkerRunning || m_worker->isRunning();
}

void CDRNDoc::SetProgressText(int id)
{
    m_progress->SetText(StringTable::text(id));
}

int CDRNDoc::SetProgressPos(int position)
{
    return m_progress->SetPos(position);
}

bool CDRNDoc::IsLongOperationCancelled()
{
    if (!m_progress->IsCancelled())
        return false;
    if (CDRNApp* app = CDRNApp::current())
        app->SetWorkerFinished(true);
    return true;
}

void CDRNDoc::RunLongOperation(int captionId, std::function<void()> job)
{
    m_progress->SetCancelled(false);
    m_progress->SetMax(100);
    m_progress->SetMessageId(captionId);
    CDRNApp* app = CDRNApp::current();
    if (app)
        app->SetWorkerFinished(false);
    if (m_worker->start([job = std::move(job)](WorkerThread&) { job(); }))
        m_progress->DoModal();
    // The dialog ends only after the worker has returned: no worker runs any more.
    if (app)
        app->SetWorkerFinished(true);
}

bool CDRNDoc::ShowAutoDesignDialog(CJBSTransit* transit)
{
    CDRNApp* app = CDRNApp::current();
    if (!app)
        return false;
    const AutoDesignDefaults defaults{*app->GetDefaultProjectUIConfig(), *app->GetDefaultTransitUIConfig(),
                                      app->GetDxfFileList().GetNames()};
    CAutoDesign dialog(app->GetStorage(), m_project.get(), transit, defaults);
    if (dialog.DoModal() != fw::IdOk)
        return false;
    m_autoDesignChoice = dialog.GetChoice();
    return true;
}

void CDRNDoc::AutoDesignProject()
{
    if (!ShowAutoDesignDialog(nullptr))
        return;
    CDRNApp* app = CDRNApp::current();
    if (app)
        app->SetWorkerFinished(false);
    CoolProgressDisplay display(*m_progress);
    std::vector<UndesignedTransit> undesigned;
    RunProjectWorker([&] {
        undesigned = runDesigner([&display](ProjectAutoDesigner& designer) { designer.AutoDesignProject(display); });
    });
    if (app)
        app->SetWorkerFinished(true);
    RefreshProjectTree(true);
    SyncVisibleForms(true, false, 0);
    tellUndesigned(undesigned);
}

void CDRNDoc::RunProjectWorker(const std::function<void()>& run)
{
    const QScopedValueRollback<bool> running(m_projectWorkerRunning, true);
    run();
}

void CDRNDoc::AutoDesignTransit(CJBSTransit* transit)
{
    if (!transit || !ShowAutoDesignDialog(transit))
        return;
    std::vector<UndesignedTransit> undesigned;
    {
        const fw::CWaitCursor wait;
        undesigned = runDesigner([transit](ProjectAutoDesigner& designer) { designer.AutoDesignTransit(*transit); });
        SyncVisibleForms(true, true, 0);
    }
    tellUndesigned(undesigned);
}

void CDRNDoc::ClearDesignResults()
{
    const fw::CWaitCursor wait;
    runDesigner([](ProjectAutoDesigner& designer) { designer.ClearDesignResults(); });
    RefreshProjectTree(true);
    SyncVisibleForms(true, false, 0);
}

void CDRNDoc::SetImportSource(
    const PreviewRows& rows, const ImportColumnRoles& roles, const CImportStorage::Source& source)
{
    ClearImportMarks();
    m_importStorage->SetSource(m_project.get(), rows, roles, source);
}

bool CDRNDoc::ImportCablesJournal()
{
    m_project->ResetImportState();
    if (!ShowAutoDesignDialog(nullptr))
        return false;
    JournalImportOutcome outcome;
    runImport(JournalImportCaption,
        [this, &outcome](AutoDesignProgress& progress) { outcome = RunJournalImport(progress); });
    if (outcome.kind == JournalImportOutcome::Loaded || outcome.kind == JournalImportOutcome::DesignFailed)
        SetModifiedAndRefresh(true, m_project.get());
    // Marks whose diameters the journal changed are this project's too, in its other transits.
    ReferenceBookChanges::RefreshOpenProjects();
    TellRefusedFrames(m_project->GetName(), outcome.refusedFrames);
    tellUndesigned(outcome.undesigned);
    if (outcome.kind == JournalImportOutcome::Loaded)
        return true;
    static const std::map<JournalImportOutcome::Kind, int> texts { { JournalImportOutcome::Refused, DatabaseRefusedText },
        { JournalImportOutcome::BuildFailed, JournalBuildFailedText },
        { JournalImportOutcome::DesignFailed, JournalDesignFailedText } };
    QString text = StringTable::text(texts.at(outcome.kind));
    if (!outcome.reason.isEmpty())
        text += QLatin1Char('\n') + outcome.reason;
    MessageService::current().message(text, MessageService::Icon::Stop);
    return outcome.kind != JournalImportOutcome::BuildFailed;
}

void CDRNDoc::ImportMarks()
{
    runImport(MarksImportCaption, [this](AutoDesignProgress& progress) { RunMarksImport(progress); });
    ReferenceBookChanges::RefreshOpenProjects();
}

void CDRNDoc::ShowImportSummary()
{
    SetTitle(m_project->GetName());
    auto* frame = GetViews().isEmpty() ? nullptr : dynamic_cast<CChildFrame*>(GetViews().front()->GetParentFrame());
    if (!frame)
        return;
    frame->SelectJournalImportNode();
    frame->ShowImportSummary();
}

CDRNDoc::JournalImportOutcome CDRNDoc::RunJournalImport(AutoDesignProgress& progress)
{
    waitForProgressWindow(progress);
    JournalImportOutcome outcome;
    // A fault of a step is the import's failure, told by the UI thread once it has ended.
    const auto step = [&outcome](JournalImportOutcome::Kind failure, const std::function<void()>& run) {
        try {
            run();
        } catch (const std::exception& fault) {
            outcome.kind = failure;
            outcome.reason = QString::fromUtf8(fault.what());
        } catch (...) {
            outcome.kind = failure;
        }
    };
    if (!progress.IsLongOperationCancelled()) {
        progress.SetText(StringTable::text(ImportingCablesText));
        step(JournalImportOutcome::BuildFailed, [&] {
            if (!m_importStorage->BuildCables(storage(), progress, &outcome.reason))
                outcome.kind = JournalImportOutcome::Refused;
            else
                outcome.refusedFrames = DropRefusedFrames(storage(), *m_project);
        });
    }
    if (outcome.kind == JournalImportOutcome::Loaded && !progress.IsLongOperationCancelled()) {
        progress.SetText(StringTable::text(AutoDesigningText));
        step(JournalImportOutcome::DesignFailed, [&] {
            outcome.undesigned = runDesigner(
                [&progress](ProjectAutoDesigner& designer) { designer.AutoDesignAllTransits(progress, true); });
        });
    }
    return outcome;
}

void CDRNDoc::RunMarksImport(AutoDesignProgress& progress)
{
    waitForProgressWindow(progress);
    if (!progress.IsLongOperationCancelled()) {
        progress.SetText(StringTable::text(ImportingText));
        m_importStorage->BuildMarks(storage(), progress);
    }
}

void CDRNDoc::runImport(int captionId, const std::function<void(AutoDesignProgress&)>& body)
{
    const QScopedValueRollback<bool> importing(m_importRunning, true);
    CoolProgressDisplay display(*m_progress);
    ProgressBridge progress(display, ImportProgressMaximum);
    display.Prepare(StringTable::text(captionId), ImportProgressMaximum);
    CDRNApp* app = CDRNApp::current();
    if (app)
        app->SetWorkerFinished(false);
    const bool started = m_worker->start([&progress, &body](WorkerThread&) {
        // However the body ends, a throw included, the import is finished (its dialog closed)
        // and then a cancel path waiting for the worker is released. A throw is told on the
        // UI thread once the worker has returned.
        const auto release = qScopeGuard([&progress] { progress.SetWorkerFinished(); });
        const auto finish = qScopeGuard([&progress] { finishImport(progress); });
        body(progress);
    });
    if (started) {
        // Cancel only raises the flag: the dialog itself stays until this document's worker
        // has returned, its modal loop serving the worker's calls meanwhile. A cancel path
        // that waited would block every call the worker is making at that moment, the
        // question about a mark's diameter among them, whose dialog runs beneath it.
        display.RunModal([&progress] { progress.SetCancelled(); });
        m_worker->waitProcessingEvents();
        // A close the worker queued for a dialog already ended runs while the display lives.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    if (app)
        app->SetWorkerFinished(true);
    NotifyProjectTree(0);
    RefreshProjectTree(false);
    SyncVisibleForms(true, false, 0);
}

std::vector<UndesignedTransit> CDRNDoc::runDesigner(const std::function<void(ProjectAutoDesigner&)>& run)
{
    DatabaseDesignSteps steps(storage());
    DocumentAutoDesignHost host(*this);
    ProjectAutoDesigner designer(*m_project, m_autoDesignChoice, steps, host, AppGlobals::autoSaveLock());
    run(designer);
    return designer.GetUndesigned();
}

void CDRNDoc::tellUndesigned(const std::vector<UndesignedTransit>& transits) const
{
    const QString text = UndesignedTransitsMessage(m_project->GetName(), transits);
    if (!text.isEmpty())
        MessageService::current().message(text, MessageService::Icon::Exclamation);
}

void CDRNDoc::registerAutoDesignCommands()
{
    // Run is offered where a design has problems, clearing where one is correct: the
    // transit of the selected node, else any transit of the project.
    const auto anyTransitWhere = [this](bool problems) {
        const CJBSTransits& transits = m_project->GetTransits();
        for (int index = 0; index < transits.GetCount(); ++index) {
            if ((transits.GetAt(index)->GetStatus() != 0) == problems)
                return true;
        }
        return false;
    };
    for (const bool problems : { true, false }) {
        addUpdate(problems ? AutoDesignCommand : ClearDesignCommand, [this, anyTransitWhere, problems](fw::CCmdUI* ui) {
            const CJBSTransit* transit = selectedTransit();
            ui->Enable(transit ? (transit->GetStatus() != 0) == problems : anyTransitWhere(problems));
        });
    }
    for (const int id : { AutoDesignTransitCommand, ClearTransitDesignCommand })
        addUpdate(id, [this](fw::CCmdUI* ui) { ui->Enable(selectedTransit() != nullptr); });
    addCommand(AutoDesignProjectCommand, [this] { AutoDesignProject(); });
    addCommand(AutoDesignTransitCommand, [this] { AutoDesignTransit(selectedTransit()); });
    addCommand(AutoDesignCommand, [this] {
        if (CJBSTransit* transit = selectedTransit())
            AutoDesignTransit(transit);
        else
            AutoDesignProject();
    });
    addCommand(ClearProjectDesignCommand, [this] {
        if (confirmClearDesign())
            clearProjectDesign();
    });
    addCommand(ClearTransitDesignCommand, [this] {
        if (confirmClearDesign())
            clearTransitDesign(selectedTransit());
    });
    addCommand(ClearDesignCommand, [this] {
        if (!confirmClearDesign())
            return;
        if (CJBSTransit* transit = selectedTransit())
            clearTransitDesign(transit);
        else
            clearProjectDesign();
    });
}

CJBSTransit* CDRNDoc::selectedTransit() const
{
    ProjectTree* tree = FindProjectTree();
    return tree ? dynamic_cast<CJBSTransit*>(tree->GetSelectedObject()) : nullptr;
}

bool CDRNDoc::confirmClearDesign()
{
    return MessageService::current().message(ClearDesignQuestion, MessageService::Icon::Exclamation,
                                             MessageService::Buttons::YesNo)
           == MessageService::Answer::Yes;
}

void CDRNDoc::clearTransitDesign(CJBSTransit* transit)
{
    if (!transit)
        return;
    {
        const std::lock_guard<std::recursive_mutex> lock(AppGlobals::autoSaveLock());
        transit->ClearDesign();
        transit->Validate();
    }
    SetModifiedAndRefresh(true, transit);
    RefreshProjectTree(true);
    SyncVisibleForms(true, false, 0);
}

void CDRNDoc::clearProjectDesign()
{
    ClearDesignResults();
    SetModifiedAndRefresh(true, m_project.get());
}

bool CDRNDoc::RenameProject(const QString& name)
{
    if (name == m_project->GetName())
        return true;
    SetPathName(name);
    m_project->SetName(name);
    SetModifiedAndRefresh(true, m_project.get());
    return true;
}

bool CDRNDoc::RenameTransit(CJBSTransit* transit, const QString& name)
{
    if (!transit || m_project->IsTransitNameTaken(name, transit)) {
        MessageService::current().message(StringTable::text(TransitNameTakenText).replace(QStringLiteral("%s"), name),
                                          MessageService::Icon::Stop);
        return false;
    }
    if (name != transit->GetName()) {
        transit->SetName(name);
        SetModifiedAndRefresh(true, transit);
    }
    return true;
}

CJBSTransit* CDRNDoc::CreateNewTransit()
{
    CJBSTransit* transit = m_project->NewTransitWithUniqueName();
    if (transit)
        SetModifiedAndRefresh(true, transit);
    return transit;
}

bool CDRNDoc::RemoveTransit(CJBSTransit* transit)
{
    if (!m_project->RemoveTransit(transit, false))
        return false;
    // The project lost a transit: it is the project that changed. Its mark shows once the
    // tree has let go of the transit's node (the transit may be gone with it).
    SetModifiedFlag(true);
    m_project->SetModified(true);
    return true;
}

void CDRNDoc::ReplaceProject(std::unique_ptr<CJBSProject> project)
{
    DeleteProject();
    m_project = std::move(project);
    m_project->SetObserver(m_journal.get());
    // The project came from a file: a frame or class the catalogue no longer supplies goes too.
    dropRefusedFrames(/*incoming=*/true);
    RefreshProjectTree(true);
    SyncVisibleForms(true, false, 0);
    SetTitle(m_project->GetName());
    SetModifiedAndRefresh(true, m_project.get());
}

void CDRNDoc::DeleteProject()
{
    m_project.reset();
}

void CDRNDoc::OnNewTransitWizard()
{
    const std::unique_ptr<fw::CPropertySheet> sheet = NewTransitWizard::Create(storage(), *this);
    if (!sheet)
        return;
    sheet->SetWizardMode();
    sheet->DoModal();
}

void CDRNDoc::AddNewTransit(CJBSTransit* transit)
{
    if (!transit)
        return;
    m_project->GetTransits().AddWithOwner(transit, /*copyDefaults=*/false);
    if (ProjectTree* tree = FindProjectTree())
        tree->AddTransit(transit);
}

void CDRNDoc::ClearImportMarks()
{
    CJBSTransits& transits = m_project->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        if (CJBSTransit* transit = transits.GetAt(i))
            transit->SetImported(false);
    }
    CJBSProjectCablesPipes& cables = m_project->GetCablesPipes();
    for (auto entry = cables.Begin(); entry != cables.End(); ++entry)
        entry->second->ClearImportFlags(CJBSProjectCablePipe::ImportAllFlags);
    CJBSMarks& marks = m_project->GetMarks(/*cables=*/true);
    for (int i = 0; i < marks.GetCount(); ++i) {
        if (CJBSMark* mark = marks.GetAt(i)) {
            mark->SetLocked(false);
            mark->SetDiameterChanged(false);
        }
    }
    m_project->GetImportMarkRecords().clear();
    m_project->SetImportReportKind(0);
}

void CDRNDoc::RefreshReferenceData(CJBSTransits& changed)
{
    // Names and diameters of the books go into the state file, the project unmodified.
    ++m_changesTold;
    CDRNStorage* database = storage();
    for (const bool cables : {true, false}) {
        ReloadCategories(database, m_project->GetCategories(cables));
        ReloadMarks(database, m_project->GetMarks(cables), m_project->GetCategories(cables));
    }
    ReloadCablesTypes(database, m_project->GetCablesTypes());
    const int changedBefore = changed.GetCount();
    const bool busy = IsProjectBusy();
    // A worker busy with the project validates what it leaves itself.
    if (busy) {
        m_project->RemoveUnfitCablesFromModules(changed);
    } else {
        // A transit's status rests on the types' compatibility and the marks' diameters: it is
        // checked again against the books as they are now, and the tree (the transits'
        // observer) recolours their labels, once for all the checks.
        const CJBSTransits& transits = m_project->GetTransits();
        const HeldStatusNotifications held(transits);
        m_project->RemoveUnfitCablesFromModules(changed);
        for (int index = 0; index < transits.GetCount(); ++index)
            transits.GetAt(index)->Validate();
    }
    // The modules the cables left are not what the database holds: those transits are to
    // save. The tree shows their marks now, or once the busy worker's rebuild comes.
    if (changed.GetCount() == changedBefore)
        return;
    for (int index = changedBefore; index < changed.GetCount(); ++index)
        changed.GetAt(index)->SetModified(true);
    SetModifiedFlag(true);
    if (ProjectTree* tree = busy ? nullptr : FindProjectTree())
        tree->RefreshModifiedTexts();
}

bool CDRNDoc::IsReferenceUnused(const CDatabaseId& id, bool category, bool mark, bool cableType, bool cables) const
{
    return !m_project || m_project->IsReferenceUnused(id, category, mark, cableType, cables);
}

StateDumpCache::Take CDRNDoc::TakeStateText()
{
    if (!m_project || IsProjectBusy())
        return {};
    TakeTypedValues();
    const std::uint64_t changes = changeSignals();
    StateDumpCache::Take take = m_stateDump.take(*m_project, m_firstSaveBegun);
    m_stateTakeSignals = changes;
    m_stateTakeTime = std::chrono::steady_clock::now();
    m_stateTakeFirstSaveBegun = m_firstSaveBegun;
    return take;
}

StateDumpCache::Take CDRNDoc::TakeStateTextIfChanged()
{
    // Whatever changed unseen in the window in front is looked for once a minute all the
    // same; a window behind it takes no input.
    constexpr std::chrono::seconds lookedForEvery(60);
    if (!m_project || IsProjectBusy())
        return {};
    const bool unchanged = m_stateDump.last().version != 0 && changeSignals() == m_stateTakeSignals
        && m_firstSaveBegun == m_stateTakeFirstSaveBegun
        && (!isInFront() || std::chrono::steady_clock::now() - m_stateTakeTime < lookedForEvery);
    return unchanged ? m_stateDump.last() : TakeStateText();
}

bool CDRNDoc::isInFront() const
{
    const CDRNApp* app = CDRNApp::current();
    return app && app->GetActiveDocument() == this;
}

std::uint64_t CDRNDoc::changeSignals() const
{
    // The input counted while the window is in front; behind it, what was counted until it
    // left the front. Each part only grows, and so does the sum.
    const CDRNApp* app = CDRNApp::current();
    const std::uint64_t input = isInFront() ? app->GetUserInputCount() : m_inputInFront;
    return GetModifiedFlagSets() + m_changesTold + input;
}

bool CDRNDoc::WriteStateText(const StateDumpCache::Take& take, const QString& uid, const QString& folder,
                             QString* error)
{
    // A project unchanged since the file was written is not written again, and a take older
    // than the one the file holds (the auto-save's, taken before the UI thread wrote the file)
    // never replaces it.
    const QString path = StateFile::path(uid, folder);
    if (take.version < m_stateFileVersion || (take.version == m_stateFileVersion && QFileInfo::exists(path)))
        return true;
    // A file this document knows nothing of (reopened from it, or after a write failed) that
    // holds the take already is kept: it is not written again, and a write that cannot be
    // made there loses nothing.
    const bool held = (m_stateFileVersion == 0 && take.text.isHeldBy(path))
        || StateFile::write(take.text, uid, folder, error);
    m_stateFileVersion = held ? take.version : 0;
    return held;
}

bool CDRNDoc::WriteStateFile(const QString& folder, QString* error)
{
    CDRNApp* app = CDRNApp::current();
    if (!app || !app->GetActiveDocument() || !m_project || IsProjectBusy())
        return true;
    return WriteStateText(TakeStateText(), m_project->GetUid(), folder, error);
}

void CDRNDoc::TakeTypedValues()
{
    // A form that shows no object (a page left) writes nothing.
    for (fw::CView* view : GetViews()) {
        if (auto* form = dynamic_cast<CDRNForm*>(view))
            form->SaveTypedValues();
    }
}

void CDRNDoc::OnExportProject()
{
    if (!m_project)
        return;
    SyncVisibleForms(/*load=*/false, /*refreshTree=*/false, 0);
    MessageService::FileChoice choice;
    choice.fileName = SanitizeFileName(m_project->GetName());
    choice.filter = StringTable::text(projectFilesFilterText);
    QString path = MessageService::current().chooseSaveFile(choice);
    if (path.isEmpty())
        return;
    if (!path.endsWith(QStringLiteral(".xml"), Qt::CaseInsensitive))
        path += QStringLiteral(".xml");
    QString error;
    bool exported = false;
    {
        const fw::CWaitCursor wait;
        exported = CDRNXMLio(storage()).ExportProject(*m_project, path, &error);
    }
    if (!exported)
        ReferenceBookFiles::ReportExportFailure(error);
}
