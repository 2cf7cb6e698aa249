#ifndef KVX_CATALOGUE_SYNC_WALLTYPESYNCHRONIZER_H
#define KVX_CATALOGUE_SYNC_WALLTYPESYNCHRONIZER_H

#include "catalogue/sync/ClassSleeveLookup.h"
#include "db/CDatabaseId.h"

/// Copies the wall types of the built-in catalogue (WallTypes, whose ids are fixed) and the
/// wall types each class/sleeve installation suits (WallTypes_Classes_Inst).
class WallTypeSynchronizer {
public:
    WallTypeSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Adds the five wall types to the empty table. False when a row cannot be written.
    bool AddWallTypes();

    /// Empties WallTypes_Classes_Inst and adds one row per link record whose installation
    /// exists, writing the new row's id back to the record. Records that do not resolve are
    /// skipped; a row that cannot be written is a failure.
    bool SyncWallTypeLinks();
    /// Writes the resolvable link records again onto the rows in id order, one row each.
    /// False when a row is missing or cannot be written.
    bool RewriteWallTypeLinks();

    /// The `ClassesSleevesId` of link record `index`'s class/sleeve pair; null when none.
    CDatabaseId GetClassesSleevesIdForWallLink(int index) const;
    /// The `ClassesSleevesInstId` of the installation of `classesSleevesId` in link record
    /// `index`'s installation type; null when there is none or the pair id is null.
    CDatabaseId GetInstallationIdForWallLink(CDatabaseId classesSleevesId, int index) const;

private:
    /// The installation of link record `index`; null when the record does not resolve (no
    /// such installation, or no wall type: the empty slots).
    CDatabaseId linkInstallation(int index) const;

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    ClassSleeveLookup m_lookup;
};

#endif
