// Importing a project exchange file of one transit of many cables, as «Импорт» → «Проекты»
// reads it: every cable in the project's journal and again in the transit, numbered in
// Cyrillic, of one of forty marks (some veins over two lines) and three cable types. Files of
// 10,000 and 100,000 cables: the time per cable stays level when the import is linear. The
// plain counterpart parses the same bytes and files every cable's journal id in a hash
// (counter "ratio"); "peak_MiB" is the peak of the resident memory above what was resident
// before an import, the project included.
#include "BuiltinCatalogueDatabase.h"

#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "support/PeakMemory.h"
#include "xml/DeviceInputStream.h"
#include "xml/ElementContext.h"
#include "xml/HandlerEntry.h"
#include "xml/Parser.h"
#include "xml/exchange/CDRNXMLio.h"

#include <QBuffer>

#include "SecondsOf.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <unordered_set>

namespace {

/// The database whose reference books the file's marks and types join, made once per run.
BuiltinCatalogueDatabase& Database()
{
    static BuiltinCatalogueDatabase database;
    if (!database.isCreated())
        std::abort();
    return database;
}

QByteArray CableElement(const char* indent, int number)
{
    const int mark = number % 40;
    static const char* const types[] = { "Силовой", "Контрольный", "Связь «КИП»" };
    return QByteArray(indent) + "<cable journal_id=\"" + (number % 2 ? "ЩР-К" : "ГРЩ-К") + QByteArray::number(number)
        + "\" diameter=\"" + QByteArray::number(8.5 + mark * 0.75) + "\" is_cable=\"1\" mark=\"ВВГнг(А)-LS "
        + QByteArray::number(mark) + "\" veins=\"" + QByteArray::number(mark % 5 + 2)
        + (mark % 7 ? "x2,5" : "x2,5&#xA;экран") + "\" cable_type=\"" + types[number % 3] + "\">\r\n" + indent
        + "</cable>\r\n";
}

/// The file of a project with `cables` cables, all in its one transit.
QByteArray ProjectFile(int cables)
{
    QByteArray file = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n"
                      "<project name=\"Судно пр. 22220, машинное отделение\" version=\"1\">\r\n";
    for (int c = 0; c < cables; ++c)
        file += CableElement("\t", c);
    file += "\t<transit name=\"Переборка шп. 112\">\r\n";
    for (int c = 0; c < cables; ++c)
        file += CableElement("\t\t", c);
    return file + "\t</transit>\r\n</project>\r\n";
}

/// Parses the file and files the journal id of every cable, in the project and in the transit.
std::size_t PlainRead(const QByteArray& file)
{
    std::unordered_set<std::string> journalIds;
    struct Tables {
        static void cable(XML::ElementContext& element, void* data)
        {
            static_cast<std::unordered_set<std::string>*>(data)->insert(element.Attribute("journal_id", ""));
        }
        static void transit(XML::ElementContext& element, void* data)
        {
            static const XML::HandlerEntry table[] = { XML::HandlerEntry("cable", &cable, nullptr), XML::HandlerEntry::End };
            element.ParseContent(table, data);
        }
        static void project(XML::ElementContext& element, void* data)
        {
            static const XML::HandlerEntry table[] = { XML::HandlerEntry("cable", &cable, nullptr),
                XML::HandlerEntry("transit", &transit, nullptr), XML::HandlerEntry::End };
            element.ParseContent(table, data);
        }
    };
    const XML::HandlerEntry root[] = { XML::HandlerEntry("project", &Tables::project, &journalIds), XML::HandlerEntry::End };
    QBuffer device(const_cast<QByteArray*>(&file));
    device.open(QIODevice::ReadOnly);
    XML::DeviceInputStream stream(device);
    XML::Parser parser(stream);
    parser.Parse(root, nullptr);
    return journalIds.size();
}

void ImportProjectFile(benchmark::State& state)
{
    const int cables = static_cast<int>(state.range(0));
    const QByteArray file = ProjectFile(cables);
    CDRNStorage* storage = Database().storage();
    {
        // The first import adds the marks and types: the timed ones find them.
        CJBSProject project { CJBSTransitUIConfig() };
        QBuffer device(const_cast<QByteArray*>(&file));
        device.open(QIODevice::ReadOnly);
        if (!CDRNXMLio(storage).ImportProject(project, device, false))
            state.SkipWithError("the file was refused");
    }
    double importSeconds = 0;
    double plainSeconds = 0;
    qint64 peak = 0;
    for (auto _ : state) {
        bool imported = false;
        const qint64 stepPeak = peakResidentOf([&] {
            importSeconds += secondsOf([&] {
                CJBSProject project { CJBSTransitUIConfig() };
                QBuffer device(const_cast<QByteArray*>(&file));
                device.open(QIODevice::ReadOnly);
                imported = CDRNXMLio(storage).ImportProject(project, device, false)
                    && project.GetTransits().GetCount() == 1
                    && project.GetTransits().GetAt(0)->GetCablesPipes().GetCount() == cables;
            });
        });
        if (!imported)
            state.SkipWithError("the file was not imported whole");
        peak = std::max(peak, stepPeak);
        std::size_t read = 0;
        plainSeconds += secondsOf([&] { read = PlainRead(file); });
        benchmark::DoNotOptimize(read);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["file_MiB"] = static_cast<double>(file.size()) / (1 << 20);
    state.counters["import_ms"] = importSeconds / runs * 1e3;
    state.counters["us_per_cable"] = importSeconds / runs / cables * 1e6;
    state.counters["plain_ms"] = plainSeconds / runs * 1e3;
    state.counters["ratio"] = plainSeconds > 0 ? importSeconds / plainSeconds : 0;
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
}

void BM_ImportProjectFile(benchmark::State& state) { ImportProjectFile(state); }
BENCHMARK(BM_ImportProjectFile)->Arg(10000)->Iterations(10)->Unit(benchmark::kMillisecond);

// The file ten times larger: left out of the test command's short pass.
void BM_ImportProjectFileFull(benchmark::State& state) { ImportProjectFile(state); }
BENCHMARK(BM_ImportProjectFileFull)->Arg(100000)->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
