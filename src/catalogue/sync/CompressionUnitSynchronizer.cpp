/*
 * Stores the compression units of the built-in catalogue as CompressionUnits rows and their
 * article entries as Articles rows. The row writer matches a unit by name and leaves its
 * ComprUnitId in the catalogue's id slot for that position. The article writer reads that slot, so
 * a unit's row must be settled before its articles. The full fill, the refresh and the column
 * repairs share one column writer, which leaves out columns the build does not have yet. No
 * transaction is opened here, so after a failure the rows already written stay unless the caller
 * rolls back.
 */
#include "catalogue/sync/CompressionUnitSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/SqlTemplate.h"

namespace {

/// An Articles text column fed by an article entry, written only above build `gate`.
struct GatedText {
    // The column name is paired with a pointer to a member, not with a text, so one constant table
    // serves every article entry.
    const char* column;
    const char* ComprUnitArticle::*field;
    long gate;
};

/// The localised and the ES / ES-Ex columns, in the order they are written.
constexpr GatedText gatedTexts[] = {
    { "ExNameEnu", &ComprUnitArticle::ExNameEnu, 114 },
    { "ExNameLocal", &ComprUnitArticle::ExNameLocal, 114 },
    { "NameLocal", &ComprUnitArticle::NameLocal, 114 },
    { "NameEnu", &ComprUnitArticle::NameEnu, 114 },
    { "ArticleLocal", &ComprUnitArticle::ArticleLocal, 114 },
    { "ExArticleLocal", &ComprUnitArticle::ExArticleLocal, 114 },
    { "ESArticleEnu", &ComprUnitArticle::ESArticleEnu, 122 },
    { "ESArticleLocal", &ComprUnitArticle::ESArticleLocal, 122 },
    { "ESExArticleEnu", &ComprUnitArticle::ESExArticleEnu, 122 },
    { "ESExArticleLocal", &ComprUnitArticle::ESExArticleLocal, 122 },
    { "ESNameEnu", &ComprUnitArticle::ESNameEnu, 122 },
    { "ESNameLocal", &ComprUnitArticle::ESNameLocal, 122 },
    { "ESExNameEnu", &ComprUnitArticle::ESExNameEnu, 122 },
    { "ESExNameLocal", &ComprUnitArticle::ESExNameLocal, 122 },
};

/// The filter that finds the Articles row of `entry` of unit `unitId`. An article number is
/// looked for among the unit article rows only; an empty number names no row by itself
/// (other products have such rows too), so that entry's row is the one of its unit and
/// material.
QString articleFilter(
    const QString& number, const CDatabaseId& unitId, const ComprUnitArticle& entry)
{
    // The number is tested first because it decides the match alone: a row that carries it under
    // another unit is taken too, and writeArticles then gives it this unit's id and material. The
    // last branch needs `is null`, since in SQL a comparison with Null is never true.
    QString filter;
    if (!number.isEmpty())
        FormatSql(filter, QStringLiteral("Name = {*} and ComprUnitId is not null"), number);
    else if (entry.MaterialId > 0)
        FormatSql(filter, QStringLiteral("Name = {*} and ComprUnitId = {*} and MaterialId = {*}"),
            number, unitId, entry.MaterialId);
    else
        FormatSql(filter, QStringLiteral("Name = {*} and ComprUnitId = {*} and MaterialId is null"),
            number, unitId);
    return filter;
}

} // namespace

