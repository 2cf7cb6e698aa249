// Auto-design of a project of 300 transits of 5 to 80 cables each, of diameters drawn at
// random from the class's module ranges, every operation chosen, in the started program on
// its database with the built-in catalogue, two ways in the same run:
// - as the project command runs it: in a worker thread, while the document's progress dialog
//   shows offscreen, the worker reporting to the dialog and refreshing the document's tree
//   after each transit. A transit's time runs from one move of the bar to the next (the first
//   from the status text), as the dialog sees them on the UI thread;
// - plainly (counters "plain_..."): the design of one transit called for each transit of a
//   project of the same transits, on the same database, with nothing to refresh.
// Counters: the median and the 95th percentile of the time per transit (ms), the SQL
// statements started per transit, and the ratio of the two medians.
#include "GeneratedProject.h"
#include "ProgramFolder.h"

#include "app/AppGlobals.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CoolProgressDisplay.h"
#include "app/DocumentAutoDesignHost.h"
#include "db/CDRNStorage.h"
#include "design/auto/AutoDesignHost.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProgressDisplay.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int TransitCount = 300;
constexpr int FewestCables = 5;
constexpr int MostCables = 80;

using Clock = std::chrono::steady_clock;

double milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

/// The times of the transits of a run (ms) and the statements the database started meanwhile.
struct TransitTimes {
    std::vector<double> milliseconds;
    std::uint64_t statements = 0;

    double percentile(double fraction) const
    {
        std::vector<double> sorted = milliseconds;
        std::sort(sorted.begin(), sorted.end());
        return sorted[static_cast<std::size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5)];
    }
    double statementsPerTransit() const
    {
        return static_cast<double>(statements) / static_cast<double>(milliseconds.size());
    }
};

/// A progress dialog that notes the time between the worker's reports: the status text
/// before the first transit, then one bar position after each transit.
class TimedProgressDisplay : public ProgressDisplay {
public:
    TimedProgressDisplay(ProgressDisplay& display, std::vector<double>& laps) : m_display(display), m_laps(laps) {}

    void Prepare(const QString& caption, int maximum) override { m_display.Prepare(caption, maximum); }
    void RunModal(const std::function<void()>& cancelPath) override { m_display.RunModal(cancelPath); }
    bool IsWindowCreated() const override { return m_display.IsWindowCreated(); }
    void SetText(const QString& text) override
    {
        m_display.SetText(text);
        m_last = Clock::now();
    }
    void SetPos(int position) override
    {
        m_display.SetPos(position);
        const Clock::time_point now = Clock::now();
        m_laps.push_back(milliseconds(now - m_last));
        m_last = now;
    }
    void Close() override { m_display.Close(); }

private:
    ProgressDisplay& m_display;
    std::vector<double>& m_laps;
    Clock::time_point m_last = Clock::now();
};

class NoDocument : public AutoDesignHost {
public:
    void SetModifiedAndRefresh(bool, CJBSObject*) override {}
    void ShowPackingPlanNode(bool) override {}
};

/// The project command's run on the generated transits, added to the project of the
/// program's one window, whose tree shows them with its root selected.
TransitTimes designThroughProgressDialog(CDRNApp& app, const GeneratedFrameClass& frameClass)
{
    TransitTimes times;
    CDRNDoc& document = *app.GetActiveDocument();
    CJBSProject& project = *document.GetProject();
    project.GetUIConfig().SetMassOperationType(7);
    addGeneratedTransits(project, frameClass.diameters, TransitCount, FewestCables, MostCables);
    document.RefreshProjectTree(true);

    DatabaseDesignSteps steps(app.GetStorage());
    DocumentAutoDesignHost host(document);
    ProjectAutoDesigner designer(project, frameClass.choice, steps, host, AppGlobals::autoSaveLock());
    CoolProgressDisplay dialog(document.GetProgressDlg());
    TimedProgressDisplay display(dialog, times.milliseconds);
    app.SetWorkerFinished(false);
    app.GetStorage()->CountStatements(&times.statements);
    designer.AutoDesignProject(display);
    app.GetStorage()->CountStatements(nullptr);
    app.SetWorkerFinished(true);
    return times;
}

/// The design of one transit called for each transit of a project of the same transits.
TransitTimes designPlainly(CDRNStorage* storage, const GeneratedFrameClass& frameClass)
{
    TransitTimes times;
    const std::unique_ptr<CJBSProject> project
        = generateProject(frameClass.diameters, TransitCount, FewestCables, MostCables);
    DatabaseDesignSteps steps(storage);
    NoDocument document;
    std::recursive_mutex modelLock;
    ProjectAutoDesigner designer(*project, frameClass.choice, steps, document, modelLock);
    storage->CountStatements(&times.statements);
    CJBSTransits& transits = project->GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        const Clock::time_point start = Clock::now();
        designer.AutoDesignTransit(*transits.GetAt(i));
        times.milliseconds.push_back(milliseconds(Clock::now() - start));
    }
    storage->CountStatements(nullptr);
    return times;
}

void BM_AutoDesignProject(benchmark::State& state)
{
    const ProgramFolder folder;
    TransitTimes progressPath;
    TransitTimes plain;
    for (auto _ : state) {
        const std::unique_ptr<CDRNApp> app = folder.start();
        GeneratedFrameClass frameClass;
        if (!app || !app->GetActiveDocument() || !chooseGeneratedFrameClass(app->GetStorage(), frameClass)) {
            state.SkipWithError("the program did not start with a project window and a frame class");
            break;
        }
        const Clock::time_point start = Clock::now();
        progressPath = designThroughProgressDialog(*app, frameClass);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        plain = designPlainly(app->GetStorage(), frameClass);
        app->ExitInstance();
        if (progressPath.milliseconds.size() != TransitCount) {
            state.SkipWithError("the run under the progress dialog did not report every transit");
            break;
        }
    }
    if (progressPath.milliseconds.empty() || plain.milliseconds.empty())
        return;
    state.counters["median_ms"] = progressPath.percentile(0.5);
    state.counters["p95_ms"] = progressPath.percentile(0.95);
    state.counters["statements"] = progressPath.statementsPerTransit();
    state.counters["plain_median_ms"] = plain.percentile(0.5);
    state.counters["plain_p95_ms"] = plain.percentile(0.95);
    state.counters["plain_statements"] = plain.statementsPerTransit();
    state.counters["median_ratio"] = progressPath.percentile(0.5) / plain.percentile(0.5);
}
BENCHMARK(BM_AutoDesignProject)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
