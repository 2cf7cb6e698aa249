/*
 * Builds small projects by hand and compares what ImportSummaryCounts::Count makes of them with
 * the counts each case expects. The helpers create cables, transits and marks with chosen import
 * flags, and a table pairs a function that fills a project with its expected result. One loop runs
 * the table, giving each case a fresh project. The header text is tested apart, from counts set
 * directly.
 */
#include "support/QStringPrinter.h"

#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitCablesPipes.h"
#include "model/CJBSTransitUIConfig.h"
#include "reports/ImportSummaryCounts.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Both bits are needed for a cable to count as added: the cases below also hold cables with
// ImportNew alone and ImportTouched alone, and neither is counted.
constexpr int touchedNew = CJBSProjectCablePipe::ImportTouched | CJBSProjectCablePipe::ImportNew;
constexpr int touchedChanged = CJBSProjectCablePipe::ImportTouched | CJBSProjectCablePipe::ImportChanged;

// The project creates the cable; the returned pointer lets a case put it into transits or delete
// it through the project.
CJBSProjectCablePipe* addCable(CJBSProject& project, const QString& journalId, double diameter, int flags)
{
    CJBSProjectCablePipe* cable = project.NewCablePipe();
    cable->SetJournalId(journalId);
    cable->SetDiameter(diameter);
    cable->SetImportFlags(flags);
    return cable;
}

// `imported` is set on the transit itself, the other two flags and the counters in its import
// config. The cases vary the counters to show that the cable counts are not summed from them.
CJBSTransit* addTransit(CJBSProject& project, const QString& name, bool imported, bool created, bool changed,
    std::array<int, CJBSImportTransitConfig::CounterCount> counters)
{
    CJBSTransit* transit = project.NewTransit();
    transit->SetName(name);
    transit->SetImported(imported);
    transit->GetImportConfig().SetCreatedByImport(created);
    transit->GetImportConfig().SetChangedByImport(changed);
    transit->GetImportConfig().GetCounters() = counters;
    return transit;
}

// The new mark is handed to the project's list and is not deleted here.
void addMark(CJBSProject& project, const QString& name, bool locked, bool diameterChanged)
{
    auto* mark = new CJBSMark(/*isCable=*/true);
    mark->SetName(name);
    mark->SetLocked(locked);
    mark->SetDiameterChanged(diameterChanged);
    project.GetMarks(true).Add(mark);
}

// Sets just the named members through pointers to members. The others keep their defaults, so a
// case also fails when a count it does not name goes up.
ImportSummaryCounts expected(std::initializer_list<std::pair<int ImportSummaryCounts::*, int>> counts)
{
    ImportSummaryCounts result;
    for (const auto& [member, value] : counts)
        result.*member = value;
    return result;
}

using C = ImportSummaryCounts;

