// The open project re-checked after a change of the marks book, as every add, edit or delete
// in the marks dialog asks: the main frame's refresh of the open projects (the books read
// again into the project, the cables that no longer fit taken out of their modules, every
// transit checked again, the tree's labels recoloured, the forms told), in the started
// program with a project window whose tree shows 300 designed transits (1,200 and 3,000 in
// the full pass) of 5 to 80 cables, against plain code on the same project: the same books
// read, the same cables taken out and every transit checked with nothing observing it, then
// the tree told once. Counters: the plain code's time, the ratio of the two times, and the
// time of what the command does after the refresh: every open project's state file written
// again, so that it names the books' rows as they now are.
#include "DesignedProjectWindow.h"
#include "SecondsOf.h"

#include "app/CDRNApp.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitObserver.h"
#include "model/CJBSTransits.h"
#include "persistence/ReferenceReload.h"
#include "ui/dialogs/CIRefreshNotificationManager.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <memory>
#include <vector>

namespace {

/// The refresh done plainly on `project`.
void refreshPlainly(CJBSProject& project, CDRNStorage* storage)
{
    for (const bool cables : { true, false }) {
        ReloadCategories(storage, project.GetCategories(cables));
        ReloadMarks(storage, project.GetMarks(cables), project.GetCategories(cables));
    }
    ReloadCablesTypes(storage, project.GetCablesTypes());
    CJBSTransits& transits = project.GetTransits();
    std::vector<CJBSTransitObserver*> observers;
    for (int i = 0; i < transits.GetCount(); ++i) {
        observers.push_back(transits.GetAt(i)->GetStatusObserver());
        transits.GetAt(i)->SetStatusObserver(nullptr);
    }
    CJBSTransits changed;
    project.RemoveUnfitCablesFromModules(changed);
    for (int i = 0; i < transits.GetCount(); ++i)
        transits.GetAt(i)->Validate();
    for (int i = 0; i < transits.GetCount(); ++i)
        transits.GetAt(i)->SetStatusObserver(observers[static_cast<std::size_t>(i)]);
    // The project tree observes every transit.
    if (!observers.empty() && observers.front())
        observers.front()->OnTransitStatusChanged();
}

void RefreshAfterBookChange(benchmark::State& state)
{
    DesignedProjectWindow window(static_cast<int>(state.range(0)));
    CIRefreshNotificationManager* openProjects = CIRefreshNotificationManager::Current();
    if (!window.ready() || !openProjects) {
        state.SkipWithError("the program did not start with a project window and a frame class");
        return;
    }
    CJBSProject& project = window.project();
    CDRNApp& app = window.app();

    double plain = 0;
    double program = 0;
    double stateFiles = 0;
    for (auto _ : state) {
        const double time = secondsOf([&] {
            openProjects->RefreshOpenProjects();
            QApplication::sendPostedEvents();
        });
        stateFiles += secondsOf([&] { openProjects->WriteStateFiles(); });
        plain += secondsOf([&] { refreshPlainly(project, app.GetStorage()); });
        program += time;
        state.SetIterationTime(time);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["ratio"] = plain > 0 ? program / plain : 0;
    state.counters["state_files_ms"] = stateFiles * 1000 / iterations;
}

void BM_RefreshAfterBookChange(benchmark::State& state) { RefreshAfterBookChange(state); }
BENCHMARK(BM_RefreshAfterBookChange)->Arg(300)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_RefreshAfterBookChangeFull(benchmark::State& state) { RefreshAfterBookChange(state); }
BENCHMARK(BM_RefreshAfterBookChangeFull)->Arg(1200)->Arg(3000)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
