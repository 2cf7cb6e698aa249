#ifndef KVX_CATALOGUE_SYNC_CONFIGSYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_CONFIGSYNCHRONIZER_H

#include "db/CDatabaseId.h"

#include <QString>

#include <functional>
#include <optional>
#include <vector>

struct BuiltinCatalogue;
struct CableGroup;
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

    /// Upgrades: adds the StandardConfigs row of configuration record `index` to `configs`
    /// (open over StandardConfigs) for the frame of its record, found by class and frame type
    /// with `lookUpFrame` or when it has no written-back id (a frame stored by an earlier run),
    /// else its written-back id; Weight above build 95; then one StdCfgCableGroups row per
    /// group up to the first of 0 modules, for the module found by
    /// name and EMC type (kind 9 modules with EMC type 1); a group whose module is missing is
    /// passed over. A configuration already stored under its name for that frame is kept as
    /// it is (its id written back), so that a repeated upgrade adds no second one. False for a
    /// record without a name or frame, or when a row cannot be written.
    bool AddStandardConfig(CatalogueRowSync& configs, int index, bool lookUpFrame);
    /// Upgrades: `AddStandardConfig` without frame look-up for the records, in table order,
    /// of frames `first` to `last` (both included), the walk ending at the first record of a
    /// later frame.
    bool SyncStandardConfigs(int first, int last);
    /// Upgrades: `AddStandardConfig` with frame look-up for the records of frames 75, 78
    /// and 83.
    bool AddStandardConfigsOfListedFrames();
    /// Upgrades: rewrites `Weight` of the StandardConfigs row of every configuration record,
    /// found by its name and frame; a record without a row is passed over. False when a weight
    /// cannot be stored.
    bool UpdateStandardConfigWeights();
    /// Upgrades: a CustomConfigs row for each entry of `CustomConfigCatalogue` whose frame
    /// record lies in `first` to `last` (both included), in list order, for the frame's
    /// written-back id or else the one found by class and frame type; a frame that already has
    /// one is passed over. False when a frame has no row or a row cannot be stored.
    bool AddCustomConfigs(int first, int last);
    /// Upgrades: a CustomConfigs row for each entry of `CustomConfigCatalogue` from list
    /// position `position` on, in list order, for the frame found by class and frame type; a
    /// frame that already has one, or is not stored (a later build brings it with its
    /// configuration), is passed over. False when a row cannot be stored.
    bool AddCustomConfigsFromPosition(int position);
    /// Upgrades: the CustomConfigs row of frame record 175 when it has none.
    bool EnsureCustomConfigOfFrame();

    /// Refresh: the article rows of every standard configuration found by name and frame
    /// (names repeat across frames), written as `AddStandardConfigArticles` does in place of
    /// the configuration's earlier ones, and its ConfigId written back. Configurations not in
    /// the database change nothing. False when a row cannot be written.
    bool SyncStandardConfigArticles();
    /// Refresh: one StandardConfigs row for every configuration record whose frame is stored,
    /// found by name and frame (added as `AddStandardConfig` adds it when missing), its
    /// ConfigId written back, its Weight and cable groups the record's (the groups only when
    /// every group's module has a written-back id). Every other row, a repeat of a record's
    /// name and frame or one no record names, is deleted with its groups and articles unless
    /// a transit chose it; the transits of a repeat are first given the record's row. False
    /// when a row cannot be written or deleted.
    bool RefreshStandardConfigs();
    /// Refresh: in a transaction of its own, rewrites ImgJpg of every standard configuration
    /// found by name. Names not in the database change nothing. On failure everything is
    /// rolled back and false returned.
    bool RefreshStandardConfigImages();
    /// The ConfigId of the first StandardConfigs row named `name`; null when there is none.
    CDatabaseId GetStandardConfigIdByName(const QString& name);

private:
    /// What a walk over the configuration records does with a record of a frame.
    enum class Walk { Pass, Add, End };
    /// `AddStandardConfig` for the records, in table order, that `walk` gives Add for their
    /// frame record, until the first it gives End.
    bool addStandardConfigs(const std::function<Walk(int frameIndex)>& walk, bool lookUpFrame);
    /// The SealingModuleId of `group`: the written-back id of its module record; null for a
    /// kind without table or a position outside it, and for kind 9 unless `kindNineNamed`.
    CDatabaseId groupModuleId(const CableGroup& group, bool kindNineNamed) const;
    /// Adds the StdCfgCableGroups row of `modulesNum` modules `moduleId` to row `configId`.
    bool insertCableGroup(const CDatabaseId& configId, const CDatabaseId& moduleId, long modulesNum);
    /// Replaces the cable groups of row `configId` by those of configuration record `index`,
    /// unless a group's module has no id. False when a statement fails.
    bool rewriteCableGroups(int index, const CDatabaseId& configId);
    /// The ConfigIds of the rows named `name` of frame `frameId`, lowest first; nullopt
    /// when they cannot be read.
    std::optional<std::vector<CDatabaseId>> storedConfigIds(const char* name, const CDatabaseId& frameId);
    /// Adds to `configs` (open over CustomConfigs) the row of frame `frameId` unless it has
    /// one; false when that cannot be read or the row cannot be stored.
    bool addCustomConfig(CatalogueRowSync& configs, const CDatabaseId& frameId);
    /// The ConfigId of the row named `name` of frame `frameId`; null when there is none.
    CDatabaseId findStandardConfigId(const char* name, const CDatabaseId& frameId);
    /// Whether frame `frameId` has a CustomConfigs row; nullopt when that cannot be read.
    std::optional<bool> hasCustomConfig(const CDatabaseId& frameId);
    /// The ConfigId of the row of configuration record `index`: its name on its frame's row;
    /// null when there is none.
    CDatabaseId findStandardConfigId(int index);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
