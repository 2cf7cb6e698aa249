// The specification workbook of projects of 30, 300 and 3,000 transits of 5 to 80 cables
// (diameters drawn at random in the module ranges, the journal of DesignedProjects: Cyrillic
// cable numbers, marks and cable types of the reference books, odd rows; and odd transits:
// some empty, some with a cable no module takes), designed by the program's auto-design on
// the built-in catalogue. The whole export (articles
// collected from the catalogue, rows generated, workbook written) is measured against two
// baselines in the same run:
// - "direct": libxlsxwriter writing the same cells straight. The workbook sums the articles,
//   so its cells hardly grow with the project and this baseline reads no transit;
// - "plain": plain code doing the export's work by hand: one walk over every transit's sealed
//   objects counting the placed modules in the packing area by module and the stayplate lines
//   of each frame (twice for a one-sided frame with an opposite side), the catalogue's facts of each distinct frame read once, one query for the
//   article numbers and parents of all modules found, plain maps by id, then the same cells
//   written. Its counts are checked against the export's ("same_articles" is 1).
// Counters: the three times (ms of processor time, medians), the export's ratio to each
// baseline, the first export on the database (which reads the catalogue's article table into
// memory), and the collection of the articles on its own per transit (us). The project of
// 3,000 transits is designed and exported in full passes only ("Full").
#include "DesignedProjects.h"

#include "catalogue/CClasses.h"
#include "catalogue/CTechnicalInfo.h"
#include "catalogue/CatalogueCaches.h"
#include "db/CDRNStorage.h"
#include "db/JetFunctions.h"
#include "import/CDRNExcelXLSXReader.h"
#include "model/CJBSInstallation.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "model/CStayplateLayout.h"
#include "reports/CDRNMapProcessor.h"
#include "reports/SpecificationArticles.h"
#include "reports/CXLSXReport.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <ctime>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

/// Rounds of each kind of writing; the medians are compared.
constexpr int Rounds = 11;

/// The designed project on its database, made once per run.
class DesignedProject {
public:
    explicit DesignedProject(int transitCount)
    {
        if (!m_projects.ready())
            return;
        m_project = m_projects.design(QStringLiteral("Спецификация"), transitCount, FewestCables, MostCables,
                                      addOddTransits);
        CatalogueCaches::CacheSpecialClassIds(storage());
        CatalogueCaches::CacheWallSleeveIds(storage());
    }

    bool ready() const { return m_project != nullptr; }
    CDRNStorage* storage() { return m_projects.storage(); }
    QString path() const { return m_projects.path(); }
    CJBSProject& project() { return *m_project; }

private:
    /// Empties every 97th transit and gives every 41st a cable no module takes, as journals
    /// hold such rows.
    static void addOddTransits(CJBSProject& project)
    {
        CJBSTransits& transits = project.GetTransits();
        for (int t = 0; t < transits.GetCount(); ++t) {
            CJBSTransit& transit = *transits.GetAt(t);
            CJBSTransitCablesPipes& cables = transit.GetCablesPipes();
            if (t % 97 == 96) {
                while (cables.GetCount() > 0)
                    transit.RemoveCablePipe(cables.GetAt(0));
            } else if (t % 41 == 40) {
                cables.GetAt(0)->SetDiameter(400.0);
            }
        }
    }

    DesignedProjects m_projects;
    std::unique_ptr<CJBSProject> m_project;
};

/// What the plain collection counts, as it would list it: by module id the modules placed
/// (derived ones included) with the article number and parent the catalogue gives them, the
/// stayplate lines and the frames.
struct PlainArticles {
    std::map<std::int32_t, long> modules;
    std::map<std::int32_t, std::string> numbers;
    std::map<std::int32_t, std::int32_t> parents;
    long stayplateLines = 0;
    long frames = 0;
};

/// The catalogue's facts of one frame in one material and draft that the plain collection needs.
struct PlainFrame {
    double packingWidth = 0.0;
    double packingHeight = 0.0;
    double sectionWidth = 0.0;
    double sectionHeight = 0.0;
    bool stayplates = false;
    long sides = 1;
};

