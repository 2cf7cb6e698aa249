// Commands that touch many nodes of the project tree or the shown page, as a person meets
// them in the started program's project window, whose tree shows 300 designed transits
// (1,200 in the full pass) of 5 to 80 cables; each beside the same work without the window
// in the same run:
// - the save of the stored project with every transit marked changed (the tree showing the
//   marks), beside the save sequence alone on the same project, every transit marked again;
// - renaming a transit in its label, beside the same checked rename of another transit in
//   the model;
// - deleting a transit, beside removing another one from the project;
// - pasting a copied transit, beside reading the same file into the project;
// - dropping a transit of the project after the last one, beside moving another one there in
//   the project's list;
// - the tree rebuilt with the journal import results and the page reloaded, as a journal
//   import ends, beside the tree's nodes made from the project;
// - a keystroke in the transit search box that narrows the whole tree to the transits whose
//   names hold "1" (about half of them), beside picking those transits from the project;
// - the keystroke that empties the box again, every transit's node back, beside the tree's
//   nodes made from the project;
// - opening the stored project from the list in a window of its own, beside loading it into
//   a fresh project, each reading the project's rows from the file;
// - «Выход» with the project open (its state file written, the window closed), beside the
//   state file written alone.
// Each iteration times one command; counters: the time of the work without the window
// (plain_ms), the ratio, and the share of the command's time that is not that work.
#include "DesignedProjectWindow.h"
#include "SecondsOf.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "fw/CFrameWnd.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CView.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"
#include "persistence/ProjectSaveSequence.h"
#include "platform/CClipboardManager.h"
#include "ui/controls/CFilterEditBrowse.h"
#include "ui/views/CProjectFilterTreeView.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"
#include "xml/state/CDRNXMLDUMPio.h"
#include "xml/state/StateFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMimeData>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The seconds a command took in the window and the same work without it.
struct CommandTimes {
    double window = 0.0;
    double plain = 0.0;
};

/// Runs `work` and then the events it left, as the window's event loop would.
template <typename Work> double inWindow(Work work)
{
    return secondsOf([&] {
        work();
        QApplication::processEvents();
    });
}

const QString storedName = QStringLiteral("Проект вводов");

/// Stores the window's project under storedName, as a first save with that name does.
bool storeProject(DesignedProjectWindow& window)
{
    return window.document().DoSave(storedName, true);
}

void markEveryTransitChanged(CJBSProject& project)
{
    CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i)
        transits.GetAt(i)->SetModified(true);
}

/// The transit at the middle of the project's list.
CJBSTransit* middleTransit(const CJBSProject& project)
{
    return project.GetTransits().GetAt(project.GetTransits().GetCount() / 2);
}

QTreeWidgetItem* transitNode(DesignedProjectWindow& window, const CJBSTransit* transit)
{
    QTreeWidgetItem* root = window.tree().topLevelItem(0);
    for (int i = 0; root && i < root->childCount(); ++i) {
        if (window.tree().GetNodeObject(root->child(i)) == transit)
            return root->child(i);
    }
    return nullptr;
}

CommandTimes save(DesignedProjectWindow& window)
{
    CDRNDoc& document = window.document();
    CJBSProject& project = window.project();
    CommandTimes times;
    markEveryTransitChanged(project);
    document.SetModifiedAndRefresh(true, &project);
    QApplication::processEvents();
    times.window = inWindow([&] { document.DoFileSave(); });
    markEveryTransitChanged(project);
    DatabaseTransitMapper transits(window.app().GetStorage());
    ProjectSaveSequence sequence(
        window.app().GetStorage(), &project, document.GetJournal(), transits, nullptr);
    times.plain = secondsOf([&] { sequence.Run(storedName); });
    return times;
}

CommandTimes rename(DesignedProjectWindow& window)
{
    CJBSProject& project = window.project();
    CommandTimes times;
    CJBSTransit* shown = middleTransit(project);
    QTreeWidgetItem* node = transitNode(window, shown);
    const QString name = QStringLiteral("Ввод «%1»").arg(shown->GetName());
    times.window = inWindow([&] { window.tree().EndLabelEdit(node, name); });
    CJBSTransit* other = project.GetTransits().GetAt(0);
    const QString otherName = QStringLiteral("Ввод «%1»").arg(other->GetName());
    times.plain = secondsOf([&] {
        if (!project.IsTransitNameTaken(otherName, other)) {
            other->SetName(otherName);
            other->SetModified(true);
        }
    });
    return times;
}

