#ifndef KVX_CATALOGUE_SYNC_MODULEARTICLEROWS_H
#define KVX_CATALOGUE_SYNC_MODULEARTICLEROWS_H

#include "catalogue/sync/CatalogueRowSync.h"
#include "db/CDatabaseId.h"

#include <unordered_map>
#include <vector>

class CMFCDaoDatabase;

/// The sealing modules' rows of Articles written through one dynaset, each module keeping
/// one row. Which rows every module has is read once when the dynaset opens, in ArticleId
/// order (the dynaset's order), and follows the rows saved and pruned through this object:
/// a module without a row gets a new one without a find, and only a module with more than
/// one row is pruned.
class ModuleArticleRows {
public:
    explicit ModuleArticleRows(CMFCDaoDatabase& database);

    /// Opens "select * from Articles" as a dynaset and reads the rows of every module; false
    /// when either fails.
    bool Open();

    /// Edits the first row of module `moduleId` (its lowest ArticleId) or, when the module
    /// has no row, starts a new one.
    bool Take(const CDatabaseId& moduleId);
    /// Saves the pending row; a new row becomes the row of `moduleId`. False when the row is
    /// refused.
    bool Save(const CDatabaseId& moduleId);
    /// Deletes every row of module `moduleId` but its first. Rows of other products are
    /// never touched.
    bool Prune(const CDatabaseId& moduleId);

    CatalogueRowSync& sync() { return m_sync; }

private:
    bool readRowsOfModules();

    CMFCDaoDatabase& m_database;
    CatalogueRowSync m_sync;
    /// The ArticleIds of each module's rows, ascending, by SealingModuleId.
    std::unordered_map<std::int32_t, std::vector<CDatabaseId>> m_rowsOfModule;
    /// The id of the pending row when it is a new one.
    CDatabaseId m_added;
};

#endif
