// What the started program does every ten seconds, and at a save, where a person changes
// nothing or little, in the project window whose tree shows 300 designed transits (1,200 in
// the full pass) of 5 to 80 cables:
// - the auto-save's round of the project's state file, unchanged since the round before, and
//   with one transit renamed: the UI thread's share (the copy of the project taken on it),
//   beside the whole dump made into memory as the round made it before, the whole round
//   (the copy, and the file written on the auto-save thread unless the file holds it), and
//   the copy of the unchanged project looked over whole, as once a minute;
// - the same with two more project windows of as many transits open behind it: nothing
//   changed, one transit renamed in the project in front, and one renamed in a project behind
//   (the round's share is then the copies of all three, and the whole dump beside it that of
//   the changed project);
// - the save of the stored project with nothing changed since its last save, as
//   «Сохранить» runs it in the window, with the database file's pages in the system's cache
//   and with them dropped before each save (as when other work on the machine pushed them
//   out), beside the save sequence alone.
// Counters: plain_ms (the work beside it), round_ms, looked_over_ms, pieces_made (the copies'
// pieces made anew), written (state files the rounds wrote).
#include "DesignedProjectWindow.h"
#include "SecondsOf.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/DatabaseTransitMapper.h"
#include "persistence/ProjectSaveSequence.h"
#include "platform/PathHelpers.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/CSpecificView.h"
#include "ui/views/ProjectTreeNodes.h"
#include "xml/state/CDRNXMLDUMPio.h"
#include "xml/state/StateFile.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPrintPreviewWidget>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

const QString storedName = QStringLiteral("Проект вводов");

/// The whole dump of the project of `document` into memory, as a round made its copy before.
double wholeDumpSeconds(DesignedProjectWindow& window, CDRNDoc& document)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    CDRNXMLDUMPio dump(window.app().GetStorage());
    return secondsOf([&] { dump.SaveDump(*document.GetProject(), buffer); });
}

/// The modification times of the state files of `documents`.
std::vector<QDateTime> stateFileTimes(const std::vector<CDRNDoc*>& documents)
{
    const QString folder = GetStateFolder();
    std::vector<QDateTime> times;
    for (const CDRNDoc* document : documents)
        times.push_back(QFileInfo(StateFile::path(document->GetProject()->GetUid(), folder)).lastModified());
    return times;
}

