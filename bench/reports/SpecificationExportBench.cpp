// The specification workbook of projects of 30, 300 and 3,000 transits of 5 to 80 cables
// (diameters drawn at random in the module ranges, Cyrillic journal ids), designed by the
// program's auto-design on the built-in catalogue: the whole export (articles collected from
// the catalogue, rows generated, workbook written), against libxlsxwriter writing the same
// cells directly. Counters: both times (ms) and their ratio; the time the collection of the
// articles takes on its own and per transit (us), and the ratio of the rest of the export
// (rows and workbook) to the direct writing. The project of 3,000 transits is designed and
// exported in full passes only ("Full").
#include "BuiltinCatalogueDatabase.h"
#include "GeneratedProject.h"

#include "catalogue/CatalogueCaches.h"
#include "db/CDRNStorage.h"
#include "design/auto/AutoDesignHost.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "import/CDRNExcelXLSXReader.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "reports/CDRNMapProcessor.h"
#include "reports/SpecificationArticles.h"
#include "reports/CXLSXReport.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int FewestCables = 5;
constexpr int MostCables = 80;
/// Rounds of each kind of writing; the medians are compared.
constexpr int Rounds = 3;

class NoDocument : public AutoDesignHost {
public:
    void SetModifiedAndRefresh(bool, CJBSObject*) override {}
    void ShowPackingPlanNode(bool) override {}
};

/// The designed project on its database, made once per run.
class DesignedProject {
public:
    explicit DesignedProject(int transitCount)
    {
        GeneratedFrameClass frameClass;
        if (!m_database.isCreated() || !chooseGeneratedFrameClass(storage(), frameClass))
            return;
        m_project = generateProject(frameClass.diameters, transitCount, FewestCables, MostCables);
        CJBSTransits& transits = m_project->GetTransits();
        for (int t = 0; t < transits.GetCount(); ++t) {
            CJBSTransitCablesPipes& cables = transits.GetAt(t)->GetCablesPipes();
            for (int c = 0; c < cables.GetCount(); ++c)
                cables.GetAt(c)->SetJournalId(QStringLiteral("КЛ-%1.%2 ввод №%3").arg(t + 1).arg(c + 1).arg(t % 7));
        }
        DatabaseDesignSteps steps(storage());
        NoDocument document;
        std::recursive_mutex modelLock;
        ProjectAutoDesigner designer(*m_project, frameClass.choice, steps, document, modelLock);
        for (int i = 0; i < m_project->GetTransits().GetCount(); ++i)
            designer.AutoDesignTransit(*m_project->GetTransits().GetAt(i));
        CatalogueCaches::CacheSpecialClassIds(storage());
        CatalogueCaches::CacheWallSleeveIds(storage());
    }

    bool ready() const { return m_project != nullptr; }
    CDRNStorage* storage() { return m_database.storage(); }
    CJBSProject& project() { return *m_project; }

private:
    BuiltinCatalogueDatabase m_database;
    std::unique_ptr<CJBSProject> m_project;
};

/// One worksheet cell as the export wrote it.
struct Cell {
    int row;
    int column;
    QByteArray text;
};

/// The cells of a workbook, read back by the program's own reader.
std::vector<Cell> cellsOf(const QString& path)
{
    CDRNExcelXLSXReader reader;
    SheetList sheets;
    PreviewRows rows;
    QString sheetName;
    std::vector<Cell> cells;
    if (!reader.LoadFile(path, sheets, rows, sheetName))
        return cells;
    for (const auto& [row, texts] : rows) {
        for (int column = 1; column <= texts.GetCount(); ++column) {
            const QString text = texts.GetAt(column);
            if (!text.isEmpty())
                cells.push_back({row - 1, column - 1, text.toUtf8()});
        }
    }
    return cells;
}

/// The same cells, sheet options and column widths written straight through the library,
/// with the cell formats the export uses.
void writeDirectly(const std::vector<Cell>& cells, const QString& path)
{
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
    worksheet_gridlines(sheet, LXW_SHOW_PRINT_GRIDLINES);
    const double widths[] = {29.8, 24.8, 16.8, 12.8};
    for (lxw_col_t column = 0; column < 4; ++column)
        worksheet_set_column(sheet, column, column, widths[column], nullptr);
    lxw_format* left = workbook_add_format(workbook);
    format_set_align(left, LXW_ALIGN_LEFT);
    format_set_align(left, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(left);
    lxw_format* centre = workbook_add_format(workbook);
    format_set_align(centre, LXW_ALIGN_CENTER);
    format_set_align(centre, LXW_ALIGN_VERTICAL_TOP);
    format_set_text_wrap(centre);
    for (const Cell& cell : cells) {
        worksheet_write_string(sheet, static_cast<lxw_row_t>(cell.row), static_cast<lxw_col_t>(cell.column),
                               cell.text.constData(), cell.column < 2 ? left : centre);
    }
    workbook_close(workbook);
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

template <typename Work> double milliseconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void exportAgainstDirectWriting(benchmark::State& state)
{
    const int transitCount = static_cast<int>(state.range(0));
    static std::map<int, std::unique_ptr<DesignedProject>> projects;
    std::unique_ptr<DesignedProject>& kept = projects[transitCount];
    if (!kept)
        kept = std::make_unique<DesignedProject>(transitCount);
    DesignedProject& designed = *kept;
    if (!designed.ready()) {
        state.SkipWithError("no designed project on the built-in catalogue");
        return;
    }
    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("спецификация.xlsx"));
    const QString direct = folder.filePath(QStringLiteral("напрямую.xlsx"));
    std::vector<double> exportTimes;
    std::vector<double> directTimes;
    std::vector<double> collectTimes;
    std::vector<Cell> cells;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            exportTimes.push_back(milliseconds([&] {
                CXLSXReport(designed.storage()).WriteProjectSpecification(designed.project(), exported, false);
            }));
            if (cells.empty())
                cells = cellsOf(exported);
            directTimes.push_back(milliseconds([&] { writeDirectly(cells, direct); }));
            collectTimes.push_back(milliseconds([&] {
                CDRNMapProcessor collector(designed.storage());
                SpecificationArticles articles;
                CJBSTransits& transits = designed.project().GetTransits();
                for (int i = 0; i < transits.GetCount(); ++i)
                    articles.CollectTransit(collector, transits.GetAt(i));
            }));
        }
    }
    const double exportMs = median(exportTimes);
    const double directMs = median(directTimes);
    state.counters["export_ms"] = exportMs;
    state.counters["direct_ms"] = directMs;
    state.counters["ratio"] = exportMs / directMs;
    state.counters["collect_ms"] = median(collectTimes);
    state.counters["collect_us_per_transit"] = 1000.0 * median(collectTimes) / transitCount;
    state.counters["write_ratio"] = (exportMs - median(collectTimes)) / directMs;
    state.counters["cells"] = static_cast<double>(cells.size());
}

} // namespace

void BM_SpecificationExportAgainstDirectWriting(benchmark::State& state)
{
    exportAgainstDirectWriting(state);
}

void BM_FullSpecificationExportAgainstDirectWriting(benchmark::State& state)
{
    exportAgainstDirectWriting(state);
}

BENCHMARK(BM_SpecificationExportAgainstDirectWriting)
    ->Arg(30)
    ->Arg(300)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_FullSpecificationExportAgainstDirectWriting)->Arg(3000)->Unit(benchmark::kMillisecond)->Iterations(1);
