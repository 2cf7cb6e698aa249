/*
 * Writes the built-in classes, their sleeve links and their combinations to the database, and
 * removes links that are no longer listed. For each record, SyncClasses saves the class row first,
 * which puts its id into the catalogue, and only then adds the links, because addSleeveLinks reads
 * the id from there. The combinations come last, since they look up both of their classes by name
 * in the finished Classes table. The ids live in the catalogue object and are therefore shared
 * with other code that uses the same catalogue. A refused write ends the run at once and leaves
 * the earlier rows in place, as no transaction is opened here.
 */
#include "catalogue/sync/ClassSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/ClassSleeveLookup.h"
#include "catalogue/sync/RetiredRowDelete.h"
#include "catalogue/sync/SyncSql_p.h"
#include "catalogue/sync/WrittenRowKeys.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"
#include "platform/StringTable.h"

#include <set>
#include <utility>
#include <vector>

ClassSynchronizer::ClassSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_sleeves(database, catalogue)
{
}

// Expects a row already opened for writing by Locate or Add, and leaves the saving to the caller.
// The chain stops at the first refused column, so on false the pending row is only partly filled
// and must not be saved.
bool ClassSynchronizer::WriteClassColumns(CatalogueRowSync& classes, int position)
{
    const ClassRecord& record = m_catalogue.ClassCatalogue[position];
    CMFCDaoRecordset& rows = classes.rows();
    const bool written = classes.SetText(QStringLiteral("Name"), record.Name)
        && rows.SetLong(QStringLiteral("ClassType"), record.ClassType)
        && rows.SetLong(QStringLiteral("SealingModulesType"), record.SealingModulesType)
        && classes.SetText(QStringLiteral("ImgJpg"), record.ImgJpg)
        && classes.SetText(QStringLiteral("ImgJpgEMC"), record.ImgJpgEMC)
        && rows.SetString(QStringLiteral("Title"), StringTable::text(record.TitleTextId))
        && rows.SetString(QStringLiteral("Description"), StringTable::text(record.DescriptionTextId))
        && rows.SetLong(QStringLiteral("SideNum"), record.SideNum)
        && rows.SetLong(QStringLiteral("IsStayplateSupport"), record.IsStayplateSupport);
    if (!written)
        return false;
    // The later flags, each with the build whose step added its column.
    const std::pair<const char*, long> flags[] = {
        { "IsSealingStripIncluded", 42 },
        { "IsActive", 75 },
        { "UseWithOnlyPlastic", 78 },
        { "IsFireResistance", 113 },
    };
    // The values pair up with `flags` by position, so a new flag must go into both arrays at the
    // same place.
    const std::int32_t values[] = { record.IsSealingStripIncluded, record.IsActive, record.UseWithOnlyPlastic,
                                    record.IsFireResistance };
    for (std::size_t i = 0; i < std::size(flags); ++i) {
        // A column the file does not have yet is passed over rather than treated as an error. At
        // build 80, for instance, the first three flags are written and IsFireResistance, which
        // needs a build above 113, is skipped.
        if (classes.Above(flags[i].second) && !rows.SetLong(QString::fromLatin1(flags[i].first), values[i]))
            return false;
    }
    return true;
}

bool ClassSynchronizer::SyncClasses()
{
    CatalogueRowSync links(m_database);
    CatalogueRowSync classes(m_database);
    // Both tables are opened before the first write, so a file lacking either one fails with
    // nothing changed.
    if (!links.Open(QStringLiteral("ClassesSleeves")) || !classes.Open(QStringLiteral("Classes")))
        return false;
    const auto& table = m_catalogue.ClassCatalogue;
    for (int position = 0; position < table.size(); ++position) {
        // This is a reference into the catalogue: Locate and Save fill in the id that
        // addSleeveLinks reads a few lines later.
        CDatabaseId& id = table.id(position);
        if (!classes.Locate(sqlText(QStringLiteral("Name = {*}"), table[position].Name), QStringLiteral("ClassId"), &id)
            || !WriteClassColumns(classes, position) || !classes.Save(&id)) {
            // A row that was not stored leaves no id behind.
            if (!classes.Found())
                id.SetNull();
            return false;
        }
        if (!addSleeveLinks(links, position))
            return false;
    }
    return SyncClassCombinations();
}