CommandTimes remove(DesignedProjectWindow& window)
{
    CJBSProject& project = window.project();
    CommandTimes times;
    window.tree().setCurrentItem(transitNode(window, middleTransit(project)));
    QApplication::processEvents();
    times.window = inWindow([&] { window.tree().DeleteSelected(false); });
    CJBSTransit* other = project.GetTransits().GetAt(0);
    window.tree().setCurrentItem(window.tree().topLevelItem(0));
    // The plain removal keeps the transit's node away from the tree, as a filter does.
    window.tree().RemoveTransitNodes(other);
    QApplication::processEvents();
    times.plain = secondsOf([&] { project.RemoveTransit(other, false); });
    return times;
}

/// The transit of the middle of the project put on the clipboard by the tree's copy; its
/// file's path, empty when there is none.
QString copyMiddleTransit(DesignedProjectWindow& window)
{
    window.tree().setCurrentItem(transitNode(window, middleTransit(window.project())));
    QApplication::processEvents();
    if (!window.tree().CopyToClipboard(nullptr))
        return {};
    QStringList files;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (!data || !CClipboardManager::GetXmlFileList(*data, files) || files.isEmpty())
        return {};
    return files.front();
}

CommandTimes paste(DesignedProjectWindow& window)
{
    CommandTimes times;
    const QString file = copyMiddleTransit(window);
    times.window = inWindow([&] { window.tree().OnPaste(); });
    CJBSTransits& transits = window.project().GetTransits();
    CJBSTransit* after = middleTransit(window.project());
    times.plain = secondsOf([&] {
        if (CJBSTransit* transit = window.tree().ImportTransitFromFile(file))
            transits.Place(transit, after, nullptr);
    });
    // The pasted transit's node, as the plain path made none.
    window.tree().RestoreTransitNodes();
    QApplication::processEvents();
    return times;
}

CommandTimes drop(DesignedProjectWindow& window)
{
    CJBSProject& project = window.project();
    CJBSTransits& transits = project.GetTransits();
    CommandTimes times;
    QList<XmlFileInfo> files;
    window.app().InspectXmlFiles({ copyMiddleTransit(window) }, files);
    CProjectTreeView::DropPositions positions;
    positions.insertAfter = transitNode(window, transits.GetAt(transits.GetCount() - 1));
    times.window = inWindow([&] { window.tree().DropFiles(files, positions); });
    CJBSTransit* moved = transits.GetAt(0);
    const CJBSTransit* last = transits.GetAt(transits.GetCount() - 1);
    times.plain = secondsOf([&] { transits.Place(moved, last, nullptr); });
    window.tree().RestoreTransitNodes();
    QApplication::processEvents();
    return times;
}

CommandTimes rebuildAfterJournalImport(DesignedProjectWindow& window)
{
    CDRNDoc& document = window.document();
    CommandTimes times;
    times.window = inWindow([&] {
        window.tree().ShowImportResultsOnRebuild();
        document.NotifyProjectTree(0);
        document.RefreshProjectTree(false);
        document.SyncVisibleForms(true, false, 0);
    });
    times.plain = secondsOf(
        [&] { benchmark::DoNotOptimize(ProjectTreeNodes::ProjectNodes(window.project(), true)); });
    return times;
}

/// Presses and releases `key`, which types `text`, in the window's transit search box.
void typeInSearchBox(DesignedProjectWindow& window, Qt::Key key, const QString& text = {})
{
    CFilterEditBrowse* box = nullptr;
    for (fw::CView* view : window.document().GetViews()) {
        if (auto* search = dynamic_cast<CProjectFilterTreeView*>(view))
            box = search->searchText();
    }
    if (!box)
        qFatal("the project window has no transit search box");
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
}

const QString searchedText = QStringLiteral("1");

CommandTimes narrowSearch(DesignedProjectWindow& window)
{
    CommandTimes times;
    times.window = inWindow([&] { typeInSearchBox(window, Qt::Key_1, searchedText); });
    const CJBSTransits& transits = window.project().GetTransits();
    times.plain = secondsOf([&] {
        std::vector<const CJBSTransit*> found;
        for (int i = 0; i < transits.GetCount(); ++i) {
            if (transits.GetAt(i)->GetName().contains(searchedText))
                found.push_back(transits.GetAt(i));
        }
        benchmark::DoNotOptimize(found);
    });
    typeInSearchBox(window, Qt::Key_Backspace);
    QApplication::processEvents();
    return times;
}

