// Start-up of the application to its shown main window, offscreen, in a temporary program
// folder: a first start, which creates the database with the whole catalogue, and a start
// on the database that a first start left.
#include "app/CDRNApp.h"

#include "catalogue/CatalogueCaches.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

/// A program folder and settings profile of its own.
class ProgramFolder {
public:
    ProgramFolder()
        : m_dir(QDir::tempPath() + QStringLiteral("/kvx-bench"))
    {
        qputenv("KVX_HOME", m_dir.path().toLocal8Bit());
        for (QSettings::Scope scope : { QSettings::UserScope, QSettings::SystemScope })
            QSettings::setPath(QSettings::IniFormat, scope, m_dir.filePath(QStringLiteral("settings")));
        CatalogueCaches::clear();
    }

    QString path() const { return m_dir.path() + QLatin1Char('/'); }

    /// Starts the application to its shown main window and ends it; false when it did not start.
    bool startAndQuit() const
    {
        CDRNApp app({ QStringLiteral("kvx"), QStringLiteral("/s") }, path() + QStringLiteral("instance"));
        const bool started = app.InitInstance();
        if (started)
            QApplication::processEvents();
        app.ExitInstance();
        return started;
    }

private:
    QTemporaryDir m_dir;
};

void BM_FirstStart(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<ProgramFolder>();
        state.ResumeTiming();
        if (!folder->startAndQuit()) {
            state.SkipWithError("start-up failed");
            break;
        }
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_StartOnExistingDatabase(benchmark::State& state)
{
    const ProgramFolder folder;
    if (!folder.startAndQuit()) {
        state.SkipWithError("the first start failed");
        return;
    }
    for (auto _ : state) {
        if (!folder.startAndQuit()) {
            state.SkipWithError("start-up failed");
            break;
        }
    }
}
BENCHMARK(BM_StartOnExistingDatabase)->Unit(benchmark::kMillisecond);

} // namespace

// The offscreen application every start runs in lives on main's stack, so that it ends before
// the program's statics are destroyed.
int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
