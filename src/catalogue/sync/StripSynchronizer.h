#ifndef KVX_CATALOGUE_SYNC_STRIPSYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_STRIPSYNCHRONIZER_H

#include "db/CDatabaseId.h"

struct BuiltinCatalogue;
class CatalogueRowSync;
class CMFCDaoDatabase;

/// Copies the sealing strips (with their article numbers) and the installation types of the
/// built-in catalogue into Strips, Articles and InstallationTypes, and finds their rows
/// again. A strip is found by `Name`, an installation type by its `InstallationType` code;
/// either row's id is written back to its record. Rows are never deleted.
class StripSynchronizer {
public:
    StripSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Rewrites the flags of every strip's row or adds the row (its `IsNarrow` above build 71,
    /// `IsActive` above 104); an added strip gets its article row above build 96. False at
    /// the first row or article that cannot be written or saved.
    bool SyncStrips();
    /// Finds every strip's row (its id written back), also under its name of files before
    /// build 129 (blanks around the "x"), and rewrites or adds its article row, the one
    /// holding the strip's `StripId`. False when a strip has no row.
    bool SyncStripArticles();
    /// The `StripId` of strip record `index`'s row; null when there is none.
    CDatabaseId GetStripIdByIndex(int index) const;

    /// `SyncStrips` (whose result is not examined), then the installation types: an existing row gets `IsWall`, above build
    /// 91 `IsExCompatible` and `ExSuffix`, above 109 `IsMirror`; a new row its code and
    /// `IsWall`, above 91 the three later columns. False at the first failure.
    bool SyncInstallationTypes();
    /// The `InstallationTypeId` of the row with installation type `code`; null when none.
    CDatabaseId GetInstallationTypeIdByCode(long code) const;

private:
    /// Rewrites or adds the article row of strip `index`, whose id is written back already;
    /// a strip without an article number has none.
    bool AddStripArticles(CatalogueRowSync& articles, int index);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
