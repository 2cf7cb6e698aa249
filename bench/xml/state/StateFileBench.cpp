// Writing and loading the state file of a project of 300 transits, each with a frame, 24
// placed modules carrying two numbered cables each, a compression unit, a sleeve and an
// installation; the cables name marks and a cable type of the reference books. The write to
// the disk is compared with writing the same bytes plainly: one write, fsync, rename and an
// fsync of the folder (counter "ratio").
#include "db/CDRNStorage.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "xml/state/CDRNXMLDUMPio.h"
#include "xml/state/StateFile.h"

#include <QBuffer>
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
constexpr int ModulesPerTransit = 24;

/// A database whose reference books hold cable mark 17 and cable type 5.
CDRNStorage& Database()
{
    static QTemporaryDir folder;
    static CDRNStorage storage;
    static const bool created = [] {
        int error = 0;
        return folder.isValid()
            && storage.CreateDatabase(folder.filePath(QStringLiteral("data.mdb")), QString(), error)
            && storage.Execute(QStringLiteral(
                "insert into CategoriesCables(CategoryId, Name) values (3, 'Power')"))
            && storage.Execute(QStringLiteral(
                "insert into MarksCables(MarkCableId, CategoryId, Name, ExternalDiameter, Active, "
                "Veins) values (17, 3, 'MK', 12.5, -1, '3x2.5')"))
            && storage.Execute(QStringLiteral("insert into CablesTypes(CableTypeId, Name, Color, "
                                              "SortOrder) values (5, 'Signal', 255, 1)"));
    }();
    if (!created)
        std::abort();
    return storage;
}

std::unique_ptr<CJBSProject> LargeProject()
{
    auto project = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
    project->SetId(CDatabaseId(1));
    project->SetName(QStringLiteral("Проект «Большой»"));
    project->SetNotes(QString(2000, QLatin1Char('n')));
    // Load the references once, as the loader does, so that the written file names them.
    const QByteArray references
        = "<?xml version=\"1.0\"?>\r\n<project version=\"1\">\r\n<cable id=\"1\" journal_id=\"R\" "
          "mark_id=\"17\" cable_type_id=\"5\">\r\n</cable>\r\n</project>\r\n";
    QBuffer buffer;
    buffer.setData(references);
    buffer.open(QIODevice::ReadOnly);
    if (!CDRNXMLDUMPio(&Database()).LoadDump(*project, buffer))
        std::abort();
    project->SetUid(QStringLiteral("0123456789ABCDEF"));
    CJBSProjectCablePipe* reference = project->FindCablePipeByJournalId(QStringLiteral("R"));
    long id = 10;
    for (int t = 0; t < Transits; ++t) {
        CJBSTransit* transit = project->NewTransit();
        transit->SetId(CDatabaseId(++id));
        transit->SetName(QStringLiteral("Т-%1").arg(t));
        CJBSSealedFrame& frame = transit->GetSealedFrame();
        frame.SetClassId(CDatabaseId(1));
        frame.SetFrameId(CDatabaseId(1));
        frame.SetDraftInfoId(CDatabaseId(1));
        frame.SetMaterialId(CDatabaseId(1));
        frame.SetSize(720, 240);
        frame.SetSectionSize(120, 120);
        for (int m = 0; m < ModulesPerTransit; ++m) {
            CJBSSealedModule* module = transit->NewSealedModule(CDatabaseId(103), /*add=*/true);
            module->SetId(CDatabaseId(++id));
            module->SetName(QStringLiteral("M60"));
            module->SetExternalSize(60, 60);
            module->SetPosition(m % 12 * 60, 240 - m / 12 * 60);
            module->SetCablesPlacesNum(4);
            for (int c = 0; c < 2; ++c) {
                CJBSProjectCablePipe* cable = project->CopyNewCablePipe(reference);
                cable->SetId(CDatabaseId(++id));
                cable->SetJournalId(QStringLiteral("К-%1-%2-%3").arg(t).arg(m).arg(c));
                transit->AddCablePipe(cable);
                module->AddCable(cable);
            }
        }
        transit->AddCompressionUnit(CDatabaseId(1), 120, 20, 0, 20, 2, QStringLiteral("cu"), 0)
            ->SetId(CDatabaseId(++id));
        transit->GetSealedSleeve().SetSleeveId(CDatabaseId(1));
        transit->GetSealedSleeve().SetTypeId(CDatabaseId(10));
        transit->GetInstallation().SetMainInstallationTypeId(CDatabaseId(1));
    }
    project->GetCablesPipes().Rekey();
    return project;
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
    const auto project = LargeProject();
    CDRNXMLDUMPio dump(nullptr);
    std::int64_t bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        dump.SaveDump(*project, buffer);
        bytes += buffer.size();
    }
    state.SetBytesProcessed(bytes);
}
BENCHMARK(BM_WriteStateFile)->Unit(benchmark::kMillisecond);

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
    const auto project = LargeProject();
    const QByteArray bytes = Dump(*project);
    QTemporaryDir folder;
    CDRNXMLDUMPio dump(nullptr);
    double program = 0;
    double plain = 0;
    for (auto _ : state) {
        bool written = true;
        const double time = secondsOf([&] { written = StateFile::write(dump, *project, folder.path()); });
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
}
BENCHMARK(BM_WriteStateFileToDisk)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_LoadStateFile(benchmark::State& state)
{
    const QByteArray bytes = Dump(*LargeProject());
    CDRNXMLDUMPio dump(&Database());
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
