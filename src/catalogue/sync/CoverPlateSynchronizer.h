#ifndef KVX_CATALOGUE_SYNC_COVERPLATESYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_COVERPLATESYNCHRONIZER_H

struct BuiltinCatalogue;
class CatalogueRowSync;
class CMFCDaoDatabase;

/// Copies the cover plates of the built-in catalogue into CoverPlates and their article
/// numbers into Articles: at most one article row per plate, holding only the number and the
/// plate's CoverPlateId. Plate rows are never deleted.
class CoverPlateSynchronizer {
public:
    CoverPlateSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Writes the CoverPlates row of every plate record in catalogue order: the row named as
    /// the record is rewritten in place, a missing one is added; either way its CoverPlateId
    /// is written back to the record. Above build 96 each plate's article row follows its
    /// row. False at the first row or article that cannot be written or saved; the rows
    /// before it stay.
    bool InsertCoverPlates();

    /// Rewrites or adds the article row of every plate whose CoverPlates row exists (found by
    /// name, its id written back); a plate without a row, or without an article number, gets
    /// none and is no failure. The article row is the one holding the plate's CoverPlateId.
    bool SyncCoverPlateArticles();

private:
    bool writeArticle(CatalogueRowSync& articles, int position);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
