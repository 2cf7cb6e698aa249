/*
 * Generates cable journals whose outcome is known beforehand, writes them to files in four
 * formats, reads them back and builds them into a project. generatedJournal returns the table
 * together with the ids, transits and row counts that a build must yield, and the fixture's build
 * takes it through file, reader and storage. The test calls build three times on one project: a
 * full reload, the same file again, and a further part that joins what is there. Each step is
 * checked against what the one before left, so their order matters.
 */
#include "ImportEngineFixture.h"
#include "support/JournalFiles.h"

#include "import/CImportStorage.h"
#include "import/DRNXLSRecord.h"
#include "import/ExcelReaderChoice.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>
#include <set>

namespace {

using Counter = CJBSImportTransitConfig::Counter;

// The order is shared: generatedJournal fills cells 0 to 5 by it, and build passes the same
// columns to the storage as 1 to 6.
const QStringList journalHeader { "№ п/п кабеля", "Диаметр, мм", "Марка", "Число и сечение жил", "Тип", "Маршрут" };

/// Marks of the journal, each with the one diameter its rows give.
struct JournalMark {
    const char* name;
    const char* veins;
    const char* diameter;
};
// The last diameter is written with a point and the others with a comma, so both decimal
// separators get read.
const JournalMark marks[] = {
    { "КВВГнг(А)-LS", "7х1,5", "11,4" },
    { "ВВГнг(А)-FRLS", "5х10", "19,7" },
    { "ПвБбШп", "4х95", "37,2" },
    { "КГ-ХЛ", "3х2,5+1х1,5", "12,1" },
    { "МКЭШ", "2х0,75", "6,3" },
    { "АВБбШв", "4х120", "36,8" },
    { "FTP cat.5e", "4х2х0,52", "7.1" },
};
const QStringList transits { "ЩР-1", "ЩР-2", "КП-4", "Отсек 12", "ГРЩ", "Щ-9", "ВРУ 0.4 кВ", "шкаф А3" };

/// What a generated journal holds besides its rows.
struct Journal {
    JournalTable table { journalHeader };
    /// The journal ids the build keeps, and the transit names it creates.
    std::set<QString> cables;
    std::set<QString> routes;
    int loaded = 0;
    /// Refused rows by code.
    std::map<int, int> refused;
};

/// A journal of `count` cables numbered from `first` with random diameters (cables without
/// mark) and routes of one to three transits, plus odd rows: a repeat with the same data and
/// another route, a repeat with other veins, a row without journal id, an empty row and a
/// cable without mark whose diameter is no number.
Journal generatedJournal(unsigned seed, int first, int count)
{
    // With 40 cables the table has 46 rows: the header, 40 cables, one accepted repeat and four
    // refused rows. That makes 41 loaded and 45 read.
    Journal journal;
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> diameters(4.5, 64.0);
    std::uniform_int_distribution<int> routeLength(1, 3);
    std::uniform_int_distribution<int> transit(0, static_cast<int>(transits.size()) - 1);
    for (int i = first; i < first + count; ++i) {
        // The running number keeps ids apart between journals with separate ranges; the leading
        // digit just cycles through 1 to 3. Cable 5 gives 5 % 3 + 1 = 3, so "3К-005".
        const QString id = QStringLiteral("%1К-%2").arg(i % 3 + 1).arg(i, 3, 10, QLatin1Char('0'));
        QStringList route;
        // The same transit may be drawn twice for one route. The expected names are a set, so that
        // does not matter there.
        for (int r = routeLength(random); r > 0; --r)
            route.append(transits[transit(random)]);
        QStringList row { id, QString(), QString(), QString(), QString(), route.join(QStringLiteral(", ")) };
        // Every fourth cable has a diameter but no mark, type or veins. The others take the mark's
        // fixed diameter, so rows with the same mark agree on it.
        if (i % 4 == 0) {
            row[1] = QString::number(diameters(random), 'f', 1);
        } else {
            const JournalMark& mark = marks[i % std::size(marks)];
            row[1] = QString::fromUtf8(mark.diameter);
            row[2] = QString::fromUtf8(mark.name);
            row[3] = QString::fromUtf8(mark.veins);
            row[4] = i % 5 == 0 ? QStringLiteral("Силовой") : QString();
        }
        journal.table.push_back(row);
        journal.cables.insert(id);
        for (const QString& name : route)
            journal.routes.insert(name);
        ++journal.loaded;
        // The fourth cable is repeated right after its own row, with another route. Both calls
        // start at a number (1 and 41) whose fourth cable, 4 or 44, is a multiple of 4 and so has
        // no mark. The repeat counts as loaded but adds no id.
        if (i == first + 3) {
            QStringList repeat = row;
            repeat[5] = transits[0];
            journal.routes.insert(transits[0]);
            journal.table.push_back(repeat);
            ++journal.loaded;
        }
    }
    // Row 2 is the second cable, 2 or 42 in the two journals. Neither is a multiple of 4, so the
    // row has a mark whose veins can be contradicted. Another first number must keep this true.
    QStringList otherVeins = journal.table[2];
    otherVeins[3] = QStringLiteral("19х1,0");
    journal.table.push_back(otherVeins);
    ++journal.refused[ImportRepeatedCable];
    // The refused rows name transits too, but these are not added to the expected routes.
    journal.table.push_back({ QString(), QStringLiteral("12"), QString(), QString(), QString(), transits[1] });
    journal.table.push_back({ QString(), QString(), QString(), QString(), QString(), QString() });
    journal.refused[ImportInvalidRecord] += 2;
    journal.table.push_back({ QStringLiteral("9Н-1"), QStringLiteral("н/д"), QString(), QString(), QString(), transits[2] });
    ++journal.refused[ImportNoMark];
    return journal;
}

class ImportStorageTest : public ImportEngineFixture, public testing::WithParamInterface<JournalFormat> {
protected:
    /// Writes `journal` as a file of the test's format titled `title`, reads it as the form
    /// does and builds it into the project; the outcomes of its rows.
    ImportRowStates build(const Journal& journal, const QString& title, bool fullReload)
    {
        const QString path = m_folder.filePath(title + QLatin1Char('.') + journalExtension(GetParam()));
        const QString written = writeJournal(GetParam(), path, journal.table);
        // ASSERT macros need a function that returns void, so a failed write is reported with
        // ADD_FAILURE and the build ends with an empty result.
        if (!written.isEmpty()) {
            ADD_FAILURE() << written.toStdString();
            return {};
        }
        const ExcelFileKind kind = excelFileKind(path);
        const auto reader = newExcelReader(kind);
        SheetList sheets;
        PreviewRows rows;
        QString sheet;
        EXPECT_TRUE(reader->LoadFile(path, sheets, rows, sheet)) << reader->errorString().toStdString();
        // Also holds for the empty row, which has to come back from the file as a row of its own,
        // or the counts of read and refused rows would be off.
        EXPECT_EQ(rows.size(), journal.table.size());
        // As the document does before every import.
        project().ResetImportState();
        CJBSProjectCablesPipes& cables = project().GetCablesPipes();
        // The test takes IsNew and IsChanged as the outcome of the latest build, so flags left by
        // an earlier one are cleared from each cable first.
        for (auto it = cables.Begin(); it != cables.End(); ++it)
            it->second->ClearImportFlags(CJBSProjectCablePipe::ImportAllFlags);
        // The file's base name goes in as the title, which a full reload makes the project's name
        // and a next part does not. BuildCables takes no rows itself, so SetSource has to come
        // first.
        m_storage.SetSource(&project(), rows, { 1, 2, 3, 4, 5, 6 },
            { QFileInfo(path).completeBaseName(), kind == ExcelFileKind::Csv, fullReload, true, true });
        m_storage.BuildCables(&m_db, progress);
        return m_storage.GetRowStates();
    }