/// One round of the auto-save on a thread of its own, the UI thread serving its calls
/// meanwhile as the window's event loop does; how many of the state files of `documents` it
/// wrote.
int runRound(DesignedProjectWindow& window, const std::vector<CDRNDoc*>& documents)
{
    const std::vector<QDateTime> before = stateFileTimes(documents);
    std::atomic<bool> done { false };
    std::thread round([&] {
        window.app().AutoSaveRound(GetStateFolder());
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    round.join();
    // The rename of a written file gives it a new time.
    const std::vector<QDateTime> after = stateFileTimes(documents);
    int written = 0;
    for (std::size_t i = 0; i < after.size(); ++i)
        written += after[i] != before[i] || !after[i].isValid() ? 1 : 0;
    return written;
}

/// Renames the transit in the middle of the project of `document`, as the tree's label edit
/// does.
void renameOneTransit(CDRNDoc& document, int round)
{
    CJBSTransits& transits = document.GetProject()->GetTransits();
    CJBSTransit* transit = transits.GetAt(transits.GetCount() / 2);
    document.RenameTransit(transit, QStringLiteral("Ввод %1").arg(round));
}

/// Where the rounds find a change.
enum class Change { None, InFront, Behind };

/// Rounds with `projects` project windows open, the first in front.
void StateFileRound(benchmark::State& state, int projects, Change change)
{
    const int transits = static_cast<int>(state.range(0));
    DesignedProjectWindow window(transits);
    std::vector<CDRNDoc*> documents;
    if (window.ready())
        documents.push_back(&window.document());
    while (!documents.empty() && static_cast<int>(documents.size()) < projects) {
        if (CDRNDoc* behind = window.openProjectBehind(transits))
            documents.push_back(behind);
        else
            documents.clear();
    }
    if (documents.empty()) {
        state.SkipWithError("the program did not start with its designed project windows");
        return;
    }
    CDRNDoc& changed = change == Change::Behind ? *documents.back() : *documents.front();
    // The rounds are run here, none by the program's own clock.
    window.app().StopAutoSave();
    runRound(window, documents);
    double uiSeconds = 0.0;
    double plainSeconds = 0.0;
    double roundSeconds = 0.0;
    double lookSeconds = 0.0;
    double piecesMade = 0.0;
    int written = 0;
    int round = 0;
    for (auto _ : state) {
        if (change != Change::None)
            renameOneTransit(changed, ++round);
        // The UI thread's share: the copies the round asks of it.
        const double ui = secondsOf([&] {
            for (CDRNDoc* document : documents)
                piecesMade += document->TakeStateTextIfChanged().piecesMade;
        });
        plainSeconds += wholeDumpSeconds(window, changed);
        // The whole round then finds nothing new to copy: it writes the copies unless the
        // files hold them.
        roundSeconds += secondsOf([&] { written += runRound(window, documents); });
        // The copy of the whole project in front looked over, as once a minute when nothing
        // changed.
        lookSeconds += secondsOf([&] { window.document().TakeStateText(); });
        uiSeconds += ui;
        state.SetIterationTime(ui);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainSeconds * 1000 / iterations;
    state.counters["round_ms"] = roundSeconds * 1000 / iterations;
    state.counters["looked_over_ms"] = lookSeconds * 1000 / iterations;
    state.counters["ratio"] = plainSeconds > 0 ? uiSeconds / plainSeconds : 0;
    state.counters["pieces_made"] = piecesMade / iterations;
    state.counters["written"] = written;
}

/// Drops the pages of the database file from the system's cache, as other work on the
/// machine does when it needs the memory.
void dropDatabasePages(const DesignedProjectWindow& window)
{
    const QByteArray path = QDir(window.programFolder()).filePath(QStringLiteral("data/data.mdb")).toLocal8Bit();
    const int file = ::open(path.constData(), O_RDONLY);
    if (file < 0)
        return;
    ::fdatasync(file);
    ::posix_fadvise(file, 0, 0, POSIX_FADV_DONTNEED);
    ::close(file);
}

/// Shows the project's specification page, as a click on its node does; the page's preview,
/// null when none shows.
QPrintPreviewWidget* showProjectSpecification(DesignedProjectWindow& window)
{
    QTreeWidgetItem* root = window.tree().topLevelItem(0);
    for (int index = 0; root && index < root->childCount(); ++index) {
        if (window.tree().GetNodeType(root->child(index)) == ProjectTreeNodes::ProjectSpecificationNode)
            window.tree().setCurrentItem(root->child(index));
    }
    QApplication::processEvents();
    auto* page = window.tree().window()->findChild<CSpecificView*>();
    return page && page->isVisible() && page->IsProjectMode() ? page->GetPreview() : nullptr;
}

enum class SaveCase { Plain, PagesDropped, SpecificationShown };

void SaveUnchanged(benchmark::State& state, SaveCase saveCase)
{
    DesignedProjectWindow window(static_cast<int>(state.range(0)));
    CDRNDoc& document = window.document();
    window.app().StopAutoSave();
    // Stored, and saved once more: what a save of the stored project finds.
    if (!window.ready() || !document.DoSave(storedName, true) || !document.DoFileSave()) {
        state.SkipWithError("the program did not start with a designed, stored project window");
        return;
    }
    QApplication::processEvents();
    // The page's preview draws the specification's pages anew whenever it asks for them.
    int drawn = 0;
    if (saveCase == SaveCase::SpecificationShown) {
        QPrintPreviewWidget* preview = showProjectSpecification(window);
        if (!preview) {
            state.SkipWithError("the project's specification page did not show");
            return;
        }
        QObject::connect(preview, &QPrintPreviewWidget::paintRequested, [&drawn] { ++drawn; });
    }
    const bool dropPages = saveCase == SaveCase::PagesDropped;
    double windowSeconds = 0.0;
    double plainSeconds = 0.0;
    for (auto _ : state) {
        if (dropPages)
            dropDatabasePages(window);
        const double inWindow = secondsOf([&] {
            document.DoFileSave();
            QApplication::processEvents();
        });
        if (dropPages)
            dropDatabasePages(window);
        DatabaseTransitMapper transits(window.app().GetStorage());
        ProjectSaveSequence sequence(
            window.app().GetStorage(), &window.project(), document.GetJournal(), transits, nullptr);
        plainSeconds += secondsOf([&] { sequence.Run(storedName); });
        windowSeconds += inWindow;
        state.SetIterationTime(inWindow);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plainSeconds * 1000 / iterations;
    state.counters["ratio"] = plainSeconds > 0 ? windowSeconds / plainSeconds : 0;
    if (saveCase == SaveCase::SpecificationShown)
        state.counters["page_drawn"] = drawn;
}

[[maybe_unused]] const bool registered = [] {
    for (const auto& [suffix, transits] : { std::pair { "", 300 }, std::pair { "Full", 1200 } }) {
        const auto add = [suffix = std::string(suffix), transits = transits](
                             const std::string& name, auto run, int iterations) {
            benchmark::RegisterBenchmark(("BM_" + name + suffix).c_str(), run)
                ->Arg(transits)
                ->Iterations(iterations)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        };
        add("StateFileRoundUnchanged", [](benchmark::State& state) { StateFileRound(state, 1, Change::None); }, 5);
        add("StateFileRoundOneTransitChanged",
            [](benchmark::State& state) { StateFileRound(state, 1, Change::InFront); }, 5);
        add("StateFileRoundThreeProjectsUnchanged",
            [](benchmark::State& state) { StateFileRound(state, 3, Change::None); }, 5);
        add("StateFileRoundThreeProjectsOneTransitChangedInFront",
            [](benchmark::State& state) { StateFileRound(state, 3, Change::InFront); }, 5);
        add("StateFileRoundThreeProjectsOneTransitChangedBehind",
            [](benchmark::State& state) { StateFileRound(state, 3, Change::Behind); }, 5);
        add("SaveUnchanged", [](benchmark::State& state) { SaveUnchanged(state, SaveCase::Plain); }, 3);
        add("SaveUnchangedPagesDropped", [](benchmark::State& state) { SaveUnchanged(state, SaveCase::PagesDropped); }, 3);
        add("SaveUnchangedSpecificationShown",
            [](benchmark::State& state) { SaveUnchanged(state, SaveCase::SpecificationShown); }, 3);
    }
    return true;
}();

} // namespace
