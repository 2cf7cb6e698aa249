#ifndef KVX_CATALOGUE_SYNC_MODULESYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_MODULESYNCHRONIZER_H

#include "catalogue/builtin/BuiltinTable.h"
#include "catalogue/sync/ExcludeRegionWriter.h"
#include "catalogue/sync/WrittenRowKeys.h"
#include "db/CDatabaseId.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

class CatalogueRowSync;
class ModuleArticleRows;
class CMFCDaoDatabase;
struct ModuleRecord;

/// Copies the six sealing-module tables of the built-in catalogue into SealingModules, with
/// their exclude regions and their rows in Articles. A module row is found by its natural
/// key (ModuleName, DetailedType and EMCType); no operation ever deletes one. Every module
/// keeps exactly one article row, found by its SealingModuleId.
class ModuleSynchronizer {
public:
    ModuleSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// The fill of a new database: adds the exclude regions, then writes every record of the
    /// six tables in catalogue order (0, 1, 2, 3, 7, 9), each followed by its article row, and
    /// leaves every record's `SealingModuleId` in the table. On a table that already holds
    /// the modules it rewrites them in place and moves them to the regions just added.
    bool CreateSealingModules();
    /// Writes every record of `table` in position order into `modules` (opened on
    /// SealingModules), each with its article row in `articles`.
    bool WriteModuleTable(
        CatalogueRowSync& modules, ModuleArticleRows& articles, const BuiltinTable<ModuleRecord>& table);
    /// The one-row upsert: finds the row of `record` by its key in `modules` (opened by the
    /// caller on SealingModules) and rewrites it, or adds it; `id` receives the row's id.
    /// `table` is the table of the record, where a piece finds its parent's id (the parent
    /// must have been written before it). `regionId` goes into ExcludeRegionId. The picture
    /// of the Ex execution is written above build 82, the weights above build 95. False, with
    /// nothing stored, when a value cannot be written (a null region or parent id) or the row
    /// is refused; an added row's id is then null.
    bool WriteSealingModule(CatalogueRowSync& modules, const ModuleRecord& record, CDatabaseId& id,
        const BuiltinTable<ModuleRecord>& table, const CDatabaseId& regionId);

    /// The refresh pass: in one transaction of its own, rewrites the rows that already exist
    /// for the records of tables 0, 1, 2, 3 and 9 (`UpdateSealingModules`); table 7 is left
    /// as it is. It adds no row and stores no id in the records. On failure nothing of the
    /// pass is kept.
    bool SyncSealingModules();
    /// Rewrites the existing row of each record of `table` (a record without a row is
    /// skipped) and the article numbers of every article row of that module; the exclude
    /// region and the parent link of the row are kept.
    bool UpdateSealingModules(CatalogueRowSync& modules, const BuiltinTable<ModuleRecord>& table);

    /// Writes the article entries of `record` into its module's article row in `articles`
    /// (opened by the caller), the module's first row or a new one; then deletes the
    /// module's other article rows. The local and Latin-script names are written above build
    /// 114. Each entry rewrites the same row, so the last entry is the one kept. False when
    /// `moduleId` is null, a value cannot be written or the row is refused.
    bool WriteModuleArticles(const ModuleRecord& record, const CDatabaseId& moduleId, ModuleArticleRows& articles);
    /// Writes the article rows of every record of the six tables whose module row exists,
    /// storing that row's id in the record; a record without a row is skipped and keeps its
    /// id.
    bool SyncModuleArticles();

private:
    /// The six tables in catalogue order.
    std::array<const BuiltinTable<ModuleRecord>*, 6> moduleTables() const;
    /// Finds the row of `record` by its key in `modules` and edits it, or starts a new row;
    /// `id` receives the row's id.
    bool locateModule(CatalogueRowSync& modules, const ModuleRecord& record, CDatabaseId& id);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    ExcludeRegionWriter m_regionWriter;
    /// A module row's natural key; the name compared as the engine compares texts (without
    /// regard to case).
    struct ModuleKey {
        std::int32_t detailedType = 0;
        std::int32_t emcType = 0;
        QString name;
    };
    struct ModuleKeyLess {
        bool operator()(const ModuleKey& first, const ModuleKey& second) const;
    };
    static ModuleKey keyOf(const ModuleRecord& record);

    /// The rows `CreateSealingModules` writes, while it fills SealingModules.
    std::optional<WrittenRowKeys<ModuleKey, ModuleKeyLess>> m_written;
};

#endif