// Both references are kept, so the database and the catalogue must outlive this object. The
// catalogue is const, yet its id slots are written through it.
CompressionUnitSynchronizer::CompressionUnitSynchronizer(
    CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

bool CompressionUnitSynchronizer::InsertCompressionUnits()
{
    CatalogueRowSync units(m_database);
    if (!units.Open(QStringLiteral("CompressionUnits")))
        return false;
    // The Articles table exists from build 97 on.
    const bool withArticles = units.Above(96);
    // Constructed for every build but opened only when the table exists; `withArticles` guards its
    // use in the loop as well.
    CatalogueRowSync articles(m_database);
    if (withArticles && !articles.Open(QStringLiteral("Articles")))
        return false;
    for (int position = 0; position < m_catalogue.ComprUnitCatalogue.size(); ++position) {
        // The order matters: writeUnit fills the id slot that writeArticles reads, and a failed
        // unit stops the pass before its articles are tried.
        if (!writeUnit(units, position) || (withArticles && !writeArticles(articles, position)))
            return false;
    }
    return true;
}

bool CompressionUnitSynchronizer::SyncCompressionUnitRows()
{
    CatalogueRowSync units(m_database);
    if (!units.Open(QStringLiteral("CompressionUnits")))
        return false;
    // The ids left in the slots are what later steps of the same run can refer to.
    for (int position = 0; position < m_catalogue.ComprUnitCatalogue.size(); ++position) {
        if (!writeUnit(units, position))
            return false;
    }
    return true;
}

bool CompressionUnitSynchronizer::WriteCompressionUnitColumns(
    CatalogueRowSync& units, const ComprUnitRecord& unit)
{
    CMFCDaoRecordset& rows = units.rows();
    // Each gated term passes when the build is too old for the column and otherwise needs the
    // write to succeed. At build 80, for example, IsActive is written and Weight is passed over.
    return units.SetText(QStringLiteral("Name"), unit.Name)
        && rows.SetDouble(QStringLiteral("ExternalX"), unit.ExternalX)
        && rows.SetDouble(QStringLiteral("ExternalY"), unit.ExternalY)
        && units.SetText(QStringLiteral("ImgJpg"), unit.ImgJpg)
        && units.SetText(QStringLiteral("ImgJpgEMC"), unit.ImgJpgEMC)
        && units.SetText(QStringLiteral("PackPlnImg"), unit.PackPlnImg)
        && (!units.Above(70) || rows.SetLong(QStringLiteral("IsActive"), unit.IsActive))
        && (!units.Above(95) || rows.SetDouble(QStringLiteral("Weight"), unit.Weight));
}

bool CompressionUnitSynchronizer::writeUnit(CatalogueRowSync& units, int position)
{
    const ComprUnitRecord& unit = m_catalogue.ComprUnitCatalogue[position];
    // A reference to the slot itself, so what Locate and Save do to the id is seen by everything
    // that reads the catalogue afterwards.
    CDatabaseId& id = m_catalogue.ComprUnitCatalogue.id(position);
    QString filter;
    FormatSql(filter, QStringLiteral("Name = {*}"), unit.Name);
    if (!units.Locate(filter, QStringLiteral("ComprUnitId"), &id))
        return false;
    if (!WriteCompressionUnitColumns(units, unit)) {
        // A new row that is not stored leaves no id behind.
        if (!units.Found())
            id.SetNull();
        // For a row that was found, the id is kept, because the row still exists even though its
        // new values were not stored.
        return false;
    }
    return units.Save(&id);
}

bool CompressionUnitSynchronizer::UpdateCompressionUnits()
{
    CatalogueRowSync units(m_database);
    if (!units.Open(QStringLiteral("CompressionUnits")))
        return false;
    for (const ComprUnitRecord& unit : m_catalogue.ComprUnitCatalogue) {
        // FindFirst with Edit is used instead of Locate because Locate would start a new row for a
        // missing name, while this repair must fail there. The id slots are not touched.
        if (!units.rows().FindFirst(sqlText(QStringLiteral("Name = {*}"), unit.Name))
            || !units.rows().Edit() || !WriteCompressionUnitColumns(units, unit))
            return false;
        units.Save();
    }
    return true;
}

bool CompressionUnitSynchronizer::SetCompressionUnitWeights()
{
    CMFCDaoRecordset units(&m_database);
    if (!units.Open(
            CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from CompressionUnits")))
        return false;
    for (const ComprUnitRecord& unit : m_catalogue.ComprUnitCatalogue) {
        // Weight is set without asking for the build, so the column must exist before this runs.
        // Edit has to precede the change and Update has to follow it, or DAO does not store the
        // value.
        if (!units.FindFirst(sqlText(QStringLiteral("Name = {*}"), unit.Name)) || !units.Edit()
            || !units.SetDouble(QStringLiteral("Weight"), unit.Weight))
            return false;
        units.Update();
    }
    return true;
}

bool CompressionUnitSynchronizer::AddCompressionUnit(int position)
{
    const auto& table = m_catalogue.ComprUnitCatalogue;
    // The range is checked before the slot is taken, since the reference below would otherwise
    // point outside the table.
    if (position < 0 || position >= table.size())
        return false;
    CDatabaseId& id = table.id(position);
    CatalogueRowSync units(m_database);
    if (units.Open(QStringLiteral("CompressionUnits")) && units.Add(QStringLiteral("ComprUnitId"), &id)
        && WriteCompressionUnitColumns(units, table[position]) && units.Save(&id))
        return true;
    // Any failing step ends here, even a failed open, so an id the slot held before the call is
    // cleared too.
    id.SetNull();
    return false;
}

bool CompressionUnitSynchronizer::RetireCompressionUnits()
{
    for (const ComprUnitRecord& unit : m_catalogue.ComprUnitCatalogue) {
        // Only records with IsActive 0 issue a statement; the rows of the others keep whatever
        // value they have.
        if (unit.IsActive == 0
            && !m_database.ExecuteWith(
                QStringLiteral(
                    "UPDATE CompressionUnits SET IsActive = 0 WHERE CompressionUnits.Name = {*}"),
                { unit.Name }))
            return false;
    }
    return true;
}

bool CompressionUnitSynchronizer::writeArticles(CatalogueRowSync& articles, int position)
{
    // The id comes from the slot, not from a lookup, so the caller must have filled it for this
    // position.
    const CDatabaseId unitId = m_catalogue.ComprUnitCatalogue.id(position);
    if (!unitId.IsValid())
        return false;
    CMFCDaoRecordset& rows = articles.rows();
    for (const ComprUnitArticle& entry :
        m_catalogue.ComprUnitCatalogue[position].ComprUnitArticles) {
        // An entry with neither text ends the list: of the entries A, blank, C only A is written.
        // An entry with just an ExName is still written.
        if (!entry.Name && !entry.ExName)
            break;
        const QString number = QString::fromUtf8(entry.Name ? entry.Name : "");
        if (!articles.Locate(articleFilter(number, unitId, entry))
            || !rows.SetString(QStringLiteral("Name"), number)
            || !articles.SetText(QStringLiteral("ExName"), entry.ExName)
            || !rows.SetId(QStringLiteral("ComprUnitId"), unitId)
            || !articles.SetOptionalLong(QStringLiteral("MaterialId"), entry.MaterialId))
            return false;
        for (const GatedText& text : gatedTexts) {
            // The gate is an exclusive bound. At build 115 the six columns gated at 114 are
            // written and the eight gated at 122 are skipped; from build 123 on all fourteen are
            // written.
            if (articles.Above(text.gate)
                && !articles.SetText(QString::fromLatin1(text.column), entry.*text.field))
                return false;
        }
        if (!articles.Save())
            return false;
    }
    return true;
}

CDatabaseId CompressionUnitSynchronizer::FindCompressionUnitId(int position)
{
    CMFCDaoRecordset rows(&m_database);
    QString filter;
    // `position` is used unchecked and must be a valid record index.
    FormatSql(filter, QStringLiteral("Name = {*}"), m_catalogue.ComprUnitCatalogue[position].Name);
    CDatabaseId id;
    if (rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from CompressionUnits"))
        && rows.FindFirst(filter))
        rows.GetId(QStringLiteral("ComprUnitId"), id);
    return id;
}

bool CompressionUnitSynchronizer::SyncComprUnitArticles()
{
    CMFCDaoRecordset units(&m_database);
    // The order by clause carries the pairing: row and record are matched by their place alone,
    // and names are not compared.
    if (!units.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select ComprUnitId from CompressionUnits order by ComprUnitId")))
        return false;
    CatalogueRowSync articles(m_database);
    if (!articles.Open(QStringLiteral("Articles")))
        return false;
    const auto& table = m_catalogue.ComprUnitCatalogue;
    // Both sequences advance together and the shorter one ends the loop. With five records and
    // three rows, records 0 to 2 get articles and records 3 and 4 are left out.
    for (int position = 0; position < table.size() && !units.IsEOF();
         ++position, units.MoveNext()) {
        if (units.GetId(QStringLiteral("ComprUnitId"), table.id(position))
            && !writeArticles(articles, position))
            return false;
    }
    return true;
}