/// A plain SQLite connection to the benchmark database, read only, with the functions its
/// schema names, and its schema read as the program's connection has.
class PlainConnection {
public:
    explicit PlainConnection(const QString& path)
    {
        m_ready = sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
                  JetFunctions::install(m_db) &&
                  sqlite3_exec(m_db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    ~PlainConnection() { sqlite3_close(m_db); }
    PlainConnection(const PlainConnection&) = delete;
    PlainConnection& operator=(const PlainConnection&) = delete;

    bool ready() const { return m_ready; }
    sqlite3* db() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
    bool m_ready = false;
};

/// The plain collection of the articles of every transit of `project` (see the head of the file).
PlainArticles collectPlainly(CDRNStorage* storage, sqlite3* db, CJBSProject& project)
{
    PlainArticles plain;
    std::map<std::array<std::int32_t, 3>, PlainFrame> frames;
    CClasses classes(storage);
    classes.OpenFramesClasses();
    CJBSTransits& transits = project.GetTransits();
    for (int t = 0; t < transits.GetCount(); ++t) {
        CJBSTransit& transit = *transits.GetAt(t);
        const CJBSSealedFrame& frame = transit.GetSealedFrame();
        if (!frame.IsDefined())
            continue;
        const std::array<std::int32_t, 3> frameKey{frame.GetFrameId().GetValue(), frame.GetMaterialId().GetValue(),
                                                   frame.GetDraftInfoId().GetValue()};
        auto found = frames.find(frameKey);
        if (found == frames.end()) {
            PlainFrame facts;
            CTechnicalInfo info(storage);
            if (info.OpenForFrame(frame.GetFrameId(), frame.GetMaterialId(), frame.GetDraftInfoId()) && !info.IsEOF()) {
                info.GetTotalPackingXY(facts.packingWidth, facts.packingHeight, CDatabaseId());
                info.GetPackingXY(facts.sectionWidth, facts.sectionHeight, /*withComprUnit=*/true, CDatabaseId());
                facts.stayplates = info.GetIsStayplateSupport(CDatabaseId()) != 0;
            }
            facts.sides = classes.GetSideNumByFrameId(frame.GetFrameId());
            found = frames.emplace(frameKey, facts).first;
        }
        const PlainFrame& facts = found->second;
        // A frame of the installation's opposite side doubles a one-sided frame and what it
        // holds.
        const CJBSInstallation& installation = transit.GetInstallation();
        const bool firstSpecialClass = CatalogueCaches::UsesSpecialClassA(installation);
        const bool opposite = (installation.GetSecondaryClassId().IsValid() && !firstSpecialClass) ||
                              (installation.GetSecondarySleeveId().IsValid() && !firstSpecialClass &&
                               !CatalogueCaches::UsesSpecialClassB(installation));
        const long sides = facts.sides == 1 && opposite ? 2 : facts.sides;
        plain.frames += opposite ? 2 : 1;
        const CJBSSealedObjects& objects = transit.GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i) {
            const CJBSSealedObject* object = objects.GetAt(i);
            if (!object || object->GetKind() != CJBSSealedObject::KindModule || !object->IsPlaced())
                continue;
            const PlanRect outline = object->GetBoundingRect();
            if (outline.left >= 0 && outline.left < facts.packingWidth && outline.top > 0 &&
                outline.top <= facts.packingHeight)
                plain.modules[object->GetComponentId().GetValue()] += sides;
        }
        if (facts.stayplates) {
            CStayplateLayout layout(truncateToInt(facts.packingWidth), truncateToInt(facts.packingHeight),
                                    truncateToInt(facts.sectionWidth), truncateToInt(facts.sectionHeight));
            layout.AddSealedObjects(&objects);
            plain.stayplateLines += layout.GetLineCount() * sides;
        }
    }
    std::string ids;
    for (const auto& [id, count] : plain.modules)
        ids += (ids.empty() ? "" : ",") + std::to_string(id);
    const std::string sql = "select SealingModules.SealingModuleId, SealingModules.ParentModuleId, Articles.Name "
                            "from SealingModules left join Articles on Articles.SealingModuleId = "
                            "SealingModules.SealingModuleId where SealingModules.SealingModuleId in (" +
                            ids + ") order by SealingModules.SealingModuleId, Articles.ArticleId";
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        const auto id = static_cast<std::int32_t>(sqlite3_column_int(statement, 0));
        const auto* number = reinterpret_cast<const char*>(sqlite3_column_text(statement, 2));
        plain.parents.emplace(id, sqlite3_column_int(statement, 1));
        plain.numbers.emplace(id, number ? number : "");
    }
    sqlite3_finalize(statement);
    return plain;
}

