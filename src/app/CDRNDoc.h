#ifndef KVX_APP_CDRNDOC_H
#define KVX_APP_CDRNDOC_H

#include "db/CDatabaseId.h"
#include "design/auto/AutoDesignChoice.h"
#include "design/auto/UndesignedTransit.h"
#include "fw/CDocument.h"
#include "fw/ProjectDocument.h"
#include "import/CImportStorage.h"
#include "import/JournalImportDocument.h"
#include "persistence/ProjectSaveObserver.h"
#include "persistence/RefusedFrames.h"
#include "xml/state/StateDumpCache.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class AutoDesignProgress;
class CCoolProgressDlg;
class CDRNApp;
class CDRNDocProcessingHistory;
class CJBSObject;
class CJBSProject;
class CJBSTransit;
class CJBSTransits;
class DbException;
class ProjectAutoDesigner;
class ProjectTree;
class QMdiSubWindow;
class QMenu;
class WorkerThread;

namespace fw {
class CMenu;
class CWaitCursor;
} // namespace fw

/// The document of one project window. It owns the project with its journal of removed
/// objects, loads the project from the database by record id or from its state file,
/// saves it to the database under a name no other stored project has, asks before a
/// modified project closes and deletes the project's state file when its window closes
/// during the run. It keeps the menus among which the window's menu changes with the active
/// view, and runs long operations in a worker thread under its progress dialog.
///
/// Documents are made by the document template (CDRNDocTemplate); everything runs on the
/// UI thread except where a function says otherwise.
class CDRNDoc : public fw::CDocument,
                public ProjectDocument,
                public JournalImportDocument,
                private ProjectSaveObserver {
public:
    /// The project starts with the application's default settings for new transits; its
    /// observer is the journal.
    CDRNDoc();
    ~CDRNDoc() override;

    /// The project; null only after DeleteProject().
    CJBSProject* GetProject() override { return m_project.get(); }
    const CJBSProject* GetProject() const { return m_project.get(); }
    CDRNDocProcessingHistory& GetJournal() const { return *m_journal; }
    CCoolProgressDlg& GetProgressDlg() const { return *m_progress; }
    /// Whether OnCloseDocument() has begun.
    bool IsClosing() const { return m_closing; }

    // The framework's operations.

    /// Path name and title become `name`, unchanged; the embedded flag is cleared.
    void SetPathName(const QString& name, bool addToRecent = true) override;
    /// A new project, never stored: named after the document's title, with the
    /// application's default project settings.
    bool OnNewDocument() override;
    /// Loads the state file at `path` into the project; false, with no message, when it
    /// cannot be read. A project that had unsaved changes reopens as modified. A project
    /// saved after the file was written reopens as stored, under the file's unique id; so
    /// does the row a save making a new row («Сохранить как...», a first save) made while the
    /// file noted it under way. Where the project opens with the file's cables, the rows of
    /// the reference books they name and the database lacks are added and the person is told
    /// what was added and which cables lost a row; otherwise nothing is added. A second file of
    /// a stored project another window shows, or one older than the project's last save that
    /// holds changes while another file of the project is there, reopens as a new, unsaved
    /// project, told. A read the database fails meanwhile is told; the project does not open,
    /// and its file stays as it is.
    bool OnOpenDocument(const QString& path) override;
    /// Stores the project in the database under `name` (forms stored first; the name must
    /// not be another stored project's). Reports its own failure; the name then reverts.
    bool OnSaveDocument(const QString& name) override;
    /// Closes the document. During the run the project's state file is deleted; while the
    /// template closes all documents at exit, and for a project whose load failed, it stays.
    void OnCloseDocument() override;
    /// True when the window may close: not modified, or the user answered the question
    /// (Yes saves). No question while the template's no-question flag is set.
    bool SaveModified() override;
    /// Saves under `name`. An empty name asks for one in the project list: a new name stores
    /// the project as a new one; a copy made in the list under the chosen name opens instead,
    /// and this window closes. With `replace` the document takes the name.
    bool DoSave(const QString& name, bool replace = true) override;
    /// Saves under the project's name (a journal import may have renamed it); a document
    /// without a name, a project never stored, asks for one.
    bool DoFileSave() override;
    /// The menu of the first menu flag that is set (packing plan, specification, drawing,
    /// drawings, main), else the project menu.
    fw::CMenu* GetDefaultMenu() override;

    /// Loads the stored project `id` under `name`; reports a failure (message 61697).
    virtual bool OpenFromDatabase(CDatabaseId id, const QString& name);
    /// Loads, as OnOpenDocument, the state file at `path` kept for the stored project `id`
    /// after its reopening failed (CDRNApp::NoteStateFileKept): the project comes back with
    /// the file's work. False, with no message, when the file turns out not to stand for that
    /// project (written with another database, or while a save making a new row was under
    /// way): the stored project is then opened as it is stored. A reopening that fails again
    /// is told, as at the start.
    bool OpenKeptStateFile(const QString& path, const CDatabaseId& id);

    // Services for forms, views and long operations.

    /// Sets the document's modified flag and, with `object`, the object's own, then has the
    /// tree redraw its modified marks (not during an import: the rebuild after it shows them).
    /// Any thread; the flags and the tree are changed on the UI thread.
    void SetModifiedAndRefresh(bool modified, CJBSObject* object) override;
    /// Has every visible form write itself into the model (`load` clear, with `hint`) or
    /// re-read the object selected in the visible tree (`load` set); with `refreshTree` the
    /// selected transit's state image is redrawn first. No form is touched without a
    /// visible tree, nor re-read without a selection.
    void SyncVisibleForms(bool load, bool refreshTree, int hint);
    /// Rebuilds the tree from the project and, with `selectRoot`, selects its root.
    void RefreshProjectTree(bool selectRoot);
    /// Has the tree expand at its next rebuild; the argument is not used.
    void NotifyProjectTree(int);
    /// Creates or deletes the packing-plan node of the selected transit; 0 without a tree
    /// and during an import (the rebuild after it makes the nodes).
    int ShowPackingPlanNode(bool show) override;
    /// While a worker changes the project, and from the start of an import until the tree is
    /// rebuilt from what it left.
    bool IsProjectBusy() const override;

    /// Worker thread: shows the text of string `id` in the progress dialog, unless the
    /// operation is cancelled.
    void SetProgressText(int id);
    /// Worker thread: moves the progress bar; the previous position, 0 once cancelled.
    int SetProgressPos(int position);
    /// Worker thread, between units of work: whether the user cancelled. A true answer also
    /// acknowledges the cancel (the application's worker-finished flag).
    bool IsLongOperationCancelled();
    /// Runs `job` in the document's worker thread under the progress dialog captioned with
    /// string `captionId` (range 0 to 100); returns when the job has returned and the dialog
    /// has closed. The job ends with CCoolProgressDlg::Close(), or simply returns.
    void RunLongOperation(int captionId, std::function<void()> job);

    // Auto-design. The model changes in memory only; the user saves as usual.

    /// The choices of the last confirmed auto-design dialog; empty until it is confirmed.
    AutoDesignChoice& GetAutoDesignChoice() { return m_autoDesignChoice; }
    /// Runs the auto-design dialog for `transit`, or for the whole project with null. True
    /// when it was confirmed: the project's settings, the application's defaults and the
    /// choice hold what it showed. False (nothing stored) when it was cancelled or when there
    /// is no application to design with.
    bool ShowAutoDesignDialog(CJBSTransit* transit);
    /// After the confirmed dialog, designs every transit in a worker thread under the progress
    /// dialog, which offers Cancel between transits; then rebuilds the tree with its root
    /// selected and reloads the visible forms.
    void AutoDesignProject();
    /// Runs `run`, which starts a worker that changes the project and returns once the
    /// worker has ended (a project auto-design), with no state snapshot taken meanwhile: the
    /// auto-save reads the model on the UI thread, which `run` keeps serving.
    void RunProjectWorker(const std::function<void()>& run);
    /// After the confirmed dialog, designs `transit` under the wait cursor and reloads the
    /// visible forms; nothing for null.
    void AutoDesignTransit(CJBSTransit* transit);
    /// Clears the design of every transit, then rebuilds the tree and reloads the forms, under
    /// the wait cursor.
    void ClearDesignResults();

    // Spreadsheet import. The worker reaches the dialog only through its bridge, and the
    // views read the model again only once the dialog has closed and they are rebuilt.

    /// Clears the import marks of the model, then hands the rows read from a spreadsheet,
    /// the source column of each role and the form's choices to the import storage, with the
    /// document's project.
    void SetImportSource(
        const PreviewRows& rows, const ImportColumnRoles& roles, const CImportStorage::Source& source) override;
    /// The outcomes of the rows of the last import, for the preview list.
    ImportRowStates GetImportRowStates() const override { return m_importStorage->GetRowStates(); }
    /// Imports the cable journal of the last SetImportSource: resets the project's import
    /// results and asks the auto-design dialog (false on its Cancel, nothing else changing);
    /// then builds the journal and designs every transit in the worker under the progress
    /// dialog, which offers Cancel; then rebuilds the tree, reloads the visible forms and
    /// marks the document modified, or, when the database refused the journal's writes to the
    /// books, shows the refusal with the database's reason (message 20133) instead of the
    /// mark. A build that a fault ended leaves the project as it was, unmarked, and is told
    /// once with its reason; a fault in the design after the build keeps the cables loaded and
    /// the transits designed so far, and is told so. The other open projects then read the
    /// reference books again. True unless the auto-design dialog was cancelled or the build
    /// failed.
    bool ImportCablesJournal() override;
    /// Imports the list of marks of the last SetImportSource into the reference book in the
    /// worker under the progress dialog; then rebuilds the tree and reloads the forms, and
    /// the other open projects read the reference books again.
    void ImportMarks() override;
    /// The title becomes the project's name; the window's tree selects the journal-import
    /// node and the window shows the import summary.
    void ShowImportSummary() override;

    // Menus.

    void SetPackingPlanMenu(int value) { m_packingPlanMenu = value; }
    void SetSpecificationMenu(int value) { m_specificationMenu = value; }
    void SetDrawingMenu(int value) { m_drawingMenu = value; }
    void SetDrawingsMenu(int value) { m_drawingsMenu = value; }
    void SetMainMenu(int value) { m_mainMenu = value; }
    /// Sets the four page-menu flags so that exactly `menuId`'s is set (none for 0).
    void SetPageMenu(int menuId) override;
    /// The view popups of the packing-plan, drawing and drawings menus.
    QMenu* GetPackingPlanPopup() const override;
    QMenu* GetProjectPopup() const override;
    QMenu* GetDrawingPopup() const;
    QMenu* GetDrawingsPopup() const;

    // Editing the project.

    /// Renames the project (and the document) when `name` differs; true.
    bool RenameProject(const QString& name) override;
    /// Renames `transit` unless another transit has the name (message 11744).
    bool RenameTransit(CJBSTransit* transit, const QString& name) override;
    /// A new transit with a unique name, added to the project; null when none is made.
    CJBSTransit* CreateNewTransit() override;
    /// Takes `transit` out of the project (into the journal); false when it is not there.
    bool RemoveTransit(CJBSTransit* transit) override;
    /// `project` (owned from now on) replaces the document's project.
    void ReplaceProject(std::unique_ptr<CJBSProject> project);
    /// Deletes the project.
    void DeleteProject();
    /// Runs the registered new-transit wizard modally (command 24274, disabled while no
    /// wizard is registered); the wizard hands a finished transit to AddNewTransit().
    void OnNewTransitWizard();
    /// The project takes `transit` (owned from now on); the tree, when there is one,
    /// inserts, observes and selects its node and marks the document modified. Nothing for
    /// null.
    void AddNewTransit(CJBSTransit* transit);
    /// Clears the marks the last cable-journal import left: every transit's imported flag,
    /// the import bits of every cable and pipe, both import flags of every cable mark, the
    /// mark-change records and the import report kind. Nothing else changes.
    void ClearImportMarks();
    /// Reads the project's categories, marks (cables, then pipes) and cable types again from
    /// the database, then takes out of the modules the cables and pipes that no longer fit
    /// them; each transit where that happened is appended to `changed` and marked modified.
    /// Unless a worker is busy with the project, every transit is then validated again.
    void RefreshReferenceData(CJBSTransits& changed);
    /// Whether no cable or pipe of a transit of the project refers to the reference row `id`
    /// (CJBSProject::IsReferenceUnused); true without a project.
    bool IsReferenceUnused(const CDatabaseId& id, bool category, bool mark, bool cableType, bool cables) const;
    /// Command 12728: the visible forms store their data, then the project is written as an
    /// exchange file into the file chosen in the save chooser (".xml" added unless the name
    /// ends so in any case); a failure is reported.
    void OnExportProject();

    /// The project's state file as it would be written now, in pieces, made on the UI thread
    /// after what the person typed into the open forms went into the project
    /// (TakeTypedValues), from the document's copy of the state file kept between takes
    /// (StateDumpCache): what did not change since the last take costs its digest alone.
    /// Empty when there is nothing to write (no project, or the project busy: see
    /// IsProjectBusy()).
    StateDumpCache::Take TakeStateText();
    /// TakeStateText(), unless nothing can have changed the project since the last take:
    /// the document was not told of a change (its modified flag set, the books read again),
    /// the person gave the window no input (UserInputCount while it was in front, see
    /// LeftFront), and, for the window in front, that take is less than a minute old. Then
    /// the last take again, at no cost. The auto-save's rounds take it so: a project left
    /// alone costs nothing, in front or not, and a change in front that told nobody is
    /// written within the minute.
    StateDumpCache::Take TakeStateTextIfChanged();
    /// The window stopped being in front, with `input` counted (UserInputCount) so far: input
    /// counted later went to another window and changes nothing of this project.
    void LeftFront(std::uint64_t input) { m_inputInFront = input; }
    /// Writes `take`, of the project with unique id `uid`, as its state file into `folder`,
    /// unless the file there holds that very text already: this document wrote it from a
    /// take of the same version, and it is still there; or, where the document knows of no
    /// write of that file (none in this run, or the last one failed), the file has the take's
    /// bytes. Under the auto-save lock, on any thread. True when written or not needed; false,
    /// with the reason in `error` when given, when the write failed: the previous state file
    /// stays as it was.
    bool WriteStateText(const StateDumpCache::Take& take, const QString& uid, const QString& folder,
                        QString* error = nullptr);
    /// Takes what the person typed into the open forms into the project and writes its state
    /// file into `folder` (ending in a separator); on the UI thread. True when written or
    /// when there is nothing to write (no active document, no project, or the project busy:
    /// the forms may show what a worker removed); false, with the reason in `error` when
    /// given, when the write failed: the previous state file stays as it was.
    bool WriteStateFile(const QString& folder, QString* error = nullptr);
    /// How many times a save wrote the project's state file in this window (when it stores
    /// the project, and around a first save: see SaveStarted): a copy of the project taken
    /// before the last of them is older than that file. Changed and read under the auto-save
    /// lock.
    int GetSaveCount() const { return m_saveCount; }

private:
    /// Loads the stored project `id` under `name` into the project, which must be new;
    /// false when it cannot be read.
    bool loadStoredProject(CDatabaseId id, const QString& name);
    /// Takes their frames from the transits whose frame the catalogue does not offer for what
    /// they route (one of an earlier build's catalogue), and with `incoming` (a project a file
    /// brought in) those it no longer supplies, and tells which and why in one message.
    void dropRefusedFrames(bool incoming = false);
    /// Replaces the project read from the state file at `path` by the one stored under its
    /// id (StateFileStanding::SavedSince).
    bool reopenStoredProject(const QString& path);
    /// Tells that the project of the state file at `path` was not opened because the
    /// database failed a read with `fault`; the load counts as failed. False. `listedAs` as
    /// for stateFileKept.
    bool stateFileNotOpened(const QString& path, const DbException& fault, const CDatabaseId& listedAs);
    /// Tells `text`, why the project of the state file at `path` was not opened: the load
    /// counts as failed, and the file stays for the next start and, with a valid `listedAs`
    /// (the stored project the file may stand for), for an opening of that stored project
    /// from the list (CDRNApp::NoteStateFileKept). False.
    bool stateFileKept(const QString& path, const QString& text, const CDatabaseId& listedAs);
    /// Has every form of the document that shows a model object write what was typed into
    /// it (CDRNForm::SaveTypedValues).
    void TakeTypedValues();
    void SaveStarted(const QDateTime& newRowBegun) override;
    void ProjectSaved(const QString& name) override;
    void SaveFinished() override;
    /// Writes the state file as a save leaves it, counting the write (GetSaveCount).
    void writeStateFileOfSave();
    /// A number that grows whenever something may have changed the project: the modified
    /// flag set, a change told (m_changesTold), the person's input to its window.
    std::uint64_t changeSignals() const;
    /// Whether the document's window is the active one.
    bool isInFront() const;

    /// The first view that is a project tree, with `visibleOnly` the first visible one.
    ProjectTree* FindProjectTree(bool visibleOnly = false) const;
    /// Stores the project as a new project under `name` (the save-as branch of DoSave); on
    /// failure it keeps the ids and the journal it had.
    bool saveAsNewProject(const QString& name);
    QMenu* viewPopup(int menuId) const;
    /// The transit of the node selected in the tree; null when it is none of a transit's.
    CJBSTransit* selectedTransit() const;
    /// Asks whether the design results may go; true on Yes.
    static bool confirmClearDesign();
    /// Clears the design of `transit`, marks it modified, rebuilds the tree with its root
    /// selected and reloads the forms; nothing for null.
    void clearTransitDesign(CJBSTransit* transit);
    /// Clears every transit's design and marks the document and the project modified.
    void clearProjectDesign();
    void registerAutoDesignCommands();
    /// How a cable-journal import's worker ended, and the reason of a failure.
    struct JournalImportOutcome {
        enum Kind {
            Loaded,
            /// The database refused the journal's writes to the books.
            Refused,
            /// A fault ended the build: nothing was merged into the project.
            BuildFailed,
            /// A fault ended the design after the journal was merged.
            DesignFailed,
        } kind = Loaded;
        QString reason;
        /// The transits whose frames the journal's cables and pipes made the catalogue refuse,
        /// taken away before the design.
        std::vector<RefusedFrame> refusedFrames;
        /// The transits the design after the build left with problems.
        std::vector<UndesignedTransit> undesigned;
    };
    /// Worker bodies of the imports: the build, for a cable journal then the design of every
    /// transit, each step skipped once the user has cancelled. A journal whose writes to the
    /// books the database refused, or whose build a fault ended, is not designed, and the
    /// project is not marked modified when the import has ended.
    JournalImportOutcome RunJournalImport(AutoDesignProgress& progress);
    void RunMarksImport(AutoDesignProgress& progress);
    /// Runs `body` in the document's worker under the progress dialog captioned with string
    /// `captionId`, then finishes the import (closing the dialog) whatever the body throws; a
    /// throw is told once the worker has returned. After the dialog has closed, rebuilds the
    /// tree without selecting its root and reloads the visible forms.
    void runImport(int captionId, const std::function<void(AutoDesignProgress&)>& body);
    /// Runs `run` with a designer of the document's project over the application's database;
    /// returns the transits the run left with problems.
    std::vector<UndesignedTransit> runDesigner(const std::function<void(ProjectAutoDesigner&)>& run);
    /// UI thread: names the transits a design left with problems, why, and what to do, in one
    /// message; nothing when there are none.
    void tellUndesigned(const std::vector<UndesignedTransit>& transits) const;
    /// The window of the MDI area that holds the document's first view; null when none.
    QMdiSubWindow* subWindow() const;
    /// Gives the project the application's default project settings (those a new project
    /// starts with and the import page keeps), before a load replaces what it stores.
    void takeDefaultSettings();

    std::unique_ptr<CDRNDocProcessingHistory> m_journal;
    std::unique_ptr<CJBSProject> m_project;
    bool m_closing = false;
    /// Set when a load failed: the state file named after the project is not this
    /// document's to delete.
    bool m_loadFailed = false;
    /// While OpenKeptStateFile loads a file: the stored project the list opens from it.
    CDatabaseId m_keptFileOf;
    int m_saveCount = 0;
    /// While a save that makes the project a new row is under way (its first save, or a save
    /// as a new project), when it began; the state file notes it.
    QDateTime m_firstSaveBegun;
    std::map<int, std::unique_ptr<fw::CMenu>> m_menus;
    int m_packingPlanMenu = 0;
    int m_specificationMenu = 0;
    int m_drawingMenu = 0;
    int m_drawingsMenu = 0;
    int m_mainMenu = 0;
    std::unique_ptr<WorkerThread> m_worker;
    std::unique_ptr<CCoolProgressDlg> m_progress;
    std::unique_ptr<fw::CWaitCursor> m_saveWait;
    AutoDesignChoice m_autoDesignChoice;
    std::unique_ptr<CImportStorage> m_importStorage;
    /// Set while a project worker of RunProjectWorker runs: no snapshot is taken then.
    bool m_projectWorkerRunning = false;
    /// Set from the start of an import's worker until the tree is rebuilt: its nodes may point
    /// at transits the import removed, so nothing asks the tree to read them meanwhile.
    bool m_importRunning = false;
    /// The project's state file as the last take made it; changeSignals() and the moment of
    /// that take, and the first save's moment it noted.
    StateDumpCache m_stateDump;
    std::uint64_t m_stateTakeSignals = 0;
    std::chrono::steady_clock::time_point m_stateTakeTime;
    QDateTime m_stateTakeFirstSaveBegun;
    /// Changes of the project that no modified flag tells (books read again).
    std::uint64_t m_changesTold = 0;
    /// The input counted up to the moment the window last stopped being in front (LeftFront).
    std::uint64_t m_inputInFront = 0;
    /// The version of the take the state file was last written from (0: none known); changed
    /// and read under the auto-save lock.
    std::uint64_t m_stateFileVersion = 0;
};

#endif
