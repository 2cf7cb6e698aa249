// Auto-design of a project of 300 transits (1,200 in the full pass) of 5 to 80 cables each,
// of diameters drawn at random from the class's module ranges, every operation chosen, in the
// started program on its database with the built-in catalogue, two ways in the same run:
// - as the project command runs it: in a worker thread, while the document's progress dialog
//   shows offscreen, the worker reporting to the dialog and refreshing the document's tree.
//   The run's time goes from the status text to the bar's last move, as the dialog sees them
//   on the UI thread;
// - plainly (counters "plain_..."): the design of one transit called for each transit of a
//   project of the same transits, on the same database, with nothing to refresh.
// Counters: the time per transit (ms) of each run, the SQL statements started per transit,
// and the ratio of the two times; the time (ms) the command then takes to refresh the window
// (the tree rebuilt, the page reloaded) beside the nodes of the tree made from the project
// alone; and the time (ms) the document then takes to clear the design of the whole project,
// its tree rebuilt, beside the same clearing of the plainly designed project with nothing
// observing it (bench/design times the clearing itself beside plain code).
#include "GeneratedProject.h"
#include "NoDocument.h"
#include "ProgramFolder.h"
#include "SecondsOf.h"

#include "app/AppGlobals.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CoolProgressDisplay.h"
#include "app/DocumentAutoDesignHost.h"
#include "db/CDRNStorage.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProgressDisplay.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "ui/views/ProjectTreeNodes.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

namespace {

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// The time of a run over its transits (ms) and the statements the database started meanwhile.
struct RunTimes {
    double milliseconds = 0.0;
    int transits = 0;
    std::uint64_t statements = 0;

    double perTransit() const { return milliseconds / transits; }
    double statementsPerTransit() const { return static_cast<double>(statements) / transits; }
};

/// A progress dialog that notes the time from the status text, shown before the first
/// transit, to the bar's last move, after the last transit.
class TimedProgressDisplay : public ProgressDisplay {
public:
    TimedProgressDisplay(ProgressDisplay& display, double& milliseconds)
        : m_display(display), m_milliseconds(milliseconds)
    {
    }

    void Prepare(const QString& caption, int maximum) override { m_display.Prepare(caption, maximum); }
    void RunModal(const std::function<void()>& cancelPath) override { m_display.RunModal(cancelPath); }
    bool IsWindowCreated() const override { return m_display.IsWindowCreated(); }
    void SetText(const QString& text) override
    {
        m_display.SetText(text);
        m_start = Clock::now();
    }
    void SetPos(int position) override
    {
        m_display.SetPos(position);
        m_milliseconds = milliseconds(Clock::now() - m_start);
        m_lastPosition = position;
    }
    void Close() override { m_display.Close(); }
    int lastPosition() const { return m_lastPosition; }

private:
    ProgressDisplay& m_display;
    double& m_milliseconds;
    Clock::time_point m_start = Clock::now();
    int m_lastPosition = -1;
};

/// The project command's run on the generated transits, added to the project of the
/// program's one window, whose tree shows them with its root selected.
RunTimes designThroughProgressDialog(CDRNApp& app, const GeneratedFrameClass& frameClass, int transitCount)
{
    RunTimes times;
    CDRNDoc& document = *app.GetActiveDocument();
    CJBSProject& project = *document.GetProject();
    project.GetUIConfig().SetMassOperationType(7);
    addGeneratedTransits(project, frameClass.diameters, transitCount, FewestCables, MostCables);
    document.RefreshProjectTree(true);

    DatabaseDesignSteps steps(app.GetStorage());
    DocumentAutoDesignHost host(document);
    ProjectAutoDesigner designer(project, frameClass.choice, steps, host, AppGlobals::autoSaveLock());
    CoolProgressDisplay dialog(document.GetProgressDlg());
    TimedProgressDisplay display(dialog, times.milliseconds);
    app.SetWorkerFinished(false);
    app.GetStorage()->CountStatements(&times.statements);
    // As the command runs it: the auto-save takes no snapshot of the project meanwhile.
    document.RunProjectWorker([&] { designer.AutoDesignProject(display); });
    app.GetStorage()->CountStatements(nullptr);
    app.SetWorkerFinished(true);
    // A run that stopped early never moved the bar to its end.
    times.transits = display.lastPosition() == 100 ? transitCount : 0;
    return times;
}

/// The design of one transit called for each transit of a project of the same transits, and
/// then the clearing of the project's design (`clearMilliseconds`).
RunTimes designPlainly(CDRNStorage* storage, const GeneratedFrameClass& frameClass, int transitCount,
                       double& clearMilliseconds)
{
    RunTimes times;
    const std::unique_ptr<CJBSProject> project
        = generateProject(frameClass.diameters, transitCount, FewestCables, MostCables);
    DatabaseDesignSteps steps(storage);
    NoDocument document;
    std::recursive_mutex modelLock;
    ProjectAutoDesigner designer(*project, frameClass.choice, steps, document, modelLock);
    storage->CountStatements(&times.statements);
    CJBSTransits& transits = project->GetTransits();
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < transits.GetCount(); ++i)
        designer.AutoDesignTransit(*transits.GetAt(i));
    times.milliseconds = milliseconds(Clock::now() - start);
    times.transits = transits.GetCount();
    storage->CountStatements(nullptr);
    clearMilliseconds = 1000 * secondsOf([&] { designer.ClearDesignResults(); });
    return times;
}

