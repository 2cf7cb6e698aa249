/*
 * Finds the ids of class, sleeve, link and installation rows in one of two ways. Without a Steady,
 * each lookup opens a snapshot and searches it with a filter. While a Steady lives, the first
 * lookup in a table loads its rows into m_steady and later ones scan that memory, so changes made
 * to the table in between are not seen. The pair lookup first resolves its class and sleeve by
 * name, then searches ClassesSleeves with the two ids.
 */
#include "catalogue/sync/ClassSleeveLookup.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoRecordset.h"
#include "db/JetFunctions.h"

ClassSleeveLookup::ClassSleeveLookup(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

// Opens the whole table and lets FindFirst apply the filter, so `filter` is a bare condition
// without "where". The id starts out null and stays so when the open or the search fails; a caller
// cannot tell the two apart.
CDatabaseId ClassSleeveLookup::FindRowId(
    CMFCDaoDatabase& database, const QString& table, const QString& filter, const QString& idColumn)
{
    CDatabaseId id;
    CMFCDaoRecordset rows(&database);
    if (rows.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from ") + table) && rows.FindFirst(filter))
        rows.GetId(idColumn, id);
    return id;
}

CDatabaseId ClassSleeveLookup::FindInstallation(const CDatabaseId& classesSleevesId, long installationTypeId) const
{
    if (!m_steady)
        return FindRowId(m_database, QStringLiteral("ClassesSleeves_Installation"),
            sqlText(QStringLiteral("ClassesSleevesId = {*} and InstallationTypeId = {*}"), classesSleevesId,
                installationTypeId),
            QStringLiteral("ClassesSleevesInstId"));
    // The list is created before the read, so a table that cannot be opened counts as empty until
    // the Steady ends and is not tried again.
    if (!m_steady->installations) {
        std::vector<InstallationRow>& rows = m_steady->installations.emplace();
        CMFCDaoRecordset read(&m_database);
        // Ordering by id makes the scan below return the lowest id when several rows share a pair
        // and type.
        if (read.Open(CMFCDaoRecordset::dbOpenSnapshot,
                QStringLiteral("select ClassesSleevesInstId, ClassesSleevesId, InstallationTypeId "
                               "from ClassesSleeves_Installation order by ClassesSleevesInstId"))) {
            for (; !read.IsEOF(); read.MoveNext()) {
                InstallationRow row;
                // A row with a Null pair or type matches no lookup.
                if (read.GetId(QStringLiteral("ClassesSleevesInstId"), row.id)
                    && read.GetId(QStringLiteral("ClassesSleevesId"), row.pairId)
                    && read.GetLong(QStringLiteral("InstallationTypeId"), row.typeId))
                    rows.push_back(row);
            }
        }
    }
    if (!classesSleevesId.IsValid())
        return {};
    for (const InstallationRow& row : *m_steady->installations) {
        if (row.pairId == classesSleevesId && row.typeId == installationTypeId)
            return row.id;
    }
    return {};
}

// Use one Steady at a time per lookup: a second one discards the rows the first had loaded, and
// the end of either sends the lookup back to reading the database directly.
ClassSleeveLookup::Steady::Steady(const ClassSleeveLookup& lookup)
    : m_lookup(lookup)
{
    m_lookup.m_steady.emplace();
}

ClassSleeveLookup::Steady::~Steady()
{
    m_lookup.m_steady.reset();
}

// Needs a living Steady, which findNamed checks before calling. Rows are kept by table name alone,
// so a table must be asked for with the same idColumn each time. The returned reference points
// into the hash: finish with it before another table is loaded or the Steady ends.
const std::vector<ClassSleeveLookup::NamedRow>& ClassSleeveLookup::namedRows(const char* table, const char* idColumn) const
{
    const QString name = QString::fromLatin1(table);
    const auto kept = m_steady->named.constFind(name);
    if (kept != m_steady->named.constEnd())
        return *kept;
    // This inserts an empty list first, so a table that cannot be read is remembered as having no
    // rows.
    std::vector<NamedRow>& rows = m_steady->named[name];
    const QString id = QString::fromLatin1(idColumn);
    CMFCDaoRecordset read(&m_database);
    if (read.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select %1, Name from %2 where Name is not null order by %1").arg(id, name))) {
        for (; !read.IsEOF(); read.MoveNext()) {
            NamedRow row;
            if (read.GetId(id, row.id) && read.GetString(QStringLiteral("Name"), row.name))
                rows.push_back(std::move(row));
        }
    }
    return rows;
}

// Needs a living Steady. A null argument stands for "none" and is compared with Null columns, so
// the caller must first rule out ids that are null because a row is missing.
CDatabaseId ClassSleeveLookup::steadyPair(const CDatabaseId& classId, const CDatabaseId& sleeveId) const
{
    if (!m_steady->pairs) {
        std::vector<PairRow>& rows = m_steady->pairs.emplace();
        CMFCDaoRecordset read(&m_database);
        if (read.Open(CMFCDaoRecordset::dbOpenSnapshot,
                QStringLiteral("select ClassesSleevesId, ClassId, SleeveId from ClassesSleeves order by ClassesSleevesId"))) {
            for (; !read.IsEOF(); read.MoveNext()) {
                PairRow row;
                // A Null column reads as a null id.
                read.GetId(QStringLiteral("ClassId"), row.classId);
                read.GetId(QStringLiteral("SleeveId"), row.sleeveId);
                if (read.GetId(QStringLiteral("ClassesSleevesId"), row.id))
                    rows.push_back(row);
            }
        }
    }
    // Rows are in id order, so the lowest id wins among duplicate pairs.
    for (const PairRow& row : *m_steady->pairs) {
        if (row.classId == classId && row.sleeveId == sleeveId)
            return row.id;
    }
    return {};
}

CDatabaseId ClassSleeveLookup::findNamed(const char* table, const char* idColumn, const char* name) const
{
    const QString wanted = QString::fromUtf8(name);
    if (!m_steady)
        return FindRowId(m_database, QString::fromLatin1(table), sqlText(QStringLiteral("Name = {*}"), wanted),
            QString::fromLatin1(idColumn));
    // No SQL comparison takes place on this path, so letter case has to be ignored here: "Abc"
    // finds a row named "ABC".
    for (const NamedRow& row : namedRows(table, idColumn)) {
        if (JetFunctions::compareWithoutCase(row.name, wanted) == 0)
            return row.id;
    }
    return {};
}

CDatabaseId ClassSleeveLookup::GetClassIdByIndex(int classIndex) const
{
    // Positions outside the catalogue, such as the -1 that ends index lists, give null instead of
    // reading past the records.
    if (classIndex < 0 || classIndex >= m_catalogue.ClassCatalogue.size())
        return {};
    return findNamed("Classes", "ClassId", m_catalogue.ClassCatalogue[classIndex].Name);
}

CDatabaseId ClassSleeveLookup::GetSleeveIdByIndex(int sleeveIndex) const
{
    if (sleeveIndex < 0 || sleeveIndex >= m_catalogue.SleeveCatalogue.size())
        return {};
    return findNamed("Sleeves", "SleeveId", m_catalogue.SleeveCatalogue[sleeveIndex].Name);
}

CDatabaseId ClassSleeveLookup::GetClassesSleevesId(int classIndex, int sleeveIndex) const
{
    const bool noSleeve = sleeveIndex == m_catalogue.SleeveCatalogue.nonePosition();
    // The none sleeve is tested first. When both positions are none, only noSleeve is set and the
    // class index is looked up like any other.
    const bool noClass = !noSleeve && classIndex == m_catalogue.ClassCatalogue.nonePosition();
    const CDatabaseId classId = noClass ? CDatabaseId() : GetClassIdByIndex(classIndex);
    const CDatabaseId sleeveId = noSleeve ? CDatabaseId() : GetSleeveIdByIndex(sleeveIndex);
    if (m_steady) {
        // A class or sleeve without a row matches no pair.
        if ((!noClass && !classId.IsValid()) || (!noSleeve && !sleeveId.IsValid()))
            return {};
        return steadyPair(classId, sleeveId);
    }
    // Null needs IsNull because "= Null" matches no row in SQL. For a class with id 7 and the none
    // sleeve the condition is ClassId = 7 and IsNull(SleeveId).
    QString filter;
    if (noSleeve)
        filter = sqlText(QStringLiteral("ClassId = {*} and IsNull(SleeveId)"), classId);
    else if (noClass)
        filter = sqlText(QStringLiteral("SleeveId = {*} and IsNull(ClassId)"), sleeveId);
    else
        filter = sqlText(QStringLiteral("ClassId = {*} and SleeveId = {*}"), classId, sleeveId);
    return FindRowId(m_database, QStringLiteral("ClassesSleeves"), filter, QStringLiteral("ClassesSleevesId"));
}
