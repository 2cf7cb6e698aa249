#ifndef KVX_CATALOGUE_SYNC_CONFIGSYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_CONFIGSYNCHRONIZER_H

#include "db/CDatabaseId.h"

#include <QString>

struct BuiltinCatalogue;
class CatalogueRowSync;
class CMFCDaoDatabase;

/// Copies the standard configurations of `StandardConfigCatalogue` (with their cable groups
/// and articles) and the custom configurations of `CustomConfigCatalogue` into a new
/// database, naming frames and modules by their written-back ids, and refreshes the pictures
/// of the standard configurations of an existing one.
class ConfigSynchronizer {
public:
    ConfigSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// One CustomConfigs row per entry of `CustomConfigCatalogue`, in list order, for the
    /// entry's frame. False when a frame has no written-back id or a row cannot be stored.
    bool FillCustomConfigs();
    /// Every standard configuration through `InsertStandardConfig`, and above build 96 its
    /// articles through `AddStandardConfigArticles`.
    bool FillStandardConfigs();
    /// Adds the StandardConfigs row of configuration record `index` to `configs` (open over
    /// StandardConfigs) for its frame's written-back id, writes its ConfigId back, then one
    /// StdCfgCableGroups row per group up to the first of 0 modules. False for a record
    /// without a name, or when the row or a group cannot be written (a group whose module
    /// has no row among them).
    bool InsertStandardConfig(CatalogueRowSync& configs, int index);
    /// Adds the article rows of configuration record `index` to `articles` (open over
    /// Articles) under its written-back ConfigId, up to the first entry with neither number.
    bool AddStandardConfigArticles(CatalogueRowSync& articles, int index);

    /// Refresh: the article rows of every standard configuration found by name and frame
    /// (names repeat across frames), written as `AddStandardConfigArticles` does in place of
    /// the configuration's earlier ones, and its ConfigId written back. Configurations not in
    /// the database change nothing. False when a row cannot be written.
    bool SyncStandardConfigArticles();
    /// Refresh: in a transaction of its own, rewrites ImgJpg of every standard configuration
    /// found by name. Names not in the database change nothing. On failure everything is
    /// rolled back and false returned.
    bool RefreshStandardConfigImages();
    /// The ConfigId of the first StandardConfigs row named `name`; null when there is none.
    CDatabaseId GetStandardConfigIdByName(const QString& name);

private:
    /// The ConfigId of the row of configuration record `index`: its name on its frame's row;
    /// null when there is none.
    CDatabaseId findStandardConfigId(int index);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