void AutoDesignProject(benchmark::State& state)
{
    const int transitCount = static_cast<int>(state.range(0));
    const ProgramFolder folder;
    RunTimes progressPath;
    RunTimes plain;
    double refreshMilliseconds = 0.0;
    double plainRefreshMilliseconds = 0.0;
    double clearMilliseconds = 0.0;
    double plainClearMilliseconds = 0.0;
    for (auto _ : state) {
        const std::unique_ptr<CDRNApp> app = folder.start();
        GeneratedFrameClass frameClass;
        if (!app || !app->GetActiveDocument() || !chooseGeneratedFrameClass(app->GetStorage(), frameClass)) {
            state.SkipWithError("the program did not start with a project window and a frame class");
            break;
        }
        const Clock::time_point start = Clock::now();
        progressPath = designThroughProgressDialog(*app, frameClass, transitCount);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        // The command's refresh after the worker: the tree rebuilt, the page reloaded.
        CDRNDoc& document = *app->GetActiveDocument();
        refreshMilliseconds = 1000 * secondsOf([&] {
            document.RefreshProjectTree(true);
            document.SyncVisibleForms(true, false, 0);
            QApplication::processEvents();
        });
        plainRefreshMilliseconds = 1000 * secondsOf([&] {
            benchmark::DoNotOptimize(ProjectTreeNodes::ProjectNodes(*document.GetProject(), false));
        });
        // Then the design of the whole project is cleared as its command clears it, the tree
        // rebuilt and the forms reloaded.
        clearMilliseconds = 1000 * secondsOf([&] {
            document.ClearDesignResults();
            QApplication::processEvents();
        });
        plain = designPlainly(app->GetStorage(), frameClass, transitCount, plainClearMilliseconds);
        app->ExitInstance();
        if (progressPath.transits != transitCount) {
            state.SkipWithError("the run under the progress dialog did not report every transit");
            break;
        }
    }
    if (progressPath.transits == 0 || plain.transits == 0)
        return;
    state.counters["ms_per_transit"] = progressPath.perTransit();
    state.counters["statements"] = progressPath.statementsPerTransit();
    state.counters["plain_ms_per_transit"] = plain.perTransit();
    state.counters["plain_statements"] = plain.statementsPerTransit();
    state.counters["ratio"] = progressPath.perTransit() / plain.perTransit();
    state.counters["refresh_ms"] = refreshMilliseconds;
    state.counters["plain_refresh_ms"] = plainRefreshMilliseconds;
    state.counters["clear_ms"] = clearMilliseconds;
    state.counters["plain_clear_ms"] = plainClearMilliseconds;
}

void BM_AutoDesignProject(benchmark::State& state) { AutoDesignProject(state); }
BENCHMARK(BM_AutoDesignProject)->Arg(300)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AutoDesignProjectFull(benchmark::State& state) { AutoDesignProject(state); }
BENCHMARK(BM_AutoDesignProjectFull)->Arg(1200)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
