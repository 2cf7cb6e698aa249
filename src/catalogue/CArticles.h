#ifndef KVX_CATALOGUE_CARTICLES_H
#define KVX_CATALOGUE_CARTICLES_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

class CJBSArticle;
class CJBSTransitUIConfig;

/// Article numbers and product names (`Articles`), one row per product, material and
/// variant. A batch of lookups opens the whole table once (OpenAll) and searches in it; every
/// lookup moves the current row. Texts not found are "".
class CArticles : public CMFCDaoRecordset {
public:
    explicit CArticles(CMFCDaoDatabase* database);

    /// Every article, in the order the catalogue wrote them (by ArticleId).
    bool OpenAll();

    /// Fills `article` (which must come in with an empty article text) for a draft in a
    /// material: the number of the numbering that `ex` and `localNumbering` choose and the
    /// name in `language` (0 local, 1 English). Rows with an empty number never match. The
    /// row is narrowed by the given further keys, most specific first: part; frame, second
    /// material and installation type; frame and second material; frame and installation
    /// type; second material and installation type; second material; installation type;
    /// frame; none. Found: the number plus `suffix`, the row's name and second material.
    /// Not found: `article` is left as it came.
    void FindArticle(const CDatabaseId& draftId, const CDatabaseId& materialId, bool ex, bool localNumbering,
                     long language, CJBSArticle& article, const CDatabaseId& partId, const CDatabaseId& frameId,
                     const CDatabaseId& secondMaterialId, const CDatabaseId& installationTypeId,
                     const QString& suffix);

    /// The compression unit's number in the main numbering: the row of the unit in
    /// `materialId`, else in material 2, else its first row; the ES columns with EMC type 2.
    QString GetComprUnitArticle(const CDatabaseId& comprUnitId, const CDatabaseId& materialId, bool ex,
                                long emcType);
    /// As GetComprUnitArticle, in the local numbering.
    QString GetComprUnitLocalArticle(const CDatabaseId& comprUnitId, const CDatabaseId& materialId, bool ex,
                                     long emcType);
    /// As GetComprUnitArticle, the name in `language` (1 English, otherwise local).
    QString GetComprUnitArticleName(const CDatabaseId& comprUnitId, const CDatabaseId& materialId, bool ex,
                                    long language, long emcType);
    QString GetCoverPlateArticle(const CDatabaseId& coverPlateId);
    QString GetStripArticle(const CDatabaseId& stripId);
    /// ExName with `ex`, otherwise Name.
    QString GetStandardConfigArticle(const CDatabaseId& configId, bool ex);
    /// The module's number with the Ex and local-products flags of the configuration's filter.
    QString GetModuleArticle(const CDatabaseId& moduleId, const CJBSTransitUIConfig& config);
    /// The module's main number, falling back to its local one; with `localNumbering` the
    /// local number, falling back to the main one. Both from the module's first row.
    QString GetModuleArticle(const CDatabaseId& moduleId, bool ex, bool localNumbering);
    /// The name of the first product that carries `article` in either numbering (the Ex
    /// numbers with `ex`), local with `localName`, otherwise English; "" for an empty number.
    QString GetNameByArticle(const QString& article, bool ex, bool localName);

private:
    /// Positions on the compression unit's row as GetComprUnitArticle describes.
    bool findComprUnit(const CDatabaseId& comprUnitId, const CDatabaseId& materialId);
    /// `column` of the row FindFirst(`filter`) reaches; "" when none.
    QString textOfFirst(const QString& filter, const QString& column);
};

#endif
