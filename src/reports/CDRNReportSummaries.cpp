// The three summaries of the last spreadsheet import: what it did to the project's transits,
// cables and marks, collected from the marks the import left in the model.
#include "reports/CDRNReport.h"

#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectCablesPipes.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "reports/ReportDevice.h"

namespace {

/// The column headings of every cable list: cable, mark, diameter, transit, status.
constexpr int cableHeadingId = 24249;
constexpr int markHeadingId = 24256;
constexpr int diameterHeadingId = 24250;
constexpr int transitHeadingId = 24239;
constexpr int statusHeadingId = 24251;

} // namespace

void CDRNReport::BuildImportReport(CJBSProject& project)
{
    m_kind = project.GetImportReportKind();
    // The collectors only add to the maps or replace single entries, so records of an earlier
    // report would otherwise remain. A kind that is none of the three leaves the maps empty.
    ClearMaps();
    if (m_kind == KindTransitSummary)
        CollectImportedTransits(project);
    else if (m_kind == KindCableSummary)
        CollectImportedCables(project);
    else if (m_kind == KindMarkSummary)
        CollectImportedMarks(project);
}

void CDRNReport::CollectImportedTransits(CJBSProject& project)
{
    CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        CJBSTransit* transit = transits.GetAt(i);
        if (!transit || !transit->IsImported())
            continue;
        // The collector works on its current transit, so it has to be set before the call that
        // sorts that transit into the new or the changed map.
        m_collector.SetTransit(transit);
        m_collector.AddImportedTransit(m_newTransits, m_changedTransits);
    }
    // Removed transits are taken from the records the project keeps of them, not from the transit
    // list. The map is keyed by name: of two records with one name the later one stays.
    for (const ImportTransitRecord& record : project.GetRemovedTransits())
        m_deletedTransits.insert_or_assign(record.name, record);
}

void CDRNReport::CollectImportedCables(CJBSProject& project)
{
    CJBSProjectCablesPipes& cables = project.GetCablesPipes();
    for (auto entry = cables.Begin(); entry != cables.End(); ++entry) {
        CJBSProjectCablePipe* cable = entry->second;
        // A bit test: other import flags may be set as well, and a cable without the touched bit
        // is left out of the summary.
        if (!cable || !(cable->GetImportFlags() & CJBSProjectCablePipe::ImportTouched))
            continue;
        m_collector.SetImportedCable(cable);
        m_collector.AddImportedCable(m_addedCables, m_changedCables, m_incompleteCables);
        // `AddImportedCable` decides which of the maps receives the cable, so all three are
        // searched by journal id. A record whose route is already filled is left alone, which
        // keeps its transits from being appended a second time.
        for (ImportedCableMap* map : {&m_addedCables, &m_changedCables, &m_incompleteCables}) {
            const auto record = map->find(cable->GetJournalId());
            if (record != map->end() && record->second.route.empty())
                fillRoute(project, *cable, record->second.route);
        }
    }
    // The collector outlives this loop, so it is not left pointing at the last cable.
    m_collector.SetImportedCable(nullptr);
    // Removed cables keep the route their record came with; `fillRoute` is not run for them.
    for (const CExcelCable& record : project.GetRemovedCables())
        m_removedCables.insert_or_assign(record.journalId, record);
}

void CDRNReport::fillRoute(CJBSProject& project, const CJBSProjectCablePipe& cable,
                           std::vector<ImportTransitRecord>& route)
{
    // The route is found by searching each transit for the cable, so its items stand in the
    // project's transit order. With transits T1, T2, T3 and a cable in T1 and T3 the route becomes
    // T1, T3, and T3 gets `isLast`. A cable found in no transit keeps an empty route.
    CJBSTransits& transits = project.GetTransits();
    for (int i = 0; i < transits.GetCount(); ++i) {
        const CJBSTransit* transit = transits.GetAt(i);
        if (!transit || transit->GetCablesPipes().IndexOf(&cable) < 0)
            continue;
        ImportTransitRecord item;
        item.name = transit->GetName();
        item.isAdded = transit->GetImportConfig().IsCreatedByImport();
        item.isChanged = transit->GetImportConfig().IsChangedByImport();
        route.push_back(item);
    }
    // Set only after the loop, when the last item is known; `WriteRouteItemRow` puts the separator
    // after this item. The test guards `back()`, which must not be called on an empty vector.
    if (!route.empty())
        route.back().isLast = true;
}

void CDRNReport::CollectImportedMarks(CJBSProject& project)
{
    const CJBSMarks& marks = project.GetMarks(true);
    for (int i = 0; i < marks.GetCount(); ++i)
        AddImportedMark(marks.GetAt(i));
    // Read after the marks of the model, so a record replaces an entry that has the same key in
    // the same map.
    for (const ImportMarkRecord& record : project.GetImportMarkRecords()) {
        // A record knows only whether its mark was added; one that was not added counts as
        // changed.
        const ImportedMarkEntry entry{record.name, record.veins, record.diameter, record.added, !record.added};
        ImportedMarkMap& map = record.added ? m_addedMarks : m_changedMarks;
        map.insert_or_assign(record.name + QLatin1Char(' ') + record.veins, entry);
    }
}

