/*
 * Brings class rows and class-and-sleeve links of an older database in line with the built-in
 * records, one upgrade step per public method. The link routines that walk a record's sleeve list
 * share addSleeveLinks, which takes the class id from its caller and resolves the sleeves itself.
 * The column routines send one UPDATE per class record and find the row by Name. Apart from the
 * stayplate routine, no method here opens a transaction, so what was written before a refusal
 * stays unless the caller rolls it back.
 */
#include "catalogue/sync/ClassFixups.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"

ClassFixups::ClassFixups(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_classes(database, catalogue)
    , m_sleeves(database, catalogue)
{
}

bool ClassFixups::addSleeveLinks(const QString& table, int position, const CDatabaseId& classId)
{
    CatalogueRowSync links(m_database);
    if (!links.Open(table))
        return false;
    const int noSleeve = m_catalogue.SleeveCatalogue.nonePosition();
    // A negative entry ends the list: { 2, 5, -1, -1 } gives two links.
    for (const std::int32_t sleeve : m_catalogue.ClassCatalogue[position].SleevePositions) {
        if (sleeve < 0)
            break;
        // A sleeve kind of a later build gets its links when that build adds it.
        const CDatabaseId sleeveId = sleeve == noSleeve ? CDatabaseId() : m_sleeves.GetSleeveIdByIndex(sleeve);
        // A null sleeve id has two meanings here: for the none position it is intended and the
        // link is written without a SleeveId, for any other position the Sleeves row is missing.
        if (sleeve != noSleeve && !sleeveId.IsValid())
            continue;
        if (!links.Add() || !links.rows().SetId(QStringLiteral("ClassId"), classId)
            || (sleeve != noSleeve && !links.rows().SetId(QStringLiteral("SleeveId"), sleeveId))
            || !links.Save())
            return false;
    }
    return true;
}

bool ClassFixups::AddAllClassSleeves()
{
    long build = 0;
    m_database.GetBuildNumber(build);
    // Build 42 itself still takes the older table; 43 is the first build that writes to
    // ClassesSleeves.
    const QString table = build > 42 ? QStringLiteral("ClassesSleeves")
                                     : QStringLiteral("ClassesSleevesInstallation");
    for (int position = 0; position < m_catalogue.ClassCatalogue.size(); ++position) {
        // A class of a later build gets its links when that build adds it.
        const CDatabaseId classId = m_classes.GetClassIdByIndex(position);
        if (classId.IsValid() && !addSleeveLinks(table, position, classId))
            return false;
    }
    return true;
}

bool ClassFixups::AddSleevesOfNewClass(int classIndex)
{
    const auto& classes = m_catalogue.ClassCatalogue;
    for (int position = 0; position < classes.size(); ++position) {
        // The id comes from the catalogue, not from a query, so the class must have been saved,
        // with its id written back, before this runs. For classIndex 4 the record holding ClassId
        // 5 is taken, whatever its position.
        const CDatabaseId& classId = classes.id(position);
        if (classId.GetValue() == classIndex + 1
            && !addSleeveLinks(QStringLiteral("ClassesSleeves"), position, classId))
            return false;
    }
    return true;
}

bool ClassFixups::AddClassSleeve(int classIndex, const CDatabaseId& sleeveId)
{
    CatalogueRowSync links(m_database);
    if (!links.Open(QStringLiteral("ClassesSleeves")))
        return false;
    const CDatabaseId classId = m_classes.GetClassIdByIndex(classIndex);
    return classId.IsValid() && links.Add()
        && links.rows().SetId(QStringLiteral("SleeveId"), sleeveId)
        && links.rows().SetId(QStringLiteral("ClassId"), classId) && links.Save();
}

bool ClassFixups::UpdateSealingStripFlags()
{
    for (const ClassRecord& record : m_catalogue.ClassCatalogue) {
        if (!m_database.ExecuteWith(
                QStringLiteral("update Classes set IsSealingStripIncluded = {*} where Name = {*}"),
                { record.IsSealingStripIncluded, record.Name }))
            return false;
    }
    return true;
}

bool ClassFixups::DeactivateClasses()
{
    for (const ClassRecord& record : m_catalogue.ClassCatalogue) {
        if (record.IsActive == 0
            && !m_database.ExecuteWith(
                QStringLiteral("UPDATE Classes SET IsActive = 0 WHERE Classes.Name = {*}"),
                { record.Name }))
            return false;
    }
    return true;
}

void ClassFixups::AddStayplateSupportColumn()
{
    if (!m_database.BeginTrans())
        return;
    // The column starts out nullable because the existing rows have no value for it yet; it can
    // become required only after the loop has filled them.
    bool added = m_database.Execute(
        QStringLiteral("alter table classes add IsStayplateSupport Long null"));
    for (const ClassRecord& record : m_catalogue.ClassCatalogue) {
        // After the first refusal `added` stays false and short-circuits the remaining statements,
        // so the loop just runs out and the rollback follows.
        added = added
            && m_database.ExecuteWith(
                QStringLiteral("update classes set IsStayplateSupport={*} where Name={*}"),
                { record.IsStayplateSupport, record.Name });
    }
    added = added
        && m_database.Execute(
            QStringLiteral("alter table classes alter column IsStayplateSupport Long not null"));
    if (!added || !m_database.CommitTrans())
        m_database.RollbackTrans();
}
