/*
 * Brings the stored sleeve kinds and their combinations in line with the built-in catalogue, or
 * adds and corrects single groups of rows for the upgrade of an older database. The methods share
 * the id slots of the catalogue tables: whatever id a write or a find yields is put there, and
 * later steps link their rows through it. Sleeves therefore have to be stored before the
 * combinations, materials or class links that point to them. A full synchronization collects the
 * ids it wrote and deletes the rows outside that list, sparing those that saved installations
 * need. No transaction is opened here, so rows stored before a failing step are not taken back by
 * these methods.
 */
#include "catalogue/sync/SleeveSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/RetiredRowDelete.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <algorithm>

#include <vector>

namespace {

/// The combinations that saved installations use.
const QString usedCombinations = QStringLiteral(
    "select SleeveCombinationId from SealedInstallation where SleeveCombinationId is not null");

/// The sleeves named by a combination a saved installation uses: deleting one would take the
/// combination, and with it the installation, along.
const QString usedSleeves = QStringLiteral("select SleeveId from Sleeves where SleeveId in (select "
                                           "MainSleeveId from SleeveCombinations where "
                                           "SleeveCombinationId in (%1)) or SleeveId in (select "
                                           "SecondarySleeveId from SleeveCombinations where "
                                           "SleeveCombinationId in (%1))")
                                .arg(usedCombinations);

} // namespace

SleeveSynchronizer::SleeveSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

CDatabaseId SleeveSynchronizer::GetSleeveIdByIndex(int sleeveIndex)
{
    const auto& table = m_catalogue.SleeveCatalogue;
    if (sleeveIndex < 0 || sleeveIndex >= table.size())
        return {};
    // The slot is a reference into the catalogue itself, so an id found below is kept for every
    // later caller using the same catalogue, and the table is searched once per stored kind.
    CDatabaseId& id = table.id(sleeveIndex);
    if (id.IsValid())
        return id;
    // When the table cannot be opened or no row has the name, the slot keeps its invalid id and
    // the next call searches again. Only a row that was found but whose id cannot be read needs
    // the explicit reset.
    CMFCDaoRecordset sleeves(&m_database);
    if (sleeves.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Sleeves"))
        && sleeves.FindFirst(sqlText(QStringLiteral("Name = {*}"), table[sleeveIndex].Name))
        && !sleeves.GetId(QStringLiteral("SleeveId"), id))
        id.SetNull();
    return id;
}

bool SleeveSynchronizer::WriteSleeveColumns(CatalogueRowSync& sleeves, int position)
{
    const SleeveRecord& sleeve = m_catalogue.SleeveCatalogue[position];
    CMFCDaoRecordset& rows = sleeves.rows();
    // Needs a row already opened for writing by Locate or Add, and stores nothing until the
    // caller's Save. The chain ends at the first refused column. UseWithEx is touched only above
    // build 102: at 102 the last term is true without writing, at 103 it writes the column.
    return sleeves.SetText(QStringLiteral("Name"), sleeve.Name)
        && sleeves.SetText(QStringLiteral("ImgJpg"), sleeve.ImgJpg)
        && rows.SetLong(QStringLiteral("SpecificationType"), sleeve.SpecificationType)
        && sleeves.SetText(QStringLiteral("SpecificationKitName"), sleeve.SpecificationKitName)
        && (!sleeves.Above(102) || rows.SetLong(QStringLiteral("UseWithEx"), sleeve.UseWithEx));
}

bool SleeveSynchronizer::SyncSleeves()
{
    CatalogueRowSync sleeves(m_database);
    if (!sleeves.Open(QStringLiteral("Sleeves")))
        return false;
    const auto& table = m_catalogue.SleeveCatalogue;
    // At build 33 Above(33) is false, so the tables count as new; from build 34 on every record is
    // written.
    const bool newTables = !sleeves.Above(33);
    std::vector<CDatabaseId> kept;
    for (int position = 0; position < table.size(); ++position) {
        // The draft ids have to be written back before this point, since a kind counts as drawn
        // only through them. With no draft ids in the catalogue every kind would be skipped here.
        if (newTables && !HasDrawnSize(position))
            continue;
        CDatabaseId& id = table.id(position);
        // Found tells afterwards whether the row existed or is being added. On a failure that
        // matters for the slot: an existing row still owns its id, while a row that was never
        // stored must not leave one that later links would use.
        if (!sleeves.Locate(sqlText(QStringLiteral("Name = {*}"), table[position].Name),
                QStringLiteral("SleeveId"), &id)
            || !WriteSleeveColumns(sleeves, position) || !sleeves.Save(&id)) {
            // A row that was not stored leaves no id behind.
            if (!sleeves.Found())
                id.SetNull();
            return false;
        }
        // Comes after Save because the material rows carry the SleeveId that is final only then. A
        // kind that was found gets no materials here, which would otherwise be added a second
        // time.
        if (newTables && !sleeves.Found() && !AddSleeveMaterials(position, id))
            return false;
        // Every row written must be listed here, since a row missing from the list counts as
        // retired below.
        kept.push_back(id);
    }
    // A retired kind that cannot go (its types are in a saved sleeve) keeps every row.
    DeleteRetiredRows(
        m_database, QStringLiteral("Sleeves"), QStringLiteral("SleeveId"), kept, usedSleeves);
    // SleeveCombinations exists from build 43 on.
    return !sleeves.Above(42) || SyncSleeveCombinations();
}