/// Whether the plain collection counted what the export's collector counted.
bool sameArticles(const PlainArticles& plain, const SpecificationArticles& articles)
{
    PlainArticles program;
    for (const ModuleArticleMap* modules : {&articles.modules, &articles.derivedModules}) {
        for (const auto& [key, count] : *modules) {
            program.modules[key.moduleId.GetValue()] += count;
            program.numbers[key.moduleId.GetValue()] = key.articleNumber.toStdString();
        }
    }
    for (const auto& [key, count] : articles.stayplates)
        program.stayplateLines += count;
    for (const auto& [key, count] : articles.frames)
        program.frames += count;
    return program.modules == plain.modules && program.numbers == plain.numbers &&
           program.stayplateLines == plain.stayplateLines && program.frames == plain.frames;
}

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

/// The processor time the calling thread spends on `work` (ms). Time spent waiting for a
/// processor that other work holds does not count, so that the ratios hold on a shared machine.
template <typename Work> double milliseconds(Work work)
{
    timespec start{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return 1e3 * static_cast<double>(end.tv_sec - start.tv_sec) +
           1e-6 * static_cast<double>(end.tv_nsec - start.tv_nsec);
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
    const PlainConnection plainConnection(designed.path());
    if (!plainConnection.ready()) {
        state.SkipWithError("the database does not open for plain reading");
        return;
    }
    QTemporaryDir folder;
    const QString exported = folder.filePath(QStringLiteral("спецификация.xlsx"));
    const QString direct = folder.filePath(QStringLiteral("напрямую.xlsx"));
    const QString plainly = folder.filePath(QStringLiteral("просто.xlsx"));
    std::vector<double> exportTimes;
    std::vector<double> directTimes;
    std::vector<double> plainTimes;
    std::vector<double> collectTimes;
    std::vector<Cell> cells;
    PlainArticles plain;
    SpecificationArticles articles;
    for (auto _ : state) {
        for (int round = 0; round < Rounds; ++round) {
            exportTimes.push_back(milliseconds([&] {
                CXLSXReport(designed.storage()).WriteProjectSpecification(designed.project(), exported, false);
            }));
            if (cells.empty())
                cells = cellsOf(exported);
            directTimes.push_back(milliseconds([&] { writeDirectly(cells, direct); }));
            plainTimes.push_back(milliseconds([&] {
                plain = collectPlainly(designed.storage(), plainConnection.db(), designed.project());
                writeDirectly(cells, plainly);
            }));
            collectTimes.push_back(milliseconds([&] {
                CDRNMapProcessor collector(designed.storage());
                articles.Clear();
                CJBSTransits& transits = designed.project().GetTransits();
                for (int i = 0; i < transits.GetCount(); ++i)
                    articles.CollectTransit(collector, transits.GetAt(i));
            }));
        }
    }
    if (!sameArticles(plain, articles)) {
        state.SkipWithError("the plain collection counted other articles than the export");
        return;
    }
    const double exportMs = median(exportTimes);
    const double directMs = median(directTimes);
    const double plainMs = median(plainTimes);
    state.counters["export_ms"] = exportMs;
    state.counters["direct_ms"] = directMs;
    state.counters["plain_ms"] = plainMs;
    state.counters["ratio"] = exportMs / directMs;
    state.counters["plain_ratio"] = exportMs / plainMs;
    state.counters["first_export_ms"] = exportTimes.front();
    state.counters["collect_us_per_transit"] = 1000.0 * median(collectTimes) / transitCount;
    state.counters["cells"] = static_cast<double>(cells.size());
    state.counters["same_articles"] = 1;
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
