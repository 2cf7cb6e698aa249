// The routines of the schema object that several upgrade steps share.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/JetRelation.h"
#include "db/SqlTemplate.h"
#include "db/schema/CatalogueServices.h"

#include <vector>

namespace {

// Positions handed to the catalogue's sleeveName, not SleeveIds put into SQL.
constexpr int renamedSleeves[] = {5, 6};
// A class index that GetClassIdByIndex turns into the file's own ClassId; the number itself never
// reaches a statement.
constexpr int emcFramesClass = 16;
// Also a class index, but resolved to a name: LinkFrameDraft finds the class by Classes.Name.
constexpr int linkedDraftClass = 27;
// Unlike the class indexes above, this is a DraftInfoId and goes into the SQL as it stands.
constexpr long linkedDraftId = 1104;

// Relations are deleted and made again by name, so this text must stay equal to the name build 104
// gives the relation, or RenumberClassSleeveInstallations will not find it.
const QString classWallTypesRelation = QStringLiteral("FK_Classes_WallTypes_Classes_Inst");
const QString installationStripsRelation = QStringLiteral("FK_ClassesSleevesInstallation_Installations_Strips");
const QString installationsTable = QStringLiteral("ClassesSleeves_Installation");
const QString installationIdColumn = QStringLiteral("ClassesSleevesInstId");

// An integer key column of the current row; Null or unreadable (a deleted row) counts as 0.
long keyValue(const CMFCDaoRecordset& row, const QString& column)
{
    // The callers read 0 as "no key", which lets one test cover both a Null column and a row
    // deleted earlier in the same scan.
    long value = 0;
    return row.GetLong(column, value) ? value : 0;
}

// The key query of a table whose two keys may each be Null: the forms are tested in this
// order and a later one replaces an earlier one, so a row with both keys 0 uses the last form
// with 0 and matches nothing.
QString nullableKeyQuery(const CMFCDaoRecordset& row, const QString& idColumn, const QString& table,
                         const QString& first, const QString& second)
{
    // With keys 4 and 7 the result ends in "first = 4 and second = 7"; with 4 and Null it ends in
    // "first = 4 and IsNull(second)". The IsNull form is needed because a comparison with Null is
    // never true in SQL, so rows with a missing key would otherwise not even match themselves.
    const long firstKey = keyValue(row, first);
    const long secondKey = keyValue(row, second);
    const QString select = QStringLiteral("select %1 from %2 where ").arg(idColumn, table);
    QString sql;
    if (firstKey != 0 && secondKey != 0)
        FormatSql(sql, select + QStringLiteral("%1 = {*} and %2 = {*}").arg(first, second), firstKey, secondKey);
    if (secondKey == 0)
        FormatSql(sql, select + QStringLiteral("%1 = {*} and IsNull(%2)").arg(first, second), firstKey);
    if (firstKey == 0)
        FormatSql(sql, select + QStringLiteral("IsNull(%1) and %2 = {*}").arg(first, second), secondKey);
    return sql;
}

// The names of the module family never relinked: those ending in `suffix`. A catalogue
// without such a family excludes no module (the empty pattern matches no name), where "*"
// alone would exclude them all.
QString exclusionPattern(const QString& suffix)
{
    return suffix.isEmpty() ? QString() : QStringLiteral("*") + suffix;
}

} // namespace

// The value is pasted into the update as an SQL expression, without quotes, so it may be a literal
// or the name of another column of the same table; remakeColumn uses the latter to copy data.
// Without a value the new column is left as Jet creates it. The definition must start with the
// column name followed by a blank, because the update takes the text before the first blank as the
// name.
bool CDRNDbSchema::addColumn(const char* table, const char* definition, const char* value)
{
    const QString name = QString::fromLatin1(table);
    const QString column = QString::fromLatin1(definition);
    // The column has to exist before the update can name it. A failed update leaves the new column
    // in place, so undoing it is up to the caller's transaction.
    return execute(QStringLiteral("ALTER TABLE %1 add column %2").arg(name, column))
        && (!value
            || execute(QStringLiteral("update %1 set %2 = %3")
                           .arg(name, column.section(QLatin1Char(' '), 0, 0), QString::fromLatin1(value))));
}