CommandTimes clearSearch(DesignedProjectWindow& window)
{
    CommandTimes times;
    typeInSearchBox(window, Qt::Key_1, searchedText);
    QApplication::processEvents();
    times.window = inWindow([&] { typeInSearchBox(window, Qt::Key_Backspace); });
    times.plain = secondsOf(
        [&] { benchmark::DoNotOptimize(ProjectTreeNodes::ProjectNodes(window.project(), false)); });
    return times;
}

/// Marks the tables of the stored projects changed, writing no row: the rows read from them
/// before are then read from the file again, as at the first opening of a project after the
/// start, while the catalogue's stay in memory. Without it, a later opening of the smaller
/// project would take its rows from memory and that of the larger one, whose rows pass the
/// bound of what is kept, from the file.
void forgetProjectRows(DesignedProjectWindow& window)
{
    for (const char* table : { "Project", "ProjectCables", "Transit" }) {
        if (!window.app().GetStorage()->Execute(
                QStringLiteral("update %1 set ProjectId = ProjectId where 0 = 1")
                    .arg(QLatin1String(table))))
            qFatal("the table %s was not marked changed", table);
    }
}

CommandTimes openFromList(DesignedProjectWindow& window)
{
    CommandTimes times;
    // The list brings a project already open to the front: the project is opened with no
    // window of it left, as after the person closed it.
    window.closeProjectWindow();
    const CDatabaseId id = window.projectId();
    CDRNDoc* opened = nullptr;
    forgetProjectRows(window);
    times.window = inWindow([&] { opened = window.app().OpenProjectById(id, storedName); });
    if (auto* frame = opened
            ? dynamic_cast<fw::CMDIChildWnd*>(opened->GetViews().front()->GetParentFrame())
            : nullptr) {
        frame->subWindow()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    auto project = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
    project->SetId(id);
    DatabaseTransitMapper transits(window.app().GetStorage());
    forgetProjectRows(window);
    times.plain = secondsOf([&] {
        CJBSProject_Serializator(window.app().GetStorage(), project.get(), transits).Load();
    });
    return times;
}

CommandTimes exitProgram(DesignedProjectWindow& window)
{
    CommandTimes times;
    const QTemporaryDir folder;
    CDRNXMLDUMPio dump(window.app().GetStorage());
    times.plain = secondsOf(
        [&] { StateFile::write(dump, window.project(), folder.path() + QLatin1Char('/')); });
    times.window = inWindow([&] { window.app().GetMainWnd()->close(); });
    window.end();
    return times;
}

/// A command of the table below: what it needs before the first run, and one run of it.
struct Command {
    const char* name;
    bool stored;
    std::function<CommandTimes(DesignedProjectWindow&)> run;
    int iterations;
};

const Command commands[] = {
    { "Save", true, save, 3 },
    { "RenameTransit", false, rename, 5 },
    { "DeleteTransit", false, remove, 5 },
    { "PasteTransit", false, paste, 5 },
    { "DropTransit", false, drop, 5 },
    { "RebuildAfterJournalImport", false, rebuildAfterJournalImport, 5 },
    { "NarrowSearch", false, narrowSearch, 5 },
    { "ClearSearch", false, clearSearch, 5 },
    { "OpenFromList", true, openFromList, 3 },
    { "Exit", false, exitProgram, 1 },
};

void RunInWindow(benchmark::State& state, const Command& command)
{
    DesignedProjectWindow window(static_cast<int>(state.range(0)));
    if (!window.ready() || (command.stored && !storeProject(window))) {
        state.SkipWithError("the program did not start with a designed, stored project window");
        return;
    }
    double windowSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state) {
        const CommandTimes times = command.run(window);
        windowSeconds += times.window;
        plainSeconds += times.plain;
        state.SetIterationTime(times.window);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainSeconds * 1000 / iterations;
    state.counters["ratio"] = plainSeconds > 0 ? windowSeconds / plainSeconds : 0;
    state.counters["window_share"]
        = windowSeconds > 0 ? (windowSeconds - plainSeconds) / windowSeconds : 0;
}

[[maybe_unused]] const bool registered = [] {
    for (const Command& command : commands) {
        for (const auto& [suffix, transits] :
            { std::pair { "", 300 }, std::pair { "Full", 1200 } }) {
            benchmark::RegisterBenchmark(
                (std::string("BM_") + command.name + "InWindow" + suffix).c_str(),
                [&command](benchmark::State& state) { RunInWindow(state, command); })
                ->Arg(transits)
                ->Iterations(command.iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

} // namespace
