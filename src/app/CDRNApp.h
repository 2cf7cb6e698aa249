#ifndef KVX_APP_CDRNAPP_H
#define KVX_APP_CDRNAPP_H

#include "app/AutoSavedDocuments.h"
#include "app/CAutoSaveThread.h"
#include "app/UserInputCount.h"
#include "db/CDRNStorage.h"
#include "drawings/DxfFileList.h"
#include "fw/CWinApp.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransitUIConfig.h"
#include "xml/exchange/XmlFileInfo.h"

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

class CChildFrame;
class CDRNDoc;
class CDRNDocTemplate;
class CDatabaseId;
class CJBSProject;
class QMdiSubWindow;
class QtTranslations;
class SingleInstance;
class UpdateCheck;

/// The application: runs start-up and shut-down and owns, for the whole run, the database,
/// the default transit and project configurations that new projects copy, and the claim on
/// being the user's only running instance.
///
///     QApplication qt(argc, argv);
///     fw::WidgetMessageService prompts(&CApplyChangesDlg::Ask);
///     CDRNApp app(qt.arguments());
///     return app.InitInstance() ? app.Run() : app.ExitInstance();
class CDRNApp : public fw::CWinApp {
public:
    /// `arguments`: the command line, the program first; an argument containing "/s"
    /// suppresses the splash screen. `instanceSocket`: the local socket through which the
    /// user's running instance is found.
    explicit CDRNApp(QStringList arguments, QString instanceSocket = defaultInstanceSocket());
    ~CDRNApp() override;

    /// The user's instance socket (SingleInstance::defaultSocketName()).
    static QString defaultInstanceSocket();
    /// The running application; null while none runs.
    static CDRNApp* current();

    /// Start-up. False when the program must end without running: another instance runs
    /// (it is brought to the front), or the start ended on an error (the database cannot be
    /// opened or created, the main window cannot be made, the command line's file cannot be
    /// opened).
    bool InitInstance() override;
    /// Shut-down after the event loop: the database is closed, the settings are written and
    /// the CAD core is cleared. The result is the program's exit code: StartFailedExitCode
    /// after a start that ended on an error, 0 otherwise (a second instance included).
    int ExitInstance() override;
    static constexpr int StartFailedExitCode = 1;
    /// The idle-time update of the toolbars and the status bar, which asks the documents
    /// about their projects: left out while a worker of a long operation works on a project,
    /// since the model has no lock and the worker changes it meanwhile.
    bool OnIdle(long count) override;

    /// The one database of the run; open from the end of start-up until shut-down.
    CDRNStorage* GetStorage() { return &m_storage; }
    /// The drawing options and auto-design and journal choices that new transits and
    /// projects copy; read from the settings at start-up, written back at exit.
    CJBSTransitUIConfig* GetDefaultTransitUIConfig() { return &m_defaultTransitUIConfig; }
    CJBSProjectUIConfig* GetDefaultProjectUIConfig() { return &m_defaultProjectUIConfig; }
    /// The sheet frames beside the program; the folder is read when the names are first
    /// asked for and kept for the run.
    const DxfFileList& GetDxfFileList();
    /// The largest project record id at start-up (0 without projects): new projects are
    /// numbered after it.
    long GetProjectCounter() const { return m_projectCounter; }

    /// The worker-finished flag: true while no worker of a long operation works on a
    /// project. Any thread.
    void SetWorkerFinished(bool finished) { m_workerFinished = finished; }
    bool IsWorkerFinished() const { return m_workerFinished; }

    /// The document whose window is active; null when none is. Read it on the UI thread,
    /// or under the auto-save lock.
    CDRNDoc* GetActiveDocument() const { return m_activeDocument; }
    /// The project of the active document; null when no document is active.
    CJBSProject* GetActiveProject() const;
    /// Called when the window of `document` becomes active: it becomes the active document
    /// (under the auto-save lock) and its project is recorded as the last active one. The
    /// document active before is told the input counted so far (CDRNDoc::LeftFront).
    void SetActiveDocument(CDRNDoc* document);
    /// Called by the active document when it closes; waits for a state-file write under way.
    void ClearActiveDocument();