bool SleeveSynchronizer::SyncSleeveCombinations()
{
    CatalogueRowSync combinations(m_database);
    if (!combinations.Open(QStringLiteral("SleeveCombinations")))
        return false;
    const auto& table = m_catalogue.SleeveCombinationCatalogue;
    std::vector<CDatabaseId> kept;
    bool allResolved = true;
    for (int position = 0; position < table.size(); ++position) {
        const SleeveCombinationRecord& record = table[position];
        // Resolves through the ids written back by the sleeve pass, or by name when this method
        // runs on its own.
        const CDatabaseId main = GetSleeveIdByIndex(record.MainSleeveIndex);
        if (!main.IsValid()) {
            allResolved = false;
            continue;
        }
        // An index of -1 states that there is no second sleeve. Any other index without a row is
        // an error, because storing the main sleeve alone would turn the record into a different
        // combination.
        const bool alone = record.SecondarySleeveIndex == -1;
        const CDatabaseId secondary
            = alone ? CDatabaseId() : GetSleeveIdByIndex(record.SecondarySleeveIndex);
        if (!alone && !secondary.IsValid())
            return false;
        // A comparison with Null is never true in SQL, so a lone sleeve needs its own filter with
        // "is null". Without it the existing row would not be found and each run would add
        // another.
        const QString filter = alone
            ? sqlText(QStringLiteral("MainSleeveId = {*} and SecondarySleeveId is null"), main)
            : sqlText(
                QStringLiteral("MainSleeveId = {*} and SecondarySleeveId = {*}"), main, secondary);
        CDatabaseId& id = table.id(position);
        // For a lone sleeve SecondarySleeveId is not written: a row found by the filter above
        // already holds Null there.
        if (!combinations.Locate(filter, QStringLiteral("SleeveCombinationId"), &id)
            || !combinations.rows().SetId(QStringLiteral("MainSleeveId"), main)
            || (!alone
                && !combinations.rows().SetId(QStringLiteral("SecondarySleeveId"), secondary))
            || !combinations.Save(&id)) {
            if (!combinations.Found())
                id.SetNull();
            return false;
        }
        kept.push_back(id);
    }
    // A skipped record has no id in the list, so its stored row would look retired. One skipped
    // record is enough to leave all rows in place.
    if (allResolved) {
        DeleteRetiredRows(m_database, QStringLiteral("SleeveCombinations"),
            QStringLiteral("SleeveCombinationId"), kept, usedCombinations);
    }
    return true;
}

bool SleeveSynchronizer::AddSleeveWithoutClass(int sleeveIndex)
{
    // The sleeve is resolved first and tested before the table is opened, so an unknown sleeve
    // adds nothing.
    const CDatabaseId sleeveId = GetSleeveIdByIndex(sleeveIndex);
    CatalogueRowSync links(m_database);
    return sleeveId.IsValid() && links.Open(QStringLiteral("ClassesSleeves")) && links.Add()
        && links.rows().SetId(QStringLiteral("SleeveId"), sleeveId) && links.Save();
}

bool SleeveSynchronizer::AddSleeveCombinations(int count)
{
    // With 20 records a count of 3 gives the range 17 to 20, end excluded. A count of 25 would
    // start at -5 and is raised to 0, which adds all of them, as a count of 0 does.
    const int end = m_catalogue.SleeveCombinationCatalogue.size();
    return AddSleeveCombinations(count <= 0 ? 0 : std::max(end - count, 0), end);
}

int SleeveSynchronizer::storedCombinationsEnd()
{
    const auto& records = m_catalogue.SleeveCombinationCatalogue;
    // Stops at the first record that cannot be resolved, even if later ones could be: if record 12
    // is the first, the result is 12 and fits as the exclusive end of AddSleeveCombinations. The
    // lookups also fill the id slots of the sleeves they find.
    for (int index = 0; index < records.size(); ++index) {
        const SleeveCombinationRecord& record = records[index];
        if (!GetSleeveIdByIndex(record.MainSleeveIndex).IsValid()
            || (record.SecondarySleeveIndex != -1
                && !GetSleeveIdByIndex(record.SecondarySleeveIndex).IsValid()))
            return index;
    }
    return records.size();
}

