/*
 * Builds filters over the open Articles set, moves the current row to the first match and reads a
 * number or name from it. Small helpers choose the column from the Ex flag, the numbering or
 * language and, for compression units, the EMC type. Drafts go through a cascade of filters from
 * narrow to wide, compression units through up to three searches by material. The lookups share
 * one current row, so a value must be read before the next search moves it.
 */
#include "catalogue/CArticles.h"

#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"
#include "model/CJBSArticle.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSTransitUIConfig.h"

#include <array>

namespace {

/// One step of the FindArticle cascade: the further keys it tests (all must be given) and
/// the criteria fragment that tests them, in the order of its parameters.
struct CascadeStep {
    bool part;
    bool frame;
    bool secondMaterial;
    bool installationType;
    const char* fragment;
};

// The order is the priority: FindArticle stops at the first step that matches, so a wider step
// placed earlier would hide narrower ones after it. With a frame and an installation type but no
// part or second material, the steps tried are frame with installation type, installation type,
// frame, then the last one, which needs no further key and is not skipped.
constexpr std::array<CascadeStep, 9> cascade{{
    {true, false, false, false, " and PartId = {*}"},
    {false, true, true, true, " and FrameId = {*} and SecondMaterialId = {*} and InstallationTypeId = {*}"},
    {false, true, true, false, " and FrameId = {*} and SecondMaterialId = {*}"},
    {false, true, false, true, " and FrameId = {*} and InstallationTypeId = {*}"},
    {false, false, true, true, " and SecondMaterialId ={*} and InstallationTypeId = {*}"},
    {false, false, true, false, " and SecondMaterialId = {*} "},
    {false, false, false, true, " and InstallationTypeId = {*}"},
    {false, true, false, false, " and FrameId = {*}"},
    {false, false, false, false, ""},
}};

// The Ex flag chooses a pair of columns and the numbering one of the two. Name and ExName hold
// main article numbers here; the readable names come from articleNameColumn.
QString articleColumn(bool ex, bool localNumbering)
{
    if (ex)
        return localNumbering ? QStringLiteral("ExArticleLocal") : QStringLiteral("ExName");
    return localNumbering ? QStringLiteral("ArticleLocal") : QStringLiteral("Name");
}

QString articleNameColumn(bool ex, bool localName)
{
    if (ex)
        return localName ? QStringLiteral("ExNameLocal") : QStringLiteral("ExNameEnu");
    return localName ? QStringLiteral("NameLocal") : QStringLiteral("NameEnu");
}

enum class ComprUnitColumn { MainArticle, LocalArticle, Name };

/// The column a compression-unit getter reads; EMC type 2 reads the ES variant.
QString comprUnitColumn(ComprUnitColumn kind, bool ex, bool localName, long emcType)
{
    const bool es = emcType == 2;
    switch (kind) {
    // The two number kinds return inside the switch and ignore `localName`, as the kind already
    // fixes the numbering. EMC type 2 with Ex reads ESExArticleEnu for the main number; type 0
    // without Ex reads Name.
    case ComprUnitColumn::MainArticle:
        if (es)
            return ex ? QStringLiteral("ESExArticleEnu") : QStringLiteral("ESArticleEnu");
        return articleColumn(ex, false);
    case ComprUnitColumn::LocalArticle:
        if (es)
            return ex ? QStringLiteral("ESExArticleLocal") : QStringLiteral("ESArticleLocal");
        return articleColumn(ex, true);
    case ComprUnitColumn::Name:
        break;
    }
    if (es && ex)
        return localName ? QStringLiteral("ESExNameLocal") : QStringLiteral("ESExNameEnu");
    if (es)
        return localName ? QStringLiteral("ESNameLocal") : QStringLiteral("ESNameEnu");
    return articleNameColumn(ex, localName);
}

/// The material of galvanised mild steel, which a compression unit falls back to.
const CDatabaseId fallbackComprUnitMaterial(2);

} // namespace