// Gives a column a new definition while keeping its data, by way of a temporary column. For the
// definition "A Text(50)" and the copy name "B": B is added and set from A, A is dropped, A is
// added as defined and set from B, and B is dropped.
bool CDRNDbSchema::remakeColumn(const char* table, const char* definition, const char* copy)
{
    const QByteArray column(definition);
    // The part taken from the blank onwards keeps the blank, so the copy name can be put directly
    // in front of the type: "B" and " Text(50)" give "B Text(50)".
    const qsizetype blank = column.indexOf(' ');
    const QByteArray name = column.left(blank);
    const QByteArray copyColumn = QByteArray(copy) + column.mid(blank);
    // Only the table is filled in here; the second marker stays open and takes the column name at
    // each of the two drops.
    const QString dropColumn = QStringLiteral("ALTER TABLE %1 drop column %2").arg(QString::fromLatin1(table));
    // Between the two drops the temporary column holds the only copy of the data. The chain stops
    // at the first failure, so this has to run where a failure is rolled back.
    return addColumn(table, copyColumn.constData(), name.constData())
        && execute(dropColumn.arg(QString::fromLatin1(name))) && addColumn(table, definition, copy)
        && execute(dropColumn.arg(QString::fromLatin1(copy)));
}

// Takes the ending " B" off two sleeve names. Builds 101 and 104 both call it; once a name is
// changed, the second call finds no row with the old one.
bool CDRNDbSchema::RenameOldSleeves()
{
    for (int sleeve : renamedSleeves) {
        // The catalogue holds the new name and the old one is derived from it, so the new name
        // comes first in the arguments, matching the order of the markers.
        const QString name = m_catalogue->sleeveName(sleeve);
        if (!execute(QStringLiteral("update Sleeves set Name = {*} where Name = {*}"),
                     {name, name + QStringLiteral(" B")}))
            return false;
    }
    return true;
}

// Other classes may use the types '8 ES' and '32 ES' too, so both updates are confined to the one
// class.
bool CDRNDbSchema::RenameEmcFrameTypes()
{
    const CDatabaseId classId = m_catalogue->GetClassIdByIndex(emcFramesClass);
    return execute(QStringLiteral("update Frames set FrameType = '8 EMC' where FrameType = '8 ES' and ClassId = {*}"),
                   {classId})
        && execute(QStringLiteral("update Frames set FrameType = '32 EMC' where FrameType = '32 ES' and ClassId = {*}"),
                   {classId});
}

// Replaces the counter column of ClassesSleeves_Installation by a fresh one. Jet refuses to drop a
// column that a relation or an index still uses, so both relations and the index go first and are
// made again afterwards.
bool CDRNDbSchema::RenumberClassSleeveInstallations()
{
    CDRNStorage& db = *m_storage;
    // Shared by two paths: the early exit, which puts the relation back, and the normal end.
    const auto relateWallTypes = [&] {
        return db.CreateRelation(classWallTypesRelation, installationsTable,
            QStringLiteral("WallTypes_Classes_Inst"), JetRelation::CascadeUpdateAndDelete,
            installationIdColumn, installationIdColumn);
    };
    // When this relation cannot be deleted, nothing has been changed yet and the routine ends as a
    // success.
    if (!db.DeleteRelation(classWallTypesRelation))
        return true;
    // A file made by schema creation names the strips relation otherwise: leave it as it was.
    if (!db.DeleteRelation(installationStripsRelation)) {
        // The wall types relation was already removed above, so it is restored before leaving.
        relateWallTypes();
        return true;
    }
    // The new counter numbers the existing rows itself. The unique index must be back before the
    // relations, which need a unique column on the referenced side.
    return execute(QStringLiteral("drop index ClSlInstIndex on ClassesSleeves_Installation"))
        && execute(QStringLiteral(
            "alter table ClassesSleeves_Installation drop column ClassesSleevesInstId"))
        && execute(QStringLiteral("alter table ClassesSleeves_Installation add column "
                                  "ClassesSleevesInstId counter not null"))
        && execute(QStringLiteral("create unique index ClSlInstIndex on "
                                  "ClassesSleeves_Installation (ClassesSleevesInstId)"))
        && db.CreateRelation(installationStripsRelation, installationsTable,
            QStringLiteral("Installations_Strips"), JetRelation::CascadeUpdateAndDelete,
            installationIdColumn, installationIdColumn)
        && relateWallTypes();
}