// The counts of crafted projects: transits by their import flags, cables by their import flags
// and diameter, removed cables and transits, and the marks.
TEST(ImportSummaryCountsTest, CountsOfCraftedProjects)
{
    const struct {
        const char* what;
        std::function<void(CJBSProject&)> craft;
        ImportSummaryCounts counts;
    } cases[] = {
        { "an untouched project", [](CJBSProject&) {}, {} },
        { "rows read and loaded",
            [](CJBSProject& project) {
                // The two numbers differ so that swapped fields would show.
                project.SetImportRowsRead(418);
                project.SetImportRowsLoaded(395);
            },
            expected({ { &C::rowsRead, 418 }, { &C::rowsLoaded, 395 } }) },
        { "cables by their flags; a transit not imported counts nothing",
            [](CJBSProject& project) {
                // Created and changed are both set and the counters are not zero, yet nothing of
                // this transit may reach the result, because it is not imported.
                addTransit(project, QStringLiteral("ЩР-1"), false, true, true, { 4, 9, 9, 9, 9, 13 });
                addCable(project, QStringLiteral("1К-001"), 12.7, touchedNew);
                addCable(project, QStringLiteral("1К-002"), 8.05, touchedChanged);
                addCable(project, QStringLiteral("1К-003"), 21.3, CJBSProjectCablePipe::ImportNew);
                addCable(project, QStringLiteral("1К-004"), 16.0, CJBSProjectCablePipe::ImportTouched);
                // The cable has no import flags, so its deletion through the project is what makes
                // it count.
                project.DeleteCablePipe(addCable(project, QStringLiteral("1К-005"), 9.9, 0));
            },
            expected({ { &C::cablesAdded, 1 }, { &C::cablesChanged, 1 }, { &C::cablesDeleted, 1 } }) },
        { "an added or changed cable without diameter is incomplete, not added",
            [](CJBSProject& project) {
                addCable(project, QStringLiteral("2К-17"), 0.0, touchedNew);
                // A tiny negative diameter also counts as missing; an exact comparison with 0.0
                // would let this cable through as changed.
                addCable(project, QStringLiteral("2К-18"), -0.0000004, touchedChanged);
                // Without the new or changed flag a missing diameter does not matter, so three
                // cables give 2 incomplete.
                addCable(project, QStringLiteral("2К-19"), 0.0, CJBSProjectCablePipe::ImportTouched);
            },
            expected({ { &C::cablesIncomplete, 2 } }) },
        { "a cable counts once, not once for each transit it runs through",
            [](CJBSProject& project) {
                CJBSTransit* transit = addTransit(project, QStringLiteral("Отсек 12"), true, true, false,
                    { 0, 3, 1, 2, 1, 5 });
                CJBSTransit* other = addTransit(project, QStringLiteral("ГРЩ"), true, false, true, { 7, 1, 0, 0, 0, 8 });
                // Imported but neither created nor changed, so it adds to neither transit count.
                addTransit(project, QStringLiteral("шкаф А3"), true, false, false, { 2, 0, 0, 0, 0, 2 });
                CJBSProjectCablePipe* added = addCable(project, QStringLiteral("3К-1"), 14.2, touchedNew);
                CJBSProjectCablePipe* changed = addCable(project, QStringLiteral("3К-3"), 31.0, touchedChanged);
                // Both cables run through two transits. Counting per transit would give 2 added
                // and 2 changed instead of 1 and 1.
                for (CJBSTransit* each : { transit, other }) {
                    each->GetCablesPipes().Add(added);
                    each->GetCablesPipes().Add(changed);
                }
                // Its changed flag gives way to the missing diameter: cablesIncomplete becomes 1
                // and cablesChanged stays at 1 from 3К-1's neighbour 3К-3.
                transit->GetCablesPipes().Add(addCable(project, QStringLiteral("3К-2"), 0.0, touchedChanged));
                // Removed from the project and so from both transits: one deleted cable.
                CJBSProjectCablePipe* removed = addCable(project, QStringLiteral("3К-4"), 9.9, 0);
                for (CJBSTransit* each : { transit, other })
                    each->GetCablesPipes().Add(removed);
                project.DeleteCablePipe(removed);
            },
            expected({ { &C::transitsAdded, 1 }, { &C::transitsChanged, 1 }, { &C::cablesAdded, 1 },
                { &C::cablesDeleted, 1 }, { &C::cablesChanged, 1 }, { &C::cablesIncomplete, 1 } }) },
        { "removed transits",
            [](CJBSProject& project) {
                // The second argument decides whether a removal counts: two calls pass true and
                // one passes false, which gives 2. The first transit was imported and created, but
                // once removed it no longer counts as added.
                project.RemoveTransit(addTransit(project, QStringLiteral("КП-4"), true, true, false, {}), true);
                project.RemoveTransit(addTransit(project, QStringLiteral("Щ-9"), false, false, false, {}), true);
                project.RemoveTransit(addTransit(project, QStringLiteral("Щ-10"), false, false, false, {}), false);
            },
            expected({ { &C::transitsDeleted, 2 } }) },
        { "two cables sharing a journal id are two cables",
            [](CJBSProject& project) {
                // One is new and the other changed, so merging them by journal id would lose one
                // of the two counts.
                addCable(project, QStringLiteral("4К-7"), 10.5, touchedNew);
                addCable(project, QStringLiteral("4К-7"), 11.5, touchedChanged);
            },
            expected({ { &C::cablesAdded, 1 }, { &C::cablesChanged, 1 } }) },
        { "marks of the project and records of the reference book",
            [](CJBSProject& project) {
                // The totals work out as two locked marks plus the one record holding true for 3
                // added, and two marks with a changed diameter plus two records holding false for
                // 4 changed. АВБбШв is locked and has a changed diameter, so it counts in both.
                addMark(project, QStringLiteral("КВВГ"), true, false);
                addMark(project, QStringLiteral("ВВГнг(А)-LS"), false, true);
                addMark(project, QStringLiteral("АВБбШв"), true, true);
                addMark(project, QStringLiteral("КГ"), false, false);
                project.GetImportMarkRecords().push_back({ {}, true, 9.1, QStringLiteral("ПвПу"), QStringLiteral("1х240") });
                project.GetImportMarkRecords().push_back({ {}, false, 7.2, QStringLiteral("МКЭШ"), QStringLiteral("3х0,75") });
                project.GetImportMarkRecords().push_back({ {}, false, 6.0, QStringLiteral("КСПВ"), QStringLiteral("2х0,5") });
            },
            expected({ { &C::marksAdded, 3 }, { &C::marksChanged, 4 } }) },
    };
    for (const auto& c : cases) {
        // A new project for each case keeps flags and removals of one case out of the next.
        CJBSProject project { CJBSTransitUIConfig {} };
        c.craft(project);
        const ImportSummaryCounts counts = ImportSummaryCounts::Count(project);
        EXPECT_EQ(counts, c.counts) << c.what;
    }
}

TEST(ImportSummaryCountsTest, HeaderLine)
{
    // Five-digit numbers show that the header writes them without a thousands separator.
    const ImportSummaryCounts counts = expected({ { &C::rowsRead, 20001 }, { &C::rowsLoaded, 19870 } });
    EXPECT_EQ(counts.Header(), QStringLiteral("Количество прочитанных строк: 20001, из них успешно загруженных: 19870"));
}

} // namespace