CArticles::CArticles(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CArticles::OpenAll()
{
    return Open(dbOpenSnapshot, QStringLiteral("select * from Articles order by ArticleId"));
}

void CArticles::FindArticle(const CDatabaseId& draftId, const CDatabaseId& materialId, bool ex, bool localNumbering,
                            long language, CJBSArticle& article, const CDatabaseId& partId,
                            const CDatabaseId& frameId, const CDatabaseId& secondMaterialId,
                            const CDatabaseId& installationTypeId, const QString& suffix)
{
    const QString numberColumn = articleColumn(ex, localNumbering);
    QString base;
    // `arg` puts in the column name and leaves the {*} places for FormatSql to fill with the ids.
    // The length test keeps a row without a number in the chosen numbering from ending the
    // cascade, so a wider step can still supply one.
    FormatSql(base, QStringLiteral("Len(%1) > 0 and DraftInfoId = {*} and MaterialId = {*} ").arg(numberColumn),
              draftId, materialId);

    bool found = false;
    for (const CascadeStep& step : cascade) {
        // A step is skipped when a key it needs is missing. A given key that a step does not test
        // does not stop it, so a search with a part can still end on a row matched by frame alone.
        if ((step.part && !partId.IsValid()) || (step.frame && !frameId.IsValid()) ||
            (step.secondMaterial && !secondMaterialId.IsValid()) ||
            (step.installationType && !installationTypeId.IsValid()))
            continue;
        // The ids are added in the fixed order part, frame, second material, installation type.
        // The placeholders of a fragment must keep that order, or an id is compared with the wrong
        // column.
        std::vector<SqlParam> params;
        if (step.part)
            params.emplace_back(partId);
        if (step.frame)
            params.emplace_back(frameId);
        if (step.secondMaterial)
            params.emplace_back(secondMaterialId);
        if (step.installationType)
            params.emplace_back(installationTypeId);
        QString filter;
        FormatSql(filter, base + QLatin1String(step.fragment), params);
        if (CatalogueRow::FindFirst(*this, filter)) {
            found = true;
            break;
        }
    }
    if (!found)
        return;
    article.SetArticle(CatalogueRow::Text(*this, numberColumn));
    // Returning here keeps the suffix from being appended to an empty number and leaves the name
    // and second material as they came.
    if (article.IsArticleEmpty())
        return;
    article.AppendToArticle(suffix);
    article.SetName(CatalogueRow::Text(*this, articleNameColumn(ex, language == 0)));
    // Taken from the matched row and not from the parameter, because a wider step may have matched
    // a row with a different second material.
    article.SetSecondMaterialId(CatalogueRow::Id(*this, QStringLiteral("SecondMaterialId")));
}

bool CArticles::findComprUnit(const CDatabaseId& comprUnitId, const CDatabaseId& materialId)
{
    // Only the existence of a row decides whether the next material is tried. When the row found
    // has an empty text in the column the getter reads, that empty text is the result.
    QString filter;
    FormatSql(filter, QStringLiteral("ComprUnitId = {*} and MaterialId = {*} "), comprUnitId, materialId);
    if (CatalogueRow::FindFirst(*this, filter))
        return true;
    FormatSql(filter, QStringLiteral("ComprUnitId = {*} and MaterialId = {*}"), comprUnitId,
              fallbackComprUnitMaterial);
    if (CatalogueRow::FindFirst(*this, filter))
        return true;
    FormatSql(filter, QStringLiteral("ComprUnitId = {*}"), comprUnitId);
    return CatalogueRow::FindFirst(*this, filter);
}

QString CArticles::GetComprUnitArticle(const CDatabaseId& comprUnitId, const CDatabaseId& materialId, bool ex,
                                       long emcType)
{
    return findComprUnit(comprUnitId, materialId)
               ? CatalogueRow::Text(*this, comprUnitColumn(ComprUnitColumn::MainArticle, ex, false, emcType))
               : QString();
}

QString CArticles::GetComprUnitLocalArticle(const CDatabaseId& comprUnitId, const CDatabaseId& materialId, bool ex,
                                            long emcType)
{
    return findComprUnit(comprUnitId, materialId)
               ? CatalogueRow::Text(*this, comprUnitColumn(ComprUnitColumn::LocalArticle, ex, false, emcType))
               : QString();
}

QString CArticles::GetComprUnitArticleName(const CDatabaseId& comprUnitId, const CDatabaseId& materialId, bool ex,
                                           long language, long emcType)
{
    return findComprUnit(comprUnitId, materialId)
               ? CatalogueRow::Text(*this, comprUnitColumn(ComprUnitColumn::Name, ex, language != 1, emcType))
               : QString();
}

QString CArticles::textOfFirst(const QString& filter, const QString& column)
{
    return CatalogueRow::FindFirst(*this, filter) ? CatalogueRow::Text(*this, column) : QString();
}

QString CArticles::GetCoverPlateArticle(const CDatabaseId& coverPlateId)
{
    QString filter;
    FormatSql(filter, QStringLiteral("CoverPlateId = {*}"), coverPlateId);
    return textOfFirst(filter, QStringLiteral("Name"));
}

QString CArticles::GetStripArticle(const CDatabaseId& stripId)
{
    QString filter;
    FormatSql(filter, QStringLiteral("StripId = {*}"), stripId);
    return textOfFirst(filter, QStringLiteral("Name"));
}

QString CArticles::GetStandardConfigArticle(const CDatabaseId& configId, bool ex)
{
    QString filter;
    FormatSql(filter, QStringLiteral("ConfigId = {*} "), configId);
    return textOfFirst(filter, articleColumn(ex, false));
}

QString CArticles::GetModuleArticle(const CDatabaseId& moduleId, const CJBSTransitUIConfig& config)
{
    const CJBSProductsFilter& filter = config.GetProductsFilter();
    return GetModuleArticle(moduleId, filter.IsEx(), filter.IsLocalProductPreferred());
}

QString CArticles::GetModuleArticle(const CDatabaseId& moduleId, bool ex, bool localNumbering)
{
    QString filter;
    FormatSql(filter, QStringLiteral("SealingModuleId = {*} "), moduleId);
    // Needed in both cases, as the answer or as the fallback. With main number A and no local
    // number both settings give A; with A and a local number B, `localNumbering` gives B.
    const QString main = textOfFirst(filter, articleColumn(ex, false));
    if (!localNumbering && !main.isEmpty())
        return main;
    const QString local = textOfFirst(filter, articleColumn(ex, true));
    return local.isEmpty() ? main : local;
}

QString CArticles::GetNameByArticle(const QString& article, bool ex, bool localName)
{
    if (article.isEmpty())
        return QString();
    QString filter;
    // The number is passed twice because each of the two compared columns has its own placeholder.
    FormatSql(filter,
              ex ? QStringLiteral("ExArticleLocal = {*} or ExName = {*}")
                 : QStringLiteral("ArticleLocal = {*} or Name = {*}"),
              article, article);
    return textOfFirst(filter, articleNameColumn(ex, localName));
}