// Requires the class id in the catalogue to be current, which holds right after SyncClasses has
// saved the class. Links that exist are left untouched, so repeated runs do not add them twice.
bool ClassSynchronizer::addSleeveLinks(CatalogueRowSync& links, int position)
{
    const CDatabaseId& classId = m_catalogue.ClassCatalogue.id(position);
    const int noSleeve = m_catalogue.SleeveCatalogue.nonePosition();
    for (const std::int32_t sleeve : m_catalogue.ClassCatalogue[position].SleevePositions) {
        if (sleeve == -1)
            break;
        const CDatabaseId sleeveId = sleeve == noSleeve ? CDatabaseId() : m_sleeves.GetSleeveIdByIndex(sleeve);
        if (sleeve != noSleeve && !sleeveId.IsValid())
            continue;
        // Missing sleeve rows were skipped above, so an invalid id here can only mean use without
        // a sleeve. That case needs "is null", because an equality test never matches a Null
        // column.
        const QString filter = sleeveId.IsValid()
            ? sqlText(QStringLiteral("ClassId = {*} and SleeveId = {*}"), classId, sleeveId)
            : sqlText(QStringLiteral("ClassId = {*} and SleeveId is null"), classId);
        if (links.rows().FindFirst(filter))
            continue;
        if (!links.Add() || !links.rows().SetId(QStringLiteral("ClassId"), classId)
            || !links.SetOptionalId(QStringLiteral("SleeveId"), sleeveId) || !links.Save())
            return false;
    }
    return true;
}

bool ClassSynchronizer::DeleteUnlistedSleeveLinks()
{
    // The listed pairs of the classes that have a row, a sleeve's id 0 for use without one.
    const ClassSleeveLookup lookup(m_database, m_catalogue);
    const int noSleeve = m_catalogue.SleeveCatalogue.nonePosition();
    // Only classes in this set can lose links; rows of classes the catalogue does not name are
    // left alone.
    std::set<std::int32_t> classes;
    std::set<std::pair<std::int32_t, std::int32_t>> listed;
    for (int position = 0; position < m_catalogue.ClassCatalogue.size(); ++position) {
        const CDatabaseId classId = lookup.GetClassIdByIndex(position);
        if (!classId.IsValid())
            continue;
        classes.insert(classId.GetValue());
        for (const std::int32_t sleeve : m_catalogue.ClassCatalogue[position].SleevePositions) {
            if (sleeve == -1)
                break;
            const CDatabaseId sleeveId = sleeve == noSleeve ? CDatabaseId() : lookup.GetSleeveIdByIndex(sleeve);
            listed.emplace(classId.GetValue(), sleeveId.GetValue());
        }
    }
    CMFCDaoRecordset links(&m_database);
    if (!links.Open(CMFCDaoRecordset::dbOpenSnapshot,
                    QStringLiteral("select ClassesSleevesId, ClassId, SleeveId from ClassesSleeves")))
        return false;
    std::vector<CDatabaseId> unlisted;
    // The pairs are compared in memory and the surplus ids collected first, so a row that cannot
    // be read ends the routine before anything is deleted. With (7, 0) and (7, 3) listed, a link
    // of class 7 with sleeve 5 is surplus, while the row of class 7 without a sleeve stays.
    for (; !links.IsEOF(); links.MoveNext()) {
        CDatabaseId linkId, classId, sleeveId;
        if (!links.GetId(QStringLiteral("ClassesSleevesId"), linkId))
            return false;
        // A Null class or sleeve reads as the null id.
        links.GetId(QStringLiteral("ClassId"), classId);
        links.GetId(QStringLiteral("SleeveId"), sleeveId);
        if (classes.contains(classId.GetValue()) && !listed.contains({ classId.GetValue(), sleeveId.GetValue() }))
            unlisted.push_back(linkId);
    }
    // Returning here also means the "in" list of the statement below is never built from nothing.
    if (unlisted.empty())
        return true;
    QString sql;
    // The inner select gathers the links that saved transits use. A transit names a sealed sleeve,
    // not a sleeve kind, so the path runs from Transit.SealedSleeveId to the SleeveTypeId of
    // SealedSleeves and on through SleevesTypes to the SleeveId. "And" binds tighter than "or", so
    // the two Null tests form one alternative and the sleeve path the other; the class must match
    // in both.
    FormatSql(sql,
              QStringLiteral(
                  "delete from ClassesSleeves where ClassesSleevesId in ({*}) and ClassesSleevesId not in (select "
                  "ClassesSleeves.ClassesSleevesId from ClassesSleeves, Transit where Transit.ClassId = "
                  "ClassesSleeves.ClassId and (ClassesSleeves.SleeveId is null and Transit.SealedSleeveId is null or "
                  "ClassesSleeves.SleeveId in (select SleevesTypes.SleeveId from SealedSleeves, SleevesTypes where "
                  "SealedSleeves.SealedSleeveId = Transit.SealedSleeveId and SleevesTypes.TypeId = "
                  "SealedSleeves.SleeveTypeId)))"),
              unlisted);
    return m_database.Execute(sql);
}

