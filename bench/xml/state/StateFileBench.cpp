// Writing and loading the state file of a project of 300 transits of 5 to 80 cables of a
// generated journal (Cyrillic numbers, marks and cable types of the reference books, odd rows
// of a diameter of their own), designed by the program's auto-design on the built-in
// catalogue. The write to the disk is compared with writing the same bytes plainly: one
// write, fsync, rename and an fsync of the folder (counter "ratio").
#include "DesignedProjects.h"

#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "xml/state/CDRNXMLDUMPio.h"
#include "xml/state/StateDumpCache.h"
#include "xml/state/StateFile.h"

#include <QBuffer>
#include <QDateTime>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThreadPool>

#include "SecondsOf.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include <fcntl.h>
#include <unistd.h>

namespace {

constexpr int Transits = 300;

/// The database whose reference books the project's cables name, made once per run.
DesignedProjects& Database()
{
    static DesignedProjects projects;
    if (!projects.ready())
        std::abort();
    return projects;
}

/// The project, designed once per run.
const CJBSProject& LargeProject()
{
    static const std::unique_ptr<CJBSProject> project = [] {
        auto designed = Database().design(QStringLiteral("Проект «Большой»"), Transits, FewestCables, MostCables);
        // A fixed unique id, which the transits repeat: the same bytes on every run.
        designed->SetUid(QStringLiteral("0123456789ABCDEF"));
        for (int t = 0; t < designed->GetTransits().GetCount(); ++t)
            designed->GetTransits().GetAt(t)->SetUid(designed->GetUid());
        designed->SetNotes(QString(2000, QLatin1Char('n')));
        return designed;
    }();
    return *project;
}

QByteArray Dump(const CJBSProject& project)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    if (!CDRNXMLDUMPio(nullptr).SaveDump(project, buffer))
        std::abort();
    return buffer.data();
}

void BM_WriteStateFile(benchmark::State& state)
{
    const CJBSProject& project = LargeProject();
    CDRNXMLDUMPio dump(nullptr);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        dump.SaveDump(project, buffer);
        bytes += buffer.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteStateFile)->Unit(benchmark::kMillisecond);

// The same text taken again from the pieces kept of the take before, the project unchanged:
// what the digests of the whole project cost.
void BM_TakeUnchangedStateFile(benchmark::State& state)
{
    const CJBSProject& project = LargeProject();
    StateDumpCache cache;
    const std::int64_t bytes = cache.take(project, QDateTime()).text.size();
    for (auto _ : state)
        benchmark::DoNotOptimize(cache.take(project, QDateTime()));
    state.SetBytesProcessed(bytes * state.iterations());
}
BENCHMARK(BM_TakeUnchangedStateFile)->Unit(benchmark::kMillisecond);

/// Writes `bytes` to `path` the plain way: one write into a new file, fsync, rename and an
/// fsync of the folder, which makes the rename durable as the program's write does.
bool writePlainly(const QByteArray& bytes, const QString& path)
{
    const QByteArray target = path.toLocal8Bit();
    const QByteArray temporary = target + ".plain";
    const int file = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0)
        return false;
    const bool written = ::write(file, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size()
        && ::fsync(file) == 0;
    if (::close(file) != 0 || !written || std::rename(temporary.constData(), target.constData()) != 0)
        return false;
    const int folder = ::open(QFileInfo(path).absolutePath().toLocal8Bit().constData(), O_RDONLY | O_DIRECTORY);
    const bool synced = folder >= 0 && ::fsync(folder) == 0;
    return ::close(folder) == 0 && synced;
}

// Through the temporary file, flushed to the disk and renamed over the previous file, against
// the same bytes written plainly in the same folder, turn about.
void BM_WriteStateFileToDisk(benchmark::State& state)
{
    const CJBSProject& project = LargeProject();
    const QByteArray bytes = Dump(project);
    QTemporaryDir folder;
    CDRNXMLDUMPio dump(nullptr);
    double program = 0;
    double plain = 0;
    for (auto _ : state) {
        bool written = true;
        const double time = secondsOf([&] { written = StateFile::write(dump, project, folder.path()); });
        // The previous file is freed on a pool thread after the write has returned: awaited
        // here, outside both times, so that it does not slow the plain write.
        QThreadPool::globalInstance()->waitForDone();
        plain += secondsOf([&] { written = writePlainly(bytes, folder.filePath(QStringLiteral("plain"))) && written; });
        if (!written)
            state.SkipWithError("the state file was not written");
        program += time;
        state.SetIterationTime(time);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["ratio"] = plain > 0 ? program / plain : 0;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.counters["cables"] = static_cast<double>(project.GetCablesPipes().GetCount());
}
BENCHMARK(BM_WriteStateFileToDisk)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadStateFile(benchmark::State& state)
{
    const QByteArray bytes = Dump(LargeProject());
    CDRNXMLDUMPio dump(Database().storage());
    for (auto _ : state) {
        CDRNDocProcessingHistory journal;
        CJBSProject project { CJBSTransitUIConfig() };
        project.SetObserver(&journal);
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        if (!dump.LoadDump(project, buffer))
            state.SkipWithError("the state file did not load");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_LoadStateFile)->Unit(benchmark::kMillisecond);

} // namespace