    /// The program's document template; null before start-up has made it.
    CDRNDocTemplate* GetDocTemplate() const;
    /// A window showing the stored project `id` under `name`, or a new empty project for the
    /// null id; null when that fails. A stored project shows in one window at most: the
    /// window already showing it comes to the front, and a project whose state file stayed
    /// closed in this run (NoteStateFileKept) opens from that file, with the work it keeps.
    CDRNDoc* OpenProjectById(CDatabaseId id, const QString& name);
    /// A window showing the project of the state file at `path`; null when it does not load.
    CDRNDoc* OpenStateFile(const QString& path);
    /// The window of the open project whose unique id is `uid` (compared case-sensitively);
    /// null when there is none.
    CChildFrame* FindFrameByProjectUid(const QString& uid);
    /// Reopens every state file of the state folder (names beginning with "_" are never
    /// state files), the latest written first, and maximises the window of the project that
    /// was active last. True when at least one file was tried, whether or not it loaded.
    bool RestoreSession();
    /// Called by the document template once `document` has opened: from now until it closes,
    /// the auto-save keeps its state file.
    void AddAutoSavedDocument(CDRNDoc* document);
    /// Called when `document` closes or goes: no write of its state file begins after the
    /// call, and one under way has ended.
    void RemoveAutoSavedDocument(const CDRNDoc* document);
    /// Starts the thread that writes the open projects' state files every `period`.
    void StartAutoSave(std::chrono::milliseconds period = std::chrono::seconds(10));
    /// Stops that thread, letting a write under way end first.
    void StopAutoSave();
    /// One round of the auto-save thread: the state file of every open project, the active
    /// one first, is written into `stateFolder`, each from a snapshot taken on the UI thread
    /// while no worker changes the project, unless the file holds it already
    /// (CDRNDoc::TakeStateTextIfChanged: a project nothing changed since its last snapshot
    /// costs nothing). A snapshot or a write that fails is told once on the UI thread, with
    /// its reason, until a write of that project's file succeeds again.
    void AutoSaveRound(const QString& stateFolder);
    /// The input the person gave the program since its start (UserInputCount); read on the
    /// UI thread.
    std::uint64_t GetUserInputCount() const { return m_userInput.Count(); }
    /// The project window that shows the project of record `id`; null when none does.
    CChildFrame* FindFrameByProjectId(const CDatabaseId& id);
    /// The document, other than `except`, whose project is the stored project `id`; null
    /// when none is (and for the null id).
    CDRNDoc* FindDocumentByProjectId(const CDatabaseId& id, const CDRNDoc* except = nullptr) const;
    /// Notes that the state file at `path`, of the stored project `id` (or naming it, where
    /// the database failed before the file was known to be of this database), stays closed in
    /// this run and is kept for the next start (its reopening failed and was told): the project
    /// opened from the list in the meantime opens from that file where the file stands for it,
    /// so that its work comes back and it has one state file, not two that would reopen it in
    /// two windows. Nothing for the null id.
    void NoteStateFileKept(const CDatabaseId& id, const QString& path);
    /// Command 57601: the list of stored projects; the chosen ones open, or their windows
    /// come to the front when already open.
    void OnOpenProjects();
    /// Command 11740: the list of stored projects, to delete some of them.
    void OnDeleteProjects();
    /// Command 12730: the stored projects chosen in the project list are written as exchange
    /// files into the chosen folder, each under its name made safe for file names; files that
    /// cannot be written are reported together.
    void OnExportProjects();
    /// Commands 12737 to 12740 and 14098: one reference book (the flags as
    /// CDRNXMLio::ExportReferenceBook takes them) is written into the folder chosen in the
    /// reference-book export dialog; a failure is reported.
    void OnExportReferenceBook(bool categories, bool marks, bool cableTypes, bool cables);
    /// Commands 12733 to 12736 and 14097: the chosen XML files are imported into one
    /// reference book (the flags as CDRNXMLio::ImportReferenceBook takes them), then every
    /// open project reads its reference data again.
    void OnImportReferenceBook(bool categories, bool marks, bool cableTypes, bool cables);
    /// Command 12729: each project file chosen in the open chooser (several may be chosen)
    /// is imported into a window of its own; files that fail are passed over.
    void OnImportProjects();
    /// Imports the project file at `path` as a new project, unsaved, in a window of its own:
    /// the project takes the default settings of new projects and what the file holds.
    /// False, opening nothing, when the import fails (and has said why) or no window opens.
    bool ImportProjectFile(const QString& path);
    /// ImportProjectFile for every name of `paths` that is not empty, in order; true when
    /// each one succeeded (and for a list without names).
    bool ImportProjectFileList(const QStringList& paths);
    /// Whether one of `names` (empty names aside) is an exchange file of one of `kinds`.
    /// Unless `anyFolder`, only files inside the clipboard's transfer folder count, and the
    /// other names leave `names` first.
    bool HasXmlOfKinds(QStringList& names, const std::vector<ExchangeFileKind>& kinds, bool anyFolder);
    /// HasXmlOfKinds for project files.
    bool HasProjectXml(QStringList& names, bool anyFolder);
    /// The kind and root texts of each of `names` that is not empty, in order, into `infos`
    /// (emptied first).
    void InspectXmlFiles(const QStringList& names, QList<XmlFileInfo>& infos);

