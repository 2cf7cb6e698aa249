/*
 * Copies the strips, their article numbers and the installation types of the built-in catalogue
 * into the database. Each written record goes the same way: its row is located by a filter, its
 * columns are set, the row is saved and its id is kept beside the record in the catalogue table.
 * That id is what joins the passes, since the article step reads the strip's id from there and so
 * must follow the step that put it in. The two lookups by index and by code ask the database again
 * instead of reading the kept ids.
 */
#include "catalogue/sync/StripSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/ClassSleeveLookup.h"
#include "catalogue/sync/SyncSql_p.h"

namespace {

// The strip's row under its name or under the same name with blanks around its "x", as files
// before build 129 hold the first strip: the copy, the links and the articles find it either
// way, so that the rename of build 129 leaves one row of the strip.
QString storedStripFilter(const StripRecord& strip)
{
    // A strip named "10x20" is found as "10x20" or "10 x 20". A name without a small "x" just
    // gives the same test twice.
    const QString name = QString::fromUtf8(strip.Name);
    return sqlText(QStringLiteral("Name = {*} or Name = {*}"), name,
                   QString(name).replace(QLatin1Char('x'), QStringLiteral(" x ")));
}

// Shared by the copy and the lookup by code, so that both mean the same row.
QString codeFilter(long code)
{
    return sqlText(QStringLiteral("InstallationType = {*}"), code);
}

} // namespace

StripSynchronizer::StripSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

bool StripSynchronizer::SyncStrips()
{
    CatalogueRowSync strips(m_database);
    if (!strips.Open(QStringLiteral("Strips")))
        return false;
    // Opened only when the first strip is added, then reused for the later ones; a run that finds
    // every strip never touches Articles.
    CatalogueRowSync articles(m_database);
    const auto& table = m_catalogue.StripCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        const StripRecord& strip = table[index];
        CDatabaseId& id = table.id(index);
        CMFCDaoRecordset& row = strips.rows();
        if (!strips.Locate(storedStripFilter(strip), QStringLiteral("StripId"), &id))
            return false;
        const bool found = strips.Found();
        // A found row keeps its name as stored, so a spelling with blanks survives this pass. For
        // a new row the build decides the columns: at build 100 it gets `IsNarrow` (above 71) but
        // not `IsActive` (above 104). The chain stops at the first column that fails.
        const bool written = found
            ? row.SetLong(QStringLiteral("OnlyForEqualWall"), strip.OnlyForEqualWall)
                && row.SetLong(QStringLiteral("IsNarrow"), strip.IsNarrow)
                && row.SetLong(QStringLiteral("IsActive"), strip.IsActive)
            : strips.SetText(QStringLiteral("Name"), strip.Name)
                && row.SetLong(QStringLiteral("OnlyForEqualWall"), strip.OnlyForEqualWall)
                && (!strips.Above(71) || row.SetLong(QStringLiteral("IsNarrow"), strip.IsNarrow))
                && (!strips.Above(104) || row.SetLong(QStringLiteral("IsActive"), strip.IsActive));
        if (!written) {
            // A new row that is not stored leaves no id behind.
            if (!found)
                id.SetNull();
            return false;
        }
        if (!strips.Save(&id))
            return false;
        // The Articles table exists from build 97 on; strips found keep the articles they have.
        if (!found && strips.Above(96)
            && ((!articles.rows().IsOpen() && !articles.Open(QStringLiteral("Articles")))
                || !AddStripArticles(articles, index)))
            return false;
    }
    return true;
}

bool StripSynchronizer::SyncStripArticles()
{
    CMFCDaoRecordset strips(&m_database);
    CatalogueRowSync articles(m_database);
    // A snapshot is enough for the strips, which are only searched here; the writes go to
    // Articles.
    if (!strips.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from Strips"))
        || !articles.Open(QStringLiteral("Articles")))
        return false;
    const auto& table = m_catalogue.StripCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        // The order matters: `GetId` puts the strip's id into the table, and `AddStripArticles`
        // then reads it from there.
        if (!strips.FindFirst(storedStripFilter(table[index])) || !strips.GetId(QStringLiteral("StripId"), table.id(index))
            || !AddStripArticles(articles, index))
            return false;
    }
    return true;
}

bool StripSynchronizer::AddStripArticles(CatalogueRowSync& articles, int index)
{
    const char* number = m_catalogue.StripCatalogue[index].ArticleName;
    // Tested before the id, so a strip without an article number succeeds whether or not its id is
    // known.
    if (!number)
        return true;
    const CDatabaseId& id = m_catalogue.StripCatalogue.id(index);
    // The caller must have stored the strip's id by now; without it the article would belong to no
    // strip.
    if (!id.IsValid())
        return false;
    // The article is looked up by its strip, not by its number, so a changed number rewrites the
    // same row instead of adding a second one.
    return articles.Locate(sqlText(QStringLiteral("StripId = {*}"), id)) && articles.SetText(QStringLiteral("Name"), number)
        && articles.rows().SetId(QStringLiteral("StripId"), id) && articles.Save();
}

CDatabaseId StripSynchronizer::GetStripIdByIndex(int index) const
{
    // An index outside the table gives a null id, the same answer as a strip without a row.
    if (index < 0 || index >= m_catalogue.StripCatalogue.size())
        return {};
    return ClassSleeveLookup::FindRowId(
        m_database, QStringLiteral("Strips"), storedStripFilter(m_catalogue.StripCatalogue[index]), QStringLiteral("StripId"));
}

bool StripSynchronizer::SyncInstallationTypes()
{
    // A strip that cannot be written leaves the types to be written all the same (a file of an
    // older build lacks strip columns); its installation strips then fail in their turn.
    SyncStrips();
    CatalogueRowSync types(m_database);
    if (!types.Open(QStringLiteral("InstallationTypes")))
        return false;
    const auto& table = m_catalogue.InstallTypeCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        const InstallTypeRecord& type = table[index];
        CDatabaseId& id = table.id(index);
        CMFCDaoRecordset& row = types.rows();
        if (!types.Locate(codeFilter(type.InstallationType), QStringLiteral("InstallationTypeId"), &id))
            return false;
        const bool found = types.Found();
        const bool laterColumns = types.Above(91);
        // The code is set only on a new row, as a found one was matched by it. `IsMirror` has two
        // limits: at build 100 a new row gets it (above 91), while a found row does not (above
        // 109) and gets only `IsWall`, `IsExCompatible` and `ExSuffix`.
        const bool written = (found || row.SetLong(QStringLiteral("InstallationType"), type.InstallationType))
            && row.SetLong(QStringLiteral("IsWall"), type.IsWall)
            && (!laterColumns
                || (row.SetLong(QStringLiteral("IsExCompatible"), type.IsExCompatible)
                    && types.SetText(QStringLiteral("ExSuffix"), type.ExSuffix)))
            && (!(found ? types.Above(109) : laterColumns) || row.SetLong(QStringLiteral("IsMirror"), type.IsMirror));
        if (!written) {
            // A found row still exists after a failed write, so its id stays valid and is kept.
            if (!found)
                id.SetNull();
            return false;
        }
        if (!types.Save(&id))
            return false;
    }
    return true;
}

CDatabaseId StripSynchronizer::GetInstallationTypeIdByCode(long code) const
{
    return ClassSleeveLookup::FindRowId(
        m_database, QStringLiteral("InstallationTypes"), codeFilter(code), QStringLiteral("InstallationTypeId"));
}