// Rebuilds the module links of the frames whose class name matches. The modules are not joined to
// the frames, so each matching module is paired with each matching frame: 3 modules and 4 frames
// give 12 rows.
bool CDRNDbSchema::RelinkFrameModules(const QString& classPattern, const QString& modulePattern)
{
    // The delete looks only at the class, so links to modules outside the module pattern go as
    // well, and SpecialPos values set earlier come back as 0. Running it first keeps the insert
    // from doubling links.
    return execute(QStringLiteral("DELETE * FROM FramesSealingModules WHERE FrameId IN (SELECT FrameId FROM Frames, "
                                  "Classes WHERE Classes.ClassId = Frames.ClassId And Classes.Name like {*}) "),
                   {classPattern})
        && execute(QStringLiteral("INSERT INTO FramesSealingModules ( SealingModuleId, FrameId, SpecialPos ) SELECT "
                                  "SealingModuleId, FrameId, 0 FROM SealingModules, Frames, Classes WHERE "
                                  "SealingModules.ModuleName like {*} and SealingModules.ModuleName not like {*} And "
                                  "Classes.ClassId = Frames.ClassId And Classes.Name like {*}"),
                   {modulePattern, exclusionPattern(m_catalogue->relinkExclusionSuffix()), classPattern});
}

bool CDRNDbSchema::LinkFrameDraft()
{
    CMFCDaoRecordset links(m_storage);
    CMFCDaoRecordset frames(m_storage);
    if (!links.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from FramesDraftsInfo"))
        || !frames.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Classes, Frames")))
        return false;
    // The recordset pairs each class with each frame; the condition joining them is part of this
    // filter.
    QString frameFilter;
    FormatSql(frameFilter,
              QStringLiteral("Classes.Name = {*} and Frames.ClassId = Classes.ClassId and Frames.FrameType = '8'"),
              m_catalogue->className(linkedDraftClass));
    CDatabaseId frameId;
    // A file without this class or frame has nothing to link, which counts as success.
    if (!frames.FindFirst(frameFilter) || !frames.GetId(QStringLiteral("FrameId"), frameId))
        return true;
    QString linkFilter;
    FormatSql(linkFilter, QStringLiteral("DraftInfoId = {*} and FrameId = {*}"), linkedDraftId, frameId);
    if (links.FindFirst(linkFilter))
        return true;
    // The insert writes to a table that one of these recordsets reads, so both are closed first.
    links.Close();
    frames.Close();
    return execute(QStringLiteral("insert into FramesDraftsInfo (DraftInfoId, FrameId) values({*}, {*})"),
                   {linkedDraftId, frameId});
}

// For each scanned row, keyQuery writes a select for the rows with the same key, or an empty text
// to skip the row. The first row found is kept and the others are deleted. If ids 4, 9 and 12
// share a key and arrive in that order, 4 stays, references to 9 and 12 are set to 4, and then 9
// and 12 are deleted. Only a recordset that cannot be opened makes the result false.
bool CDRNDbSchema::removeDuplicates(const QString& scan, const KeyQuery& keyQuery, const QString& idColumn,
                                    const QString& deleteFormat, const QString& repointFormat)
{
    CMFCDaoRecordset rows(m_storage);
    if (!rows.Open(CMFCDaoRecordset::dbOpenDynaset, scan))
        return false;
    for (; !rows.IsEOF(); rows.MoveNext()) {
        const QString sql = keyQuery(rows);
        if (sql.isEmpty())
            continue;
        CMFCDaoRecordset same(m_storage);
        if (!same.Open(CMFCDaoRecordset::dbOpenDynaset, sql))
            return false;
        // Reached by rows whose key query matches nothing, such as rows already deleted by an
        // earlier pass of this loop.
        if (same.IsEOF())
            continue;
        CDatabaseId kept;
        same.GetId(idColumn, kept);
        std::vector<CDatabaseId> repeated;
        // Starts at the second row, since the first is the one kept.
        for (same.MoveNext(); !same.IsEOF(); same.MoveNext()) {
            CDatabaseId id;
            if (same.GetId(idColumn, id))
                repeated.push_back(id);
        }
        same.Close();
        if (repeated.empty())
            continue;
        // The deletes cascade: whatever still refers to a repeated row goes over to the kept
        // one first, and when that fails the repeated rows stay rather than take user data
        // with them.
        if (!repointFormat.isEmpty() && !execute(repointFormat, {kept, repeated}))
            continue;
        // A refused delete does not stop the scan; the remaining groups are still handled.
        execute(deleteFormat, {repeated});
    }
    return true;
}

// Rows count as equal when ClassId and SleeveId agree, Null included. No repoint statement is
// given, so rows that refer to a repeated one, as those of ClassesSleeves_Installation do, are not
// moved to the kept row.
bool CDRNDbSchema::RemoveDuplicateClassSleeves()
{
    return removeDuplicates(
        QStringLiteral("select * from ClassesSleeves "),
        [](const CMFCDaoRecordset& row) {
            return nullableKeyQuery(row, QStringLiteral("ClassesSleevesId"), QStringLiteral("ClassesSleeves"),
                                    QStringLiteral("ClassId"), QStringLiteral("SleeveId"));
        },
        QStringLiteral("ClassesSleevesId"), QStringLiteral("delete from ClassesSleeves where ClassesSleevesId in ({*})"),
        QString());
}

// Sealed installations are user data that refer to a combination, so they are moved to the kept
// one before the delete.
bool CDRNDbSchema::RemoveDuplicateSleeveCombinations()
{
    return removeDuplicates(
        QStringLiteral("select * from SleeveCombinations "),
        [](const CMFCDaoRecordset& row) {
            return nullableKeyQuery(row, QStringLiteral("SleeveCombinationId"), QStringLiteral("SleeveCombinations"),
                                    QStringLiteral("MainSleeveId"), QStringLiteral("SecondarySleeveId"));
        },
        QStringLiteral("SleeveCombinationId"),
        QStringLiteral("delete from SleeveCombinations where SleeveCombinationId in ({*})"),
        QStringLiteral("update SealedInstallation set SleeveCombinationId = {*} where SleeveCombinationId in ({*})"));
}

// Only Transit is repointed. Links of a repeated frame in tables such as FramesSealingModules are
// not carried over to the kept frame.
bool CDRNDbSchema::RemoveDuplicateFrames()
{
    return removeDuplicates(
        QStringLiteral("select * from Frames "),
        [](const CMFCDaoRecordset& row) {
            const long classId = keyValue(row, QStringLiteral("ClassId"));
            QString frameType;
            // Frames without a class or a type cannot be told apart by these keys, so they are
            // left alone rather than treated as duplicates of each other.
            if (classId == 0 || !row.GetString(QStringLiteral("FrameType"), frameType) || frameType.isEmpty())
                return QString();
            QString sql;
            FormatSql(sql, QStringLiteral("select FrameId from Frames where ClassId = {*} and FrameType = {*}"), classId,
                      frameType);
            return sql;
        },
        QStringLiteral("FrameId"), QStringLiteral("delete from Frames where FrameId in ({*})"),
        QStringLiteral("update Transit set FrameId = {*} where FrameId in ({*})"));
}

// One row is kept for each pair of cable and transit; nothing is repointed.
bool CDRNDbSchema::RemoveDuplicateTransitCables()
{
    return removeDuplicates(
        QStringLiteral("select * from TransitCables "),
        [](const CMFCDaoRecordset& row) {
            // A Null key is read as 0 here, and Null does not equal 0 in SQL, so rows with a
            // missing key are not matched with each other.
            QString sql;
            FormatSql(sql, QStringLiteral("select * from TransitCables where CableId = {*} and TransitId = {*}"),
                      keyValue(row, QStringLiteral("CableId")), keyValue(row, QStringLiteral("TransitId")));
            return sql;
        },
        QStringLiteral("TransitCablesId"), QStringLiteral("delete from TransitCables where TransitCablesId in ({*})"),
        QString());
}
