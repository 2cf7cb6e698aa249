#include "catalogue/sync/ClassSleeveLookup.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoRecordset.h"

ClassSleeveLookup::ClassSleeveLookup(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

CDatabaseId ClassSleeveLookup::FindRowId(
    CMFCDaoDatabase& database, const QString& table, const QString& filter, const QString& idColumn)
{
    CDatabaseId id;
    CMFCDaoRecordset rows(&database);
    if (rows.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from ") + table) && rows.FindFirst(filter))
        rows.GetId(idColumn, id);
    return id;
}

CDatabaseId ClassSleeveLookup::FindRow(const QString& table, const QString& filter, const QString& idColumn) const
{
    if (!m_answers)
        return FindRowId(m_database, table, filter, idColumn);
    const QString question = table + QLatin1Char('\n') + idColumn + QLatin1Char('\n') + filter;
    const auto kept = m_answers->constFind(question);
    if (kept != m_answers->constEnd())
        return *kept;
    const CDatabaseId found = FindRowId(m_database, table, filter, idColumn);
    m_answers->insert(question, found);
    return found;
}

ClassSleeveLookup::Steady::Steady(const ClassSleeveLookup& lookup)
    : m_lookup(lookup)
{
    m_lookup.m_answers.emplace();
}

ClassSleeveLookup::Steady::~Steady()
{
    m_lookup.m_answers.reset();
}

CDatabaseId ClassSleeveLookup::findNamed(const char* table, const char* idColumn, const char* name) const
{
    return FindRow(QString::fromLatin1(table), sqlText(QStringLiteral("Name = {*}"), QString::fromUtf8(name)),
        QString::fromLatin1(idColumn));
}

CDatabaseId ClassSleeveLookup::GetClassIdByIndex(int classIndex) const
{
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
    QString filter;
    if (sleeveIndex == m_catalogue.SleeveCatalogue.nonePosition())
        filter = sqlText(QStringLiteral("ClassId = {*} and IsNull(SleeveId)"), GetClassIdByIndex(classIndex));
    else if (classIndex == m_catalogue.ClassCatalogue.nonePosition())
        filter = sqlText(QStringLiteral("SleeveId = {*} and IsNull(ClassId)"), GetSleeveIdByIndex(sleeveIndex));
    else
        filter = sqlText(QStringLiteral("ClassId = {*} and SleeveId = {*}"), GetClassIdByIndex(classIndex),
            GetSleeveIdByIndex(sleeveIndex));
    return FindRow(QStringLiteral("ClassesSleeves"), filter, QStringLiteral("ClassesSleevesId"));
}