void CDRNReport::AddImportedMark(const CJBSMark* mark)
{
    // The import marks a mark it added to the project as locked.
    if (!mark || !(mark->IsLocked() || mark->IsDiameterChanged()))
        return;
    const ImportedMarkEntry entry{mark->GetName(), mark->GetVeins(), mark->GetDiameter(), mark->IsLocked(),
                                  mark->IsDiameterChanged()};
    // A mark that is both locked and changed in diameter goes to the added marks only, so it is
    // listed once, and its row shows the text for added.
    ImportedMarkMap& map = entry.added ? m_addedMarks : m_changedMarks;
    map.insert_or_assign(mark->GetFullName(), entry);
}

void CDRNReport::WriteSummaryHeader(ReportDevice& dc, CJBSProject& project, int draw)
{
    startHeadingRow(dc, columnX(1.8));
    writeParticular(project.GetName(), QString(), 0.2 * m_scale, draw);
}

void CDRNReport::writeGroupHeading(ReportDevice& dc, int titleId, const std::vector<std::pair<double, int>>& headings,
                                   int draw)
{
    // Headings and rows share the column state of this report, so each row starts by clearing it
    // and then sets its own device, places and fonts.
    ClearRow();
    m_dc = &dc;
    m_columnX[0] = columnX(0.08);
    m_columnFont[0] = &m_groupFont;
    m_separatorPen = &m_thickPen;
    writeParticular(StringTable::text(titleId), QString(), 0.2 * m_scale, draw);
    // The title used column 0 with its own place and font; the row is cleared before the headings
    // take that column over.
    ClearRow();
    m_separatorPen = &m_thickPen;
    // Each pair gives the place and the text id of one heading, and its index is the column it
    // fills.
    for (std::size_t i = 0; i < headings.size(); ++i) {
        m_columnX[i] = columnX(headings[i].first);
        m_columnFont[i] = &m_headingFont;
        columns[i] = StringTable::text(headings[i].second);
    }
    m_lineSpacing = 0.06 * m_scale;
    WriteRow(draw);
    // Widened after the heading row is written and before the separator: with a scale of 100 the
    // row is written with a spacing of 6 and the separator with 20.
    m_lineSpacing = 0.2 * m_scale;
    WriteSeparator(draw);
}

// Prepares the places, fonts, pen and spacing of a row but not its texts, which the row writer
// fills in afterwards. Only the addresses of `dc` and `font` are kept, so both must live until the
// row is written; the callers in these summaries pass fonts that are members. Columns beyond the
// size of `inches` get no place here.
void CDRNReport::setSummaryRow(ReportDevice& dc, const std::vector<double>& inches, const QFont& font)
{
    ClearRow();
    m_dc = &dc;
    for (std::size_t i = 0; i < inches.size(); ++i) {
        m_columnX[i] = columnX(inches[i]);
        m_columnFont[i] = &font;
    }
    m_separatorPen = &m_thickPen;
    m_lineSpacing = 0.06 * m_scale;
}

std::vector<CDRNReport::Block> CDRNReport::transitSummaryBlocks(CJBSProject& project)
{
    // The blocks run after this function has returned. They refer to the project and to records
    // inside the maps, so neither may go away, and the maps may not be cleared or refilled, until
    // the last block has been drawn.
    std::vector<Block> blocks{
        [this, &project](ReportDevice& dc, int draw) { WriteSummaryHeader(dc, project, draw); }};
    // Eight headings stand over rows of seven columns: the name and six counters. The heading at
    // 2.64 has no value below it, so from there on a heading's index is one higher than that of
    // its counter; the heading at 3.52, index 2, belongs to the counter at 3.564, column 1.
    const std::vector<std::pair<double, int>> headings{{0.08, transitHeadingId}, {2.64, 24241}, {3.52, 24243},
                                                      {4.18, 24244},           {4.84, 24245}, {5.5, 24246},
                                                      {6.16, 24247},           {6.82, 24248}};
    const std::vector<double> cableColumns{0.8, 3.52, 5.94, 7.04};
    const std::pair<const ImportedTransitMap*, int> groups[] = {
        {&m_newTransits, 24238}, {&m_changedTransits, 24240}, {&m_deletedTransits, 24259}};
    // The title is captured by a name of its own: clang 14 cannot capture a structured binding.
    for (const auto& [map, titleId] : groups) {
        // The headings are copied into the block because the local vector is gone when it runs.
        // The heading block is added before the map is looked at, so a group without records still
        // shows its title.
        blocks.push_back([this, titleId = titleId, headings](ReportDevice& dc, int draw) {
            writeGroupHeading(dc, titleId, headings, draw);
        });
        for (const auto& [name, record] : *map) {
            const ImportTransitRecord* transit = &record;
            blocks.push_back([this, transit](ReportDevice& dc, int draw) {
                setSummaryRow(dc, {0.144, 3.564, 4.224, 4.884, 5.544, 6.27, 6.93}, m_textFont);
                // The counter of added cables stands out.
                m_columnFont[2] = &m_headingFont;
                // Has to follow `setSummaryRow`, which sets the thick pen.
                m_separatorPen = &m_thinPen;
                CDRNReportGenerator::WriteImportedTransitRow(this, *transit, draw);
            });
            blocks.push_back([this, cableColumns](ReportDevice& dc, int draw) {
                setSummaryRow(dc, cableColumns, m_headingFont);
                const int cableHeadings[] = {cableHeadingId, markHeadingId, diameterHeadingId, statusHeadingId};
                // Four texts for the four places of `cableColumns`. The transit heading is left
                // out because these cables stand below the transit they belong to.
                for (int i = 0; i < 4; ++i)
                    columns[i] = StringTable::text(cableHeadings[i]);
                CDRNReportGenerator::WriteRowAndSeparator(this, draw);
                closingGap();
            });
            for (const CExcelCable& cable : record.cables) {
                const CExcelCable* row = &cable;
                // Each cable is a block of its own, so a transit with many cables does not have to
                // be drawn in one piece.
                blocks.push_back([this, cableColumns, row](ReportDevice& dc, int draw) {
                    setSummaryRow(dc, cableColumns, m_textFont);
                    CDRNReportGenerator::WriteCableStatusRow(this, *row, draw);
                    closingGap();
                });
            }
        }
    }
    return blocks;
}