    static std::map<int, int> refusedCounts(const ImportRowStates& results)
    {
        std::map<int, int> counts;
        for (const auto& [code, rows] : results) {
            // Loaded rows are left out so that the map can be compared whole with
            // Journal::refused. An unexpected code therefore fails the comparison as well.
            if (code != ImportLoaded)
                counts[code] = static_cast<int>(rows.size());
        }
        return counts;
    }

    std::set<QString> cableIds() const
    {
        std::set<QString> ids;
        for (auto it = m_projectCables().Begin(); it != m_projectCables().End(); ++it)
            ids.insert(it->second->GetJournalId());
        return ids;
    }

    // A method in spite of its prefix. The cast lets const helpers such as cableIds reach
    // project(), and the const reference returned keeps them to reading.
    const CJBSProjectCablesPipes& m_projectCables() const
    {
        return const_cast<ImportStorageTest*>(this)->project().GetCablesPipes();
    }

    QTemporaryDir m_folder;
    // One storage serves all three builds of a test, so what a build leaves in it must not show in
    // the next.
    CImportStorage m_storage;
};

TEST_P(ImportStorageTest, FullReloadTheSameFileAgainAndANextPart)
{
    // Routes are joined with ", " and some names hold spaces or a point, as "ВРУ 0.4 кВ" does, so
    // the comma alone may split them.
    project().GetUIConfig().SetTransitsInRouteSeparator(QStringLiteral(","));
    project().GetUIConfig().SetUseCustomSeparators(true);
    // Both characters are needed: the marks' diameters mostly use a comma, the random ones a
    // point.
    project().GetUIConfig().SetScalePrecisionSeparator(QStringLiteral(",."));
    // The seed differs by format, so each format gets its own journal.
    const Journal journal = generatedJournal(480 + static_cast<unsigned>(GetParam()), 1, 40);

    // The full reload into an empty project.
    ImportRowStates results = build(journal, QStringLiteral("КЖ-48 журнал кабелей"), true);
    EXPECT_EQ(project().GetName(), QStringLiteral("КЖ-48 журнал кабелей"));
    EXPECT_EQ(cableIds(), journal.cables);
    const QStringList created = transitNames(project());
    EXPECT_EQ(std::set<QString>(created.begin(), created.end()), journal.routes);
    EXPECT_EQ(refusedCounts(results), journal.refused);
    EXPECT_EQ(project().GetImportRowsRead(), static_cast<int>(journal.table.size()) - 1);
    EXPECT_EQ(project().GetImportRowsLoaded(), journal.loaded);
    for (auto it = m_projectCables().Begin(); it != m_projectCables().End(); ++it)
        EXPECT_TRUE(it->second->IsNew()) << it->second->GetJournalId().toStdString();
    for (const QString& name : transitNames(project())) {
        const CJBSTransit* transit = project().FindTransitByName(name);
        const auto& counters = transit->GetImportConfig().GetCounters();
        EXPECT_TRUE(transit->GetImportConfig().IsCreatedByImport());
        // The project was empty, so each transit starts at 0 and all the cables it ends with count
        // as added.
        EXPECT_EQ(counters[Counter::CablesBefore], 0) << name.toStdString();
        EXPECT_EQ(counters[Counter::CablesAdded], counters[Counter::CablesAfter]) << name.toStdString();
        EXPECT_EQ(counters[Counter::CablesAfter], transit->GetCablesPipes().GetCount());
    }
    // BuildCables leaves the progress at 50, unlike the mark list import, which ends at 100.
    EXPECT_EQ(progress.positions.back(), 50);
    // Names and diameters are saved here because the second build works on the same project and is
    // compared with them.
    const QStringList namesBefore = transitNames(project());
    std::map<QString, double> diametersBefore;
    for (auto it = m_projectCables().Begin(); it != m_projectCables().End(); ++it)
        diametersBefore[it->second->GetJournalId()] = it->second->GetDiameter();

    // The same file again changes nothing.
    results = build(journal, QStringLiteral("КЖ-48 журнал кабелей"), true);
    EXPECT_EQ(cableIds(), journal.cables);
    EXPECT_EQ(transitNames(project()), namesBefore);
    EXPECT_TRUE(project().GetRemovedTransits().empty());
    for (auto it = m_projectCables().Begin(); it != m_projectCables().End(); ++it) {
        const CJBSProjectCablePipe& cable = *it->second;
        EXPECT_FALSE(cable.IsNew() || cable.IsChanged()) << cable.GetJournalId().toStdString();
        EXPECT_DOUBLE_EQ(cable.GetDiameter(), diametersBefore[cable.GetJournalId()]);
    }
    for (const QString& name : namesBefore) {
        const auto& counters = project().FindTransitByName(name)->GetImportConfig().GetCounters();
        EXPECT_EQ(counters[Counter::CablesAdded] + counters[Counter::CablesRemoved] + counters[Counter::CablesChanged], 0)
            << name.toStdString();
        EXPECT_EQ(counters[Counter::CablesBefore], counters[Counter::CablesAfter]);
    }
    EXPECT_TRUE(m_prompts.messages().isEmpty()) << "the marks the first load added ask nothing";

    // The next part: new cables join, one known cable changes, nothing goes.
    Journal next = generatedJournal(4800, 41, 8);
    // Row 4 is cable 4, "2К-004", which has no mark in the file. Its new diameter 77,7 lies above
    // the generator's limit of 64, so it differs from the old one for certain.
    next.table.push_back({ journal.table[4][0], QStringLiteral("77,7"), QString(), QString(), QString(), transits[7] });
    results = build(next, QStringLiteral("КЖ-48 часть 2"), false);
    EXPECT_EQ(project().GetName(), QStringLiteral("КЖ-48 журнал кабелей")) << "a next part keeps the name";
    // Without a full reload, cables that the file does not name stay, so the union of both
    // journals is expected. Numbers 41 to 48 do not overlap 1 to 40, which makes all eight new.
    std::set<QString> all = journal.cables;
    all.insert(next.cables.begin(), next.cables.end());
    EXPECT_EQ(cableIds(), all);
    int added = 0;
    for (auto it = m_projectCables().Begin(); it != m_projectCables().End(); ++it) {
        const CJBSProjectCablePipe& cable = *it->second;
        EXPECT_EQ(cable.IsNew(), next.cables.count(cable.GetJournalId()) == 1) << cable.GetJournalId().toStdString();
        added += cable.IsNew() ? 1 : 0;
    }
    EXPECT_EQ(added, static_cast<int>(next.cables.size()));
    const CJBSProjectCablePipe* changed = project().FindCablePipeByJournalId(journal.table[4][0]);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->IsChanged(), changed->GetMark() == nullptr) << "a marked cable refuses another diameter";
    for (const QString& name : namesBefore)
        EXPECT_NE(project().FindTransitByName(name), nullptr) << name.toStdString();
}

// The names are picked by the enum's value, so their order must match JournalFormat and a new
// format needs its entry here. GoogleTest accepts only letters, digits and underscores in such
// names.
std::string formatName(const testing::TestParamInfo<JournalFormat>& info)
{
    static const char* const names[] = { "CsvUtf8", "Csv1251", "Xlsx", "Xls" };
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Formats, ImportStorageTest,
    testing::Values(JournalFormat::CsvUtf8, JournalFormat::Csv1251, JournalFormat::Xlsx, JournalFormat::Xls),
    formatName);

} // namespace
