#ifndef KVX_CATALOGUE_SYNC_COMPONENTSYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_COMPONENTSYNCHRONIZER_H

#include "db/CDatabaseId.h"

struct BuiltinCatalogue;
class CMFCDaoDatabase;

/// Copies the frame materials and the part kinds of the built-in catalogue into Materials
/// and Parts. Both tables take their keys from the catalogue; rows of other keys are left
/// alone.
class ComponentSynchronizer {
public:
    ComponentSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// The PartId of part record `position`: the record's key, or else the id of the row
    /// named as the record (written back to the record's id slot); null when there is none.
    CDatabaseId GetPartId(int position);
    /// Rewrites or adds the Parts row of every part record, keyed by PartId.
    bool SyncParts();
    /// Adds one Materials row per material record (IsEx above build 83); for an empty table.
    bool InsertMaterials();
    /// Rewrites IsEx and, from build 94 on, RUSName of the Materials rows of the material
    /// records; a missing row is no failure and is not added.
    bool UpdateMaterials();
    /// Upgrades: rewrites RUSName and ENUName of the Materials row of every material record,
    /// found by its MaterialId; false when a record has no row or a name cannot be stored.
    bool FillMaterialNames();

private:
    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