std::vector<CDRNReport::Block> CDRNReport::cableSummaryBlocks(CJBSProject& project)
{
    std::vector<Block> blocks{
        [this, &project](ReportDevice& dc, int draw) { WriteSummaryHeader(dc, project, draw); }};
    const std::vector<std::pair<double, int>> headings{{0.08, cableHeadingId},
                                                      {1.8, markHeadingId},
                                                      {4.4, diameterHeadingId},
                                                      {5.72, transitHeadingId},
                                                      {7.04, statusHeadingId}};
    // The order of this list is the order of the printed groups.
    const std::pair<const ImportedCableMap*, int> groups[] = {
        {&m_addedCables, 24260}, {&m_changedCables, 24261}, {&m_removedCables, 24262}, {&m_incompleteCables, 24263}};
    for (const auto& [map, titleId] : groups) {
        blocks.push_back([this, titleId = titleId, headings](ReportDevice& dc, int draw) {
            writeGroupHeading(dc, titleId, headings, draw);
        });
        // A cable and its route are one block: route rows carry no number of their own, and
        // on a page of their own they could not be told from the cable before them.
        for (const auto& [journalId, cable] : *map) {
            const CExcelCable* row = &cable;
            blocks.push_back([this, row](ReportDevice& dc, int draw) {
                // Four places are enough for the cable's own row, which fills columns 0 to 3; the
                // status column is used only by the route rows below.
                setSummaryRow(dc, {0.08, 1.8, 4.4, 5.72}, m_labelFont);
                CDRNReportGenerator::WriteImportedCableRow(this, *row, draw);
                for (const ImportTransitRecord& item : row->route) {
                    // Repeated for each item because it clears the row and sets the fonts and
                    // spacing anew. It also adds the fifth place, 7.04, for the status text that
                    // `WriteRouteItemRow` puts in column 4.
                    setSummaryRow(dc, {0.08, 1.8, 4.4, 5.72, 7.04}, m_textFont);
                    CDRNReportGenerator::WriteRouteItemRow(this, item, draw);
                    closingGap();
                }
            });
        }
    }
    return blocks;
}

std::vector<CDRNReport::Block> CDRNReport::markSummaryBlocks(CJBSProject& project)
{
    std::vector<Block> blocks{
        [this, &project](ReportDevice& dc, int draw) { WriteSummaryHeader(dc, project, draw); }};
    const std::vector<std::pair<double, int>> headings{
        {0.08, markHeadingId}, {1.8, 40096}, {3.3, diameterHeadingId}, {4.62, statusHeadingId}};
    const std::pair<const ImportedMarkMap*, int> groups[] = {{&m_addedMarks, 24264}, {&m_changedMarks, 24265}};
    for (const auto& [map, titleId] : groups) {
        blocks.push_back([this, titleId = titleId, headings](ReportDevice& dc, int draw) {
            writeGroupHeading(dc, titleId, headings, draw);
        });
        for (const auto& [fullName, mark] : *map) {
            // The block keeps the address of the entry in the map, not a copy, so the mark maps
            // must stay unchanged until it has run.
            const ImportedMarkEntry* entry = &mark;
            blocks.push_back([this, entry](ReportDevice& dc, int draw) {
                // The places repeat those of the headings above, so a change to one list has to be
                // made in the other.
                setSummaryRow(dc, {0.08, 1.8, 3.3, 4.62}, m_textFont);
                CDRNReportGenerator::WriteImportedMarkRow(this, *entry, draw);
                closingGap();
            });
        }
    }
    return blocks;
}