bool ClassSynchronizer::AddClass(int classIndex)
{
    CDatabaseId& id = m_catalogue.ClassCatalogue.id(classIndex);
    CatalogueRowSync classes(m_database);
    if (classes.Open(QStringLiteral("Classes")) && classes.Add(QStringLiteral("ClassId"), &id)
        && WriteClassColumns(classes, classIndex) && classes.Save(&id))
        return true;
    // Add and Save are given the catalogue's own id, so it is cleared on failure; otherwise later
    // code could use the id of a row that was never stored.
    id.SetNull();
    return false;
}

CDatabaseId ClassSynchronizer::GetClassIdByIndex(int classIndex)
{
    // A new lookup without a Steady is made for each call, so rows added or renamed since the last
    // call are seen.
    return ClassSleeveLookup(m_database, m_catalogue).GetClassIdByIndex(classIndex);
}

bool ClassSynchronizer::SyncClassCombinations()
{
    CatalogueRowSync combinations(m_database);
    if (!combinations.Open(QStringLiteral("ClassCombinations")))
        return false;
    const auto& table = m_catalogue.ClassCombinationCatalogue;
    // The loop writes only the combinations: each class id is asked for once.
    const ClassSleeveLookup classes(m_database, m_catalogue);
    // Must be declared after `classes`, which it refers to: locals are destroyed in reverse order,
    // so the Steady ends while the lookup still exists.
    const ClassSleeveLookup::Steady steady(classes);
    WrittenRowKeys<IdPairKey> written(combinations);
    std::vector<CDatabaseId> kept;
    bool allResolved = true;
    for (int position = 0; position < table.size(); ++position) {
        const ClassCombinationRecord& record = table[position];
        const bool alone = record.SecondaryClassIndex == -1;
        const CDatabaseId main = classes.GetClassIdByIndex(record.MainClassIndex);
        const CDatabaseId secondary = alone ? CDatabaseId() : classes.GetClassIdByIndex(record.SecondaryClassIndex);
        if (!main.IsValid() || (!alone && !secondary.IsValid())) {
            // The row of a skipped record will be missing from `kept`. With one of ten records
            // skipped, its row would look retired to the delete at the end, so this flag turns the
            // delete off for the whole run.
            allResolved = false;
            continue;
        }
        // The filter captures `main` and `secondary` by reference and is only valid within this
        // pass of the loop. A class used alone is searched with "is null", so it does not match a
        // combination with the same main class.
        const auto filter = [&] {
            return alone ? sqlText(QStringLiteral("MainClassId = {*} and SecondaryClassId is null"), main)
                         : sqlText(QStringLiteral("MainClassId = {*} and SecondaryClassId = {*}"), main, secondary);
        };
        const IdPairKey key = idPairKey(main, secondary);
        CDatabaseId& id = table.id(position);
        if (!written.Locate(combinations, key, filter, QStringLiteral("ClassCombinationId"), &id)
            || !combinations.rows().SetId(QStringLiteral("MainClassId"), main)
            || !combinations.SetOptionalId(QStringLiteral("SecondaryClassId"), secondary) || !combinations.Save(&id)) {
            if (!combinations.Found())
                id.SetNull();
            return false;
        }
        // Reached only after a successful save, so a refused row enters neither the written keys
        // nor the ids to keep.
        written.Saved(combinations, key, id);
        kept.push_back(id);
    }
    // A combination whose class is merely missing in this run stays, and so do the
    // combinations that saved installations use.
    if (allResolved) {
        DeleteRetiredRows(m_database, QStringLiteral("ClassCombinations"), QStringLiteral("ClassCombinationId"), kept,
                          QStringLiteral("select ClassCombinationId from SealedInstallation where ClassCombinationId is "
                                         "not null"));
    }
    return true;
}