    /// Asks the update server of the settings profile, without waiting for its answer, which
    /// version it offers; the update notice opens when the answer names another version.
    /// Nothing is sent while the profile names no server (UpdateCheck).
    void CheckForUpdate();
    /// The check under way or done; null when none was sent.
    UpdateCheck* GetUpdateCheck() const { return m_updateCheck.get(); }

    /// Reads the default configurations from the settings profile.
    void LoadSettings();
    /// Writes the default configurations into the settings profile.
    void SaveSettings();

private:
    void CloseAppDatabase();
    /// Notes that the start ended on an error (the exit code says so); false.
    bool startFailed();
    /// Creates, loads and shows the main window.
    bool CreateMainWindow();
    void BringMainWindowToFront();
    /// The project window in `subWindow` became the active one.
    void OnProjectWindowActivated(QMdiSubWindow* subWindow);
    /// The part of an auto-save round for the document of `number` (AutoSavedDocuments).
    void autoSaveDocument(std::uint64_t number, const QString& stateFolder);

    QStringList m_arguments;
    QString m_instanceSocket;
    std::unique_ptr<SingleInstance> m_instance;
    std::unique_ptr<UpdateCheck> m_updateCheck;
    std::unique_ptr<QtTranslations> m_qtTranslations;
    UserInputCount m_userInput;
    CDRNStorage m_storage;
    CJBSTransitUIConfig m_defaultTransitUIConfig;
    CJBSProjectUIConfig m_defaultProjectUIConfig;
    long m_projectCounter = 0;
    std::optional<DxfFileList> m_dxfFileList;
    bool m_settingsLoaded = false;
    int m_exitCode = 0;
    std::atomic<bool> m_workerFinished{true};
    /// Written on the UI thread under the auto-save lock.
    CDRNDoc* m_activeDocument = nullptr;
    /// The state files of stored projects that stay closed in this run, by project.
    std::map<CDatabaseId, QString, DatabaseIdLess> m_keptStateFiles;
    /// The documents whose state files the auto-save writes.
    AutoSavedDocuments m_autoSavedDocuments;
    /// The documents, by their numbers, whose last auto-save write failed; only the auto-save
    /// thread reads and writes it.
    std::set<std::uint64_t> m_stateWriteFailing;
    /// Declared last: stopped before anything it reads goes.
    CAutoSaveThread m_autoSave;
};

#endif