bool SleeveSynchronizer::AddSleeveCombinations(int first, int end)
{
    CatalogueRowSync combinations(m_database);
    if (!combinations.Open(QStringLiteral("SleeveCombinations")))
        return false;
    const auto& records = m_catalogue.SleeveCombinationCatalogue;
    // The range is cut to the table: first -2 and end 50 over 20 records run from 0 to 19, and a
    // first at or beyond the end adds nothing and succeeds.
    for (int index = std::max(first, 0); index < std::min(end, records.size()); ++index) {
        const SleeveCombinationRecord& record = records[index];
        if (!combinations.Add()
            || !combinations.rows().SetId(
                QStringLiteral("MainSleeveId"), GetSleeveIdByIndex(record.MainSleeveIndex))
            || (record.SecondarySleeveIndex != -1
                && !combinations.rows().SetId(QStringLiteral("SecondarySleeveId"),
                    GetSleeveIdByIndex(record.SecondarySleeveIndex)))
            || !combinations.Save())
            return false;
    }
    return true;
}

bool SleeveSynchronizer::AddSleeve(int sleeveIndex)
{
    const auto& records = m_catalogue.SleeveCatalogue;
    if (sleeveIndex < 0 || sleeveIndex >= records.size())
        return false;
    CatalogueRowSync sleeves(m_database);
    CDatabaseId& id = records.id(sleeveIndex);
    if (!sleeves.Open(QStringLiteral("Sleeves")) || !sleeves.Add(QStringLiteral("SleeveId"), &id)
        || !WriteSleeveColumns(sleeves, sleeveIndex) || !sleeves.Save(&id)) {
        // The slot is cleared whatever it held before. If only the materials fail further down,
        // the id stays, because the sleeve row itself is stored by then.
        id.SetNull();
        return false;
    }
    return AddSleeveMaterials(sleeveIndex, id);
}

bool SleeveSynchronizer::AddSleeveMaterials(int sleeveIndex, const CDatabaseId& sleeveId)
{
    CatalogueRowSync materials(m_database);
    if (!materials.Open(QStringLiteral("SleevesMaterials")))
        return false;
    // A negative entry ends the list: 3, 7, -1, -1 gives two rows. Entries after the first
    // negative one are not looked at.
    for (const std::int32_t material : m_catalogue.SleeveCatalogue[sleeveIndex].MaterialIds) {
        if (material < 0)
            break;
        if (!materials.Add() || !materials.rows().SetLong(QStringLiteral("MaterialId"), material)
            || !materials.rows().SetId(QStringLiteral("SleeveId"), sleeveId) || !materials.Save())
            return false;
    }
    return true;
}

bool SleeveSynchronizer::HasDrawnSize(int sleeveIndex) const
{
    const auto& types = m_catalogue.SleeveTypeCatalogue;
    for (int position = 0; position < types.size(); ++position) {
        // One size with a stored draft is enough. The answer depends on the ids in the draft
        // table, not on the database, so it changes once drafts are written.
        if (types[position].SleeveIndex == sleeveIndex
            && m_catalogue.DraftCatalogue.id(types[position].DraftIndex).DraftInfoId.IsValid())
            return true;
    }
    return false;
}

bool SleeveSynchronizer::SetSleeveUseWithEx()
{
    CMFCDaoRecordset sleeves(&m_database);
    if (!sleeves.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Sleeves")))
        return false;
    const auto& records = m_catalogue.SleeveCatalogue;
    for (int index = 0; index < records.size(); ++index) {
        if (!sleeves.FindFirst(sqlText(QStringLiteral("Name = {*}"), records[index].Name)))
            continue;
        CDatabaseId& id = records.id(index);
        // The recordset serves only to find the row and its id; the value goes in by a statement
        // on that id, which leaves the other columns alone.
        if (!sleeves.GetId(QStringLiteral("SleeveId"), id)
            || !m_database.ExecuteWith(
                QStringLiteral("update Sleeves set UseWithEx = {*} where SleeveId = {*}"),
                { records[index].UseWithEx, id }))
            return false;
    }
    return true;
}

bool SleeveSynchronizer::RewriteSleeveNames()
{
    CatalogueRowSync sleeves(m_database);
    if (!sleeves.Open(QStringLiteral("Sleeves")))
        return false;
    const auto& records = m_catalogue.SleeveCatalogue;
    for (int index = 0; index < records.size(); ++index) {
        CDatabaseId& id = records.id(index);
        // Locate has to deliver the id of a row that exists, because Save is given no slot for
        // such a row and the statement below selects by this id.
        if (!sleeves.Locate(sqlText(QStringLiteral("Name = {*}"), records[index].Name),
                QStringLiteral("SleeveId"), &id)
            || !WriteSleeveColumns(sleeves, index))
            return false;
        const bool added = !sleeves.Found();
        // Only a failed Save of an added row ends the pass, as there is then no row to name. For
        // an existing row the statement still follows and sets the name exactly, since a find that
        // ignores letter case may have hit a different spelling.
        if ((!sleeves.Save(added ? &id : nullptr) && added)
            || !m_database.ExecuteWith(
                QStringLiteral("update Sleeves set Name = {*} where SleeveId = {*}"),
                { records[index].Name, id }))
            return false;
    }
    return true;
}
